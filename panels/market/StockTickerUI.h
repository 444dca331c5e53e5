#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

/// The ticker's layout: a bare panel (no child controls, no style bits) with
/// its three timers (scroll 1003, rebuild 1012, worker poll 1013) and the
/// mouse, paint and timer events bound to virtual handlers that do nothing.
/// GUI thread only.
class StockTickerUI : public wxPanel
{
public:
    static constexpr int ScrollTimerId = 1003;
    static constexpr int RebuildTimerId = 1012;
    static constexpr int WorkerTimerId = 1013;

    StockTickerUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxEmptyString);
    ~StockTickerUI() override;

protected:
    virtual void OnEraseBackground(wxEraseEvent&) {}
    virtual void OnLeftDown(wxMouseEvent&) {}
    virtual void OnLeftUp(wxMouseEvent&) {}
    virtual void OnMotion(wxMouseEvent&) {}
    virtual void OnPaint(wxPaintEvent&) {}
    virtual void OnScrollTimer(wxTimerEvent&) {}
    virtual void OnRebuildTimer(wxTimerEvent&) {}
    virtual void OnWorkerTimer(wxTimerEvent&) {}

    wxTimer m_ScrollTimer;
    wxTimer m_RebuildTimer;
    wxTimer m_WorkerTimer;
};
