#pragma once

#include <wx/animate.h>
#include <wx/generic/animate.h>

/// The generic animation control with every frame scaled by a factor and
/// centred in the control: the main window's toolbar shows the ticker
/// banners' GIFs smaller than they are drawn.
///
/// Everything else is the generic control's: it plays looped from frame 0,
/// honours each frame's delay and GIF disposal, and (without
/// wxAC_NO_AUTORESIZE) takes the unscaled animation size on SetAnimation.
/// It shows animations made by CreateCompatibleAnimation() (or loaded through
/// LoadFile/Load); on GTK a default-constructed wxAnimation is the native
/// kind and is refused. GUI thread only.
class ScaledAnimationCtrl : public wxGenericAnimationCtrl
{
public:
    ScaledAnimationCtrl() = default;
    ScaledAnimationCtrl(wxWindow* parent, wxWindowID id, const wxAnimation& animation = wxNullAnimation,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxAC_DEFAULT_STYLE, const wxString& name = "ScaledAnimationCtrl");

    bool Create(wxWindow* parent, wxWindowID id, const wxAnimation& animation = wxNullAnimation,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxAC_DEFAULT_STYLE, const wxString& name = "ScaledAnimationCtrl");

    /// The factor every frame is drawn at (1.0 until set; the main window
    /// uses 0.375); redraws what is shown. A factor that leaves a frame no
    /// pixel draws nothing of it.
    void SetScale(double scale);
    double GetScale() const { return m_Scale; }

    /// Plays looped from frame 0; false without an animation.
    bool Play() override;

    /// Where frame `frame` is drawn: its own size times the factor (truncated),
    /// centred in the control's whole window.
    wxRect ScaledFrameRect(unsigned int frame) const;

protected:
    void DisplayStaticImage() override;

private:
    /// The generic control's drawing, with scaled and centred frames; its own
    /// versions are not virtual, so every path that draws comes here.
    bool RebuildBackingStore(unsigned int frame);
    void UpdateBackingStore();
    void DrawScaledFrame(wxDC& dc, unsigned int frame);
    /// The current frame drawn at once (the background cleared first with
    /// `clear`) while the control is on the screen; else painted when it is.
    void DrawNow(bool clear);
    void FillScaledFrame(wxDC& dc, unsigned int frame);
    wxColour DisposalColour() const;

    void OnFrameTimer(wxTimerEvent& event);
    void OnResize(wxSizeEvent& event);

    double m_Scale = 1.0;

    wxDECLARE_DYNAMIC_CLASS(ScaledAnimationCtrl);
};
