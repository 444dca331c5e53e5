/*
 * Plays an animation with its frames shrunk or enlarged by a factor and centred in the control.
 * Frames are composed into the backing store, which is then copied to the window. Play() fills the
 * store with frame 0 and starts a one-shot timer; each tick advances the frame, updates the store
 * from the frame before, draws it and starts the timer again. A resize, a new factor or a frame
 * that must be undone rebuilds the store by replaying frames from 0. While stopped, the store
 * holds the inactive bitmap or frame 0.
 */
#include "app/ScaledAnimationCtrl.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

wxIMPLEMENT_DYNAMIC_CLASS(ScaledAnimationCtrl, wxGenericAnimationCtrl);

ScaledAnimationCtrl::ScaledAnimationCtrl(wxWindow* parent, wxWindowID id, const wxAnimation& animation,
                                         const wxPoint& pos, const wxSize& size, long style,
                                         const wxString& name)
{
    // The generic base is default-constructed and created here, so both ways of making the control
    // end in the Create() that binds the handlers.
    Create(parent, id, animation, pos, size, style, name);
}

bool ScaledAnimationCtrl::Create(wxWindow* parent, wxWindowID id, const wxAnimation& animation,
                                 const wxPoint& pos, const wxSize& size, long style, const wxString& name)
{
    if (!wxGenericAnimationCtrl::Create(parent, id, animation, pos, size, style, name))
        return false;
    // Bound handlers run before the generic control's own, which would draw
    // unscaled frames; neither passes the event on.
    Bind(wxEVT_TIMER, &ScaledAnimationCtrl::OnFrameTimer, this);
    Bind(wxEVT_SIZE, &ScaledAnimationCtrl::OnResize, this);
    return true;
}

void ScaledAnimationCtrl::SetScale(double scale)
{
    // Kept even without an animation, so that one set later is drawn at this factor.
    m_Scale = scale;
    if (!m_animation.IsOk())
        return;
    if (IsPlaying())
    {
        // The store holds frames at the old factor, so it is composed anew up to the current frame
        // before the repaint.
        if (!RebuildBackingStore(m_currentFrame))
            Stop();
        Refresh();
    }
    else
    {
        DisplayStaticImage();
    }
}

bool ScaledAnimationCtrl::Play()
{
    if (!m_animation.IsOk())
        return false;
    m_looped = true;
    m_currentFrame = 0;
    // Fails when the control has no client area yet; the control is marked as playing only after
    // the store is ready.
    if (!RebuildBackingStore(0))
        return false;
    m_isPlaying = true;
    // A static bitmap shown before must not stay partly visible.
    DrawNow(true);
    // One-shot, because every frame has its own delay. A delay of 0 is raised to 1 ms, as a timer
    // needs a positive interval.
    m_timer.Start(std::max(m_animation.GetDelay(0), 1), wxTIMER_ONE_SHOT);
    return true;
}

wxRect ScaledAnimationCtrl::ScaledFrameRect(unsigned int frame) const
{
    // Example: a 468x60 frame at 0.375 becomes 175x22 (from 175.5 and 22.5); in a 200x30 window it
    // starts at x = 25 / 2 = 12 and y = 8 / 2 = 4.
    const wxSize own = AnimationImplGetFrameSize(frame);
    const wxSize scaled(static_cast<int>(own.GetWidth() * m_Scale),
                        static_cast<int>(own.GetHeight() * m_Scale));
    const wxSize window = GetSize();
    return wxRect(
        wxPoint((window.GetWidth() - scaled.GetWidth()) / 2, (window.GetHeight() - scaled.GetHeight()) / 2),
        scaled);
}

void ScaledAnimationCtrl::DrawNow(bool clear)
{
    // GTK draws a client DC of a window that is not on the screen yet (the
    // main window plays its banners before it is first shown) onto the
    // screen's top-left corner: such a window is painted once it is shown.
    if (!IsShownOnScreen())
    {
        Refresh();
        return;
    }
    if (clear)
        ClearBackground();
    wxClientDC dc(this);
    DrawCurrentFrame(dc);
}

void ScaledAnimationCtrl::DisplayStaticImage()
{
    UpdateStaticImage();
    if (m_bmpStaticReal.IsOk())
    {
        if (m_bmpStaticReal.GetMask())
        {
            // A masked bitmap leaves pixels undrawn, so the store is cleared first; otherwise the
            // last animation frame would show through.
            wxMemoryDC dc(m_backingStore);
            dc.SetBackground(wxBrush(DisposalColour()));
            dc.Clear();
            dc.DrawBitmap(m_bmpStaticReal, 0, 0, true);
        }
        else
        {
            m_backingStore = m_bmpStaticReal;
        }
    }
    else if (!m_animation.IsOk() || !RebuildBackingStore(0))
    {
        // With neither an inactive bitmap nor a first frame that can be built, the animation is
        // forgotten: Play() returns false until another one is set.
        m_animation = wxNullAnimation;
        if (m_backingStore.IsOk())
        {
            wxMemoryDC dc(m_backingStore);
            dc.SetBackground(wxBrush(DisposalColour()));
            dc.Clear();
        }
    }
    Refresh();
}

