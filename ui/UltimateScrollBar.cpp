/*
 * Turns mouse input on the bar into wxScrollEvents for its parent and draws the arrows, track and
 * thumb. The model decides what a press, a move or a tick means and holds the position, while this
 * code owns the mouse capture, the repeat timer and the painting. Handlers take the pointer
 * through Along first, so that the model works with the bar's present length. A left press becomes
 * either a captured drag or a stepping repeat, and releasing the button ends both. Events are
 * queued, not processed in place, so the parent reacts after the handler has returned.
 */
#include "ui/UltimateScrollBar.h"

#include <array>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "ui/MenuPopup.h"

namespace
{
// None gives wxEVT_NULL, but callers test for None before they build an event, so that value is
// not queued.
wxEventType ScrollEventType(ScrollBarEvent event)
{
    switch (event)
    {
    case ScrollBarEvent::LineUp:
        return wxEVT_SCROLL_LINEUP;
    case ScrollBarEvent::LineDown:
        return wxEVT_SCROLL_LINEDOWN;
    case ScrollBarEvent::PageUp:
        return wxEVT_SCROLL_PAGEUP;
    case ScrollBarEvent::PageDown:
        return wxEVT_SCROLL_PAGEDOWN;
    case ScrollBarEvent::Top:
        return wxEVT_SCROLL_TOP;
    case ScrollBarEvent::Bottom:
        return wxEVT_SCROLL_BOTTOM;
    case ScrollBarEvent::ThumbTrack:
        return wxEVT_SCROLL_THUMBTRACK;
    case ScrollBarEvent::ThumbRelease:
        return wxEVT_SCROLL_THUMBRELEASE;
    case ScrollBarEvent::None:
        break;
    }
    return wxEVT_NULL;
}
} // namespace

// The style is read only as an orientation and is not passed to wxWindow; any value other than
// wxHORIZONTAL makes a vertical bar.
UltimateScrollBar::UltimateScrollBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style, const wxString& name)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE, name),
      m_orientation(style == wxHORIZONTAL ? wxHORIZONTAL : wxVERTICAL), m_repeatTimer(this)
{
    // wxAutoBufferedPaintDC requires this background style. Together with the empty erase handler
    // it leaves all drawing to OnPaint, which avoids flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &UltimateScrollBar::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_LEFT_DOWN, &UltimateScrollBar::OnLeftDown, this);
    // A second click soon after the first comes as a double click: a step too.
    Bind(wxEVT_LEFT_DCLICK, &UltimateScrollBar::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &UltimateScrollBar::OnRightDown, this);
    Bind(wxEVT_LEFT_UP, &UltimateScrollBar::OnLeftUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &UltimateScrollBar::OnLeaveWindow, this);
    Bind(wxEVT_MOTION, &UltimateScrollBar::OnMotion, this);
    Bind(wxEVT_TIMER, &UltimateScrollBar::OnRepeatTimer, this, m_repeatTimer.GetId());
    // Binds the whole id range, so the menu ids must stay contiguous, with ID_SCROLL_HERE lowest
    // and ID_SCROLL_LINE_DOWN highest.
    Bind(wxEVT_MENU, &UltimateScrollBar::OnMenu, this, ID_SCROLL_HERE, ID_SCROLL_LINE_DOWN);
    // A captured drag must not outlive the bar, nor a capture taken from it.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_Model.Release(); });
}

UltimateScrollBar::~UltimateScrollBar()
{
    // wxWidgets does not allow a window to be destroyed while it still holds the mouse capture, as
    // it would when deleted in mid-drag.
    m_repeatTimer.Stop();
    if (HasCapture())
        ReleaseMouse();
}

// Besides converting the point, this stores the current length in the model, so call it before
// asking the model about a coordinate.
int UltimateScrollBar::Along(const wxPoint& at)
{
    const wxSize size = GetClientSize();
    m_Model.length = m_orientation == wxVERTICAL ? size.y : size.x;
    return m_orientation == wxVERTICAL ? at.y : at.x;
}

// The event carries the position as it is now, so the model must have taken its step already. None
// queues nothing but still redraws.
void UltimateScrollBar::Announce(ScrollBarEvent event)
{
    if (event != ScrollBarEvent::None)
    {
        auto* scroll = new wxScrollEvent(ScrollEventType(event), GetId(), m_Model.position, m_orientation);
        scroll->SetEventObject(this);
        // wxQueueEvent takes ownership of the heap event; it must not be deleted or touched
        // afterwards.
        wxQueueEvent(GetParent(), scroll);
    }
    Refresh();
}

