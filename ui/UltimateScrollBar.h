#pragma once

#include <memory>

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "ui/core/ScrollBarModel.h"

class wxMenu;

/// An owner-drawn scroll bar in the colours of the skin. It keeps its own
/// copy of a grid's scroll state (its host copies it in at each sync) and
/// turns clicks, thumb drags, held buttons (a step every 10 ms) and its
/// context menu into wxScrollEvents queued on its parent: id the bar's id,
/// position the new position, orientation the bar's.
///
/// Arrows are ScrollBarModel::ArrowLength pixels long in drawing and hit tests
/// alike. GUI thread only.
class UltimateScrollBar : public wxWindow
{
public:
    /// Context-menu commands, shared by every bar.
    static constexpr int ID_SCROLL_HERE = wxID_HIGHEST + 1301;
    static constexpr int ID_SCROLL_TOP = wxID_HIGHEST + 1302;
    static constexpr int ID_SCROLL_BOTTOM = wxID_HIGHEST + 1303;
    static constexpr int ID_SCROLL_PAGE_UP = wxID_HIGHEST + 1304;
    static constexpr int ID_SCROLL_PAGE_DOWN = wxID_HIGHEST + 1305;
    static constexpr int ID_SCROLL_LINE_UP = wxID_HIGHEST + 1306;
    static constexpr int ID_SCROLL_LINE_DOWN = wxID_HIGHEST + 1307;
    /// How long a press on an arrow or the track rests before its steps repeat (ms).
    static constexpr int kRepeatPause = 250;
    /// The steps' interval while held on (ms).
    static constexpr int kRepeatInterval = 10;

    /// `style` is the orientation: wxHORIZONTAL or wxVERTICAL.
    UltimateScrollBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                      const wxString& name = "scrollBar");
    ~UltimateScrollBar() override;

    int GetOrientation() const { return m_orientation; }
    /// The scroll state; the host writes it at each sync.
    ScrollBarModel& GetModel() { return m_Model; }
    const ScrollBarModel& GetModel() const { return m_Model; }

    void SetTrackColour(const wxColour& colour) { m_trackBrush.SetColour(colour); }
    void SetThumbColour(const wxColour& colour) { m_thumbBrush.SetColour(colour); }
    wxColour GetTrackColour() const { return m_trackBrush.GetColour(); }
    wxColour GetThumbColour() const { return m_thumbBrush.GetColour(); }

    /// The context menu for a point of the bar (it becomes the "Scroll Here" point).
    std::unique_ptr<wxMenu> CreateContextMenu(const wxPoint& at);

protected:
    virtual void OnMotion(wxMouseEvent& event);

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnRepeatTimer(wxTimerEvent& event);
    void OnMenu(wxCommandEvent& event);
    /// The coordinate of a client point along the bar; the model learns the bar's length.
    int Along(const wxPoint& at);
    /// Queues the event a step named and redraws.
    void Announce(ScrollBarEvent event);
    void DrawArrow(wxDC& dc, const wxRect& box, bool first) const;

    int m_orientation;
    ScrollBarModel m_Model;
    wxPoint m_menuPoint;
    wxTimer m_repeatTimer;
    wxBrush m_trackBrush{wxColour(64, 64, 64)};
    wxBrush m_thumbBrush{wxColour(32, 32, 32)};
    wxPen m_outlinePen{*wxBLACK, 1};
};