bool ScaledAnimationCtrl::RebuildBackingStore(unsigned int frame)
{
    const wxSize animation = m_animation.GetSize();
    const wxSize client = GetClientSize();
    const int width = std::min(animation.GetWidth(), client.GetWidth());
    const int height = std::min(animation.GetHeight(), client.GetHeight());
    if (width <= 0 || height <= 0)
        return false;
    // A store that is already large enough is kept, so a smaller control does not cause a new
    // bitmap.
    if (!m_backingStore.IsOk() || m_backingStore.GetWidth() < width || m_backingStore.GetHeight() < height)
    {
        if (!m_backingStore.Create(width, height))
            return false;
    }

    wxMemoryDC dc(m_backingStore);
    dc.SetBackground(wxBrush(DisposalColour()));
    dc.Clear();
    // Replays what the earlier frames left behind: for frame 3, frames 0 to 2 are drawn or filled
    // according to their disposal, and one disposed to its previous state is skipped since it
    // leaves no trace. Frame 3 itself is then drawn whatever its disposal, which matters only to
    // the frame after it.
    for (unsigned int i = 0; i < frame; ++i)
    {
        const wxAnimationDisposal disposal = AnimationImplGetDisposalMethod(i);
        if (disposal == wxANIM_DONOTREMOVE || disposal == wxANIM_UNSPECIFIED)
            DrawScaledFrame(dc, i);
        else if (disposal == wxANIM_TOBACKGROUND)
            FillScaledFrame(dc, i);
    }
    DrawScaledFrame(dc, frame);
    return true;
}

void ScaledAnimationCtrl::UpdateBackingStore()
{
    wxMemoryDC dc(m_backingStore);
    // Frames only ever advance by one, so the store holds the previous frame:
    // dispose of it, then draw the current one on top.
    if (m_currentFrame == 0)
    {
        dc.SetBackground(wxBrush(DisposalColour()));
        dc.Clear();
    }
    else
    {
        switch (AnimationImplGetDisposalMethod(m_currentFrame - 1))
        {
        case wxANIM_TOBACKGROUND:
            FillScaledFrame(dc, m_currentFrame - 1);
            break;
        case wxANIM_TOPREVIOUS:
            // Frame 0 had nothing before it, so going back to the previous state means an empty
            // store.
            if (m_currentFrame == 1)
            {
                dc.SetBackground(wxBrush(DisposalColour()));
                dc.Clear();
            }
            else
            {
                // A bitmap can be selected into only one memory DC at a time and the rebuild opens
                // its own, so the store is released here and selected again afterwards. At frame
                // 5, for example, frame 4 is undone by rebuilding up to frame 3.
                dc.SelectObject(wxNullBitmap);
                if (!RebuildBackingStore(m_currentFrame - 2))
                    Stop();
                dc.SelectObject(m_backingStore);
            }
            break;
        case wxANIM_DONOTREMOVE:
        case wxANIM_UNSPECIFIED:
            break;
        }
    }
    if (m_backingStore.IsOk())
        DrawScaledFrame(dc, m_currentFrame);
}

void ScaledAnimationCtrl::DrawScaledFrame(wxDC& dc, unsigned int frame)
{
    const wxRect rect = ScaledFrameRect(frame);
    // A small frame can vanish when scaled: 2 pixels at 0.375 truncate to 0, and an image cannot
    // be scaled to an empty size.
    if (rect.GetWidth() <= 0 || rect.GetHeight() <= 0)
        return;
    const wxImage image = m_animation.GetFrame(frame);
    if (!image.IsOk())
        return;
    dc.DrawBitmap(wxBitmap(image.Scale(rect.GetWidth(), rect.GetHeight(), wxIMAGE_QUALITY_NORMAL)),
                  rect.GetPosition(), true);
}

void ScaledAnimationCtrl::FillScaledFrame(wxDC& dc, unsigned int frame)
{
    dc.SetBrush(wxBrush(DisposalColour()));
    // DrawRectangle outlines with the current pen; without the transparent one a border would
    // remain around the cleared area.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(ScaledFrameRect(frame));
}

wxColour ScaledAnimationCtrl::DisposalColour() const
{
    // The same colour must serve for clearing and for disposal, or a removed frame would leave a
    // visible patch.
    return IsUsingWindowBackgroundColour() ? GetBackgroundColour() : AnimationImplGetBackgroundColour();
}

void ScaledAnimationCtrl::OnFrameTimer(wxTimerEvent&)
{
    ++m_currentFrame;
    // With three frames the counter runs 0, 1, 2 and then 3, which wraps to 0 when looped and
    // otherwise stops.
    if (m_currentFrame >= m_animation.GetFrameCount())
    {
        if (!m_looped)
        {
            Stop();
            return;
        }
        m_currentFrame = 0;
    }
    UpdateBackingStore();
    // A failed rebuild stops the animation inside the update; starting the timer again would
    // revive it.
    if (!IsPlaying())
        return;
    DrawNow(false);
    m_timer.Start(std::max(m_animation.GetDelay(m_currentFrame), 1), wxTIMER_ONE_SHOT);
}

void ScaledAnimationCtrl::OnResize(wxSizeEvent&)
{
    // While stopped the store may hold the inactive bitmap, which a rebuild
    // would overwrite.
    if (m_animation.IsOk() && IsPlaying() && !RebuildBackingStore(m_currentFrame))
        Stop();
}