void UltimateScrollBar::OnPaint(wxPaintEvent& /*event*/)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    m_Model.length = m_orientation == wxVERTICAL ? size.y : size.x;
    const int arrow = ScrollBarModel::ArrowLength;
    dc.SetPen(m_outlinePen);
    dc.SetBrush(m_trackBrush);
    dc.DrawRectangle(0, 0, size.x, size.y);

    const bool vertical = m_orientation == wxVERTICAL;
    const int second = m_Model.SecondArrowStart();
    const wxRect first = vertical ? wxRect(0, 0, size.x, arrow) : wxRect(0, 0, arrow, size.y);
    const wxRect last = vertical ? wxRect(0, second, size.x, arrow) : wxRect(second, 0, arrow, size.y);
    dc.SetBrush(m_thumbBrush);
    dc.DrawRectangle(first);
    dc.DrawRectangle(last);
    // An empty range leaves the track without a thumb, and OnLeftDown ignores presses in that
    // state too.
    if (m_Model.range > 0)
    {
        const int start = m_Model.ThumbStart();
        const int length = m_Model.ThumbLength();
        dc.DrawRectangle(vertical ? wxRect(0, start, size.x, length) : wxRect(start, 0, length, size.y));
    }
    dc.SetBrush(m_trackBrush);
    DrawArrow(dc, first, true);
    DrawArrow(dc, last, false);
}

// Corner points come from the box by integer arithmetic. For a 16 by 16 box at 0,0 on a vertical
// bar, the first arrow has its tip at 7,2 and its base from 2,10 to 13,10; the polygon's y offset
// then lowers these to 4 and 12.
void UltimateScrollBar::DrawArrow(wxDC& dc, const wxRect& box, bool first) const
{
    const int bx = box.x;
    const int by = box.y;
    const int bw = box.width;
    const int bh = box.height;
    const int middleX = (2 * bx + bw - 1) / 2;
    const int middleY = (bh + 2 * by - 4) / 2;
    std::array<wxPoint, 3> points;
    if (m_orientation == wxVERTICAL && first)
        points = {wxPoint(middleX, by + 2), wxPoint(bx + 2, by + bh - 6), wxPoint(bx + bw - 3, by + bh - 6)};
    else if (m_orientation == wxVERTICAL)
        points = {wxPoint(middleX, by + bh - 6), wxPoint(bx + 2, by + 2), wxPoint(bx + bw - 3, by + 2)};
    else if (first)
        points = {wxPoint(bx + 3, middleY), wxPoint(bx + bw - 4, by), wxPoint(bx + bw - 4, by + bh - 5)};
    else
        points = {wxPoint(bx + bw - 4, middleY), wxPoint(bx + 3, by), wxPoint(bx + 3, by + bh - 5)};
    // Drawn two pixels below the corner points.
    dc.DrawPolygon(3, points.data(), 0, 2, wxWINDING_RULE);
}

void UltimateScrollBar::OnLeftDown(wxMouseEvent& event)
{
    const int along = Along(event.GetPosition());
    if (m_Model.range < 1)
        return;
    // True means the press began a drag. The capture keeps motion and release events coming while
    // the pointer is outside the bar.
    if (m_Model.Press(along))
    {
        if (!HasCapture())
            CaptureMouse();
        m_repeatTimer.Stop();
        return;
    }
    if (m_Model.repeat == ScrollBarRepeat::None)
        return;
    // The press itself is the first step: a click, released before any tick,
    // moved nothing. Held on, the steps repeat after a pause, so that one
    // click is one step however long the customer's finger rests.
    Announce(m_Model.Tick(along));
    // Asked again because the first step may itself have ended the repeat. The one-shot timer only
    // covers the pause; OnRepeatTimer sets the faster pace.
    if (m_Model.repeat != ScrollBarRepeat::None)
        m_repeatTimer.StartOnce(kRepeatPause);
}

void UltimateScrollBar::OnMotion(wxMouseEvent& event)
{
    if (!m_Model.dragging)
        return;
    const ScrollBarEvent step = m_Model.DragTo(Along(event.GetPosition()));
    // The drag does not redraw: the host's scroll handling does.
    if (step != ScrollBarEvent::None)
    {
        auto* scroll = new wxScrollEvent(ScrollEventType(step), GetId(), m_Model.position, m_orientation);
        scroll->SetEventObject(this);
        wxQueueEvent(GetParent(), scroll);
    }
}

