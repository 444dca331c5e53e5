#pragma once

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class OrderBoardPanel;
class UltimateGrid;

/// Layout of the running trade: the "All"/"Syariah" selector (window 1000)
/// on a row of its own over the grid host "m_Grid", and the refresh timer
/// (1002, never started here). The background erase, the panel's size and
/// the timer reach virtual handlers that skip; the destructor unbinds them
/// and stops the timer. GUI thread only.
class RunningTradeUI : public CustomPanel
{
public:
    static constexpr int SelectorId = 1000;
    static constexpr int RefreshTimerId = 1002;

    RunningTradeUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                   const wxString& name = wxPanelNameStr);
    ~RunningTradeUI() override;

    OrderBoardPanel* m_Selector = nullptr;
    UltimateGrid* m_Grid = nullptr;
    wxTimer m_RefreshTimer;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnSize(wxSizeEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
};
