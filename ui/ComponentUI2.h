#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

class UltimateGrid;

/// Layout of the plain grid components (StockSummary, TradeBook): a grid
/// host filling the panel, timers 1003 and 1005 (never started here) whose
/// ticks reach virtual handlers that skip; the destructor unbinds them.
/// Created with the id -1 and no border, whatever is passed. GUI thread only.
class ComponentUI2 : public wxPanel
{
public:
    static constexpr int TimerId = 1003;
    static constexpr int Timer2Id = 1005;

    ComponentUI2(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE,
                 const wxString& name = wxPanelNameStr);
    ~ComponentUI2() override;

    /// The grid host ("ID_GRID1").
    UltimateGrid* m_grid = nullptr;
    wxTimer m_timer;
    wxTimer m_timer2;

protected:
    virtual void OnTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTimer2(wxTimerEvent& event) { event.Skip(); }
};