void UltimateScrollBar::OnLeftUp(wxMouseEvent& /*event*/)
{
    // Only drags capture the mouse, so a release after an arrow or track press finds no capture,
    // and ReleaseMouse must not be called without one.
    if (HasCapture())
        ReleaseMouse();
    const ScrollBarEvent step = m_Model.Release();
    m_repeatTimer.Stop();
    if (step != ScrollBarEvent::None)
    {
        auto* scroll = new wxScrollEvent(ScrollEventType(step), GetId(), m_Model.position, m_orientation);
        scroll->SetEventObject(this);
        wxQueueEvent(GetParent(), scroll);
    }
}

// Stopping the timer ends a held repeat for good: coming back with the button still down does not
// restart it, only a new press does.
void UltimateScrollBar::OnLeaveWindow(wxMouseEvent& /*event*/)
{
    m_Model.Leave();
    m_repeatTimer.Stop();
}

void UltimateScrollBar::OnRepeatTimer(wxTimerEvent& /*event*/)
{
    // The pointer is read each tick: paging stops once the thumb reaches it.
    const int along = Along(ScreenToClient(wxGetMousePosition()));
    const ScrollBarEvent step = m_Model.Tick(along);
    // The first tick comes from the one-shot pause, which has run out by then, so the timer is
    // started again at 10 ms. Later ticks find it running and leave it alone.
    if (m_Model.repeat == ScrollBarRepeat::None)
        m_repeatTimer.Stop();
    else if (!m_repeatTimer.IsRunning())
        m_repeatTimer.Start(kRepeatInterval);
    Announce(step);
}

std::unique_ptr<wxMenu> UltimateScrollBar::CreateContextMenu(const wxPoint& at)
{
    // Kept because the menu command arrives later without a position; OnMenu needs the point where
    // the menu was opened, not where the item was picked.
    m_menuPoint = at;
    const bool vertical = m_orientation == wxVERTICAL;
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_SCROLL_HERE, _("Scroll Here"));
    menu->AppendSeparator();
    menu->Append(ID_SCROLL_TOP, vertical ? _("Top") : _("Left Edge"));
    menu->Append(ID_SCROLL_BOTTOM, vertical ? _("Bottom") : _("Right Edge"));
    menu->AppendSeparator();
    menu->Append(ID_SCROLL_PAGE_UP, vertical ? _("Page &Up") : _("Page &Left"));
    menu->Append(ID_SCROLL_PAGE_DOWN, vertical ? _("Page &Down") : _("Page &Right"));
    menu->AppendSeparator();
    menu->Append(ID_SCROLL_LINE_UP, vertical ? _("Scroll &Up") : _("Scroll &Left"));
    menu->Append(ID_SCROLL_LINE_DOWN, vertical ? _("Scroll &Down") : _("Scroll &Right"));
    return menu;
}

void UltimateScrollBar::OnRightDown(wxMouseEvent& event)
{
    const std::unique_ptr<wxMenu> menu = CreateContextMenu(event.GetPosition());
    MenuPopup::Show(*this, *menu, wxDefaultPosition);
}

void UltimateScrollBar::OnMenu(wxCommandEvent& event)
{
    // Each command moves the model first and passes the resulting step to Announce. Scroll Here
    // converts the stored point again, so the length is current even if the bar was resized
    // meanwhile.
    switch (event.GetId())
    {
    case ID_SCROLL_HERE:
        Announce(m_Model.ScrollHere(Along(m_menuPoint)));
        break;
    case ID_SCROLL_TOP:
        Announce(m_Model.Top());
        break;
    case ID_SCROLL_BOTTOM:
        Announce(m_Model.Bottom());
        break;
    case ID_SCROLL_PAGE_UP:
        Announce(m_Model.PageUp());
        break;
    case ID_SCROLL_PAGE_DOWN:
        Announce(m_Model.PageDown());
        break;
    case ID_SCROLL_LINE_UP:
        Announce(m_Model.LineUp());
        break;
    case ID_SCROLL_LINE_DOWN:
        Announce(m_Model.LineDown());
        break;
    default:
        event.Skip();
        break;
    }
}
