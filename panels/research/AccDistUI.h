#pragma once

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class Accounts;
class BoardPanel;
class ReferenceData;
class UltimateGrid;
class wxBoxSizer;
class wxStaticLine;

/// Layout of "AccDist": the filter bar on top; below it the buying brokers'
/// grid "m_BrokerBuy" on the left, a vertical line, and the selling brokers'
/// grid "m_BrokerSell" on the right, the two halves sharing the width. The
/// background erase reaches OnEraseBackground, the size event OnSize, timer
/// 1000 (m_LoadTimer) OnLoadTimer and timer 1001 (m_RefreshTimer)
/// OnRefreshTimer; each skips unless the panel overrides it. No timer is
/// started here. Created with the id -1 and tab traversal whatever is
/// passed; WindowType stays -1 for the panel to set. The destructor stops the
/// timers and unbinds what the constructor bound. The filter bar reads
/// `reference` and `accounts`, which must outlive the panel. GUI thread only.
class AccDistUI : public CustomPanel
{
public:
    static constexpr int LoadTimerId = 1000;
    static constexpr int RefreshTimerId = 1001;

    AccDistUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~AccDistUI() override;

    BoardPanel* m_BoardPanel = nullptr;
    /// The left half of the second row (horizontal), holding m_BrokerBuy.
    wxBoxSizer* m_BuySizer = nullptr;
    wxStaticLine* m_Separator = nullptr;
    /// The right half of the second row (vertical), holding m_BrokerSell.
    wxBoxSizer* m_SellSizer = nullptr;
    wxTimer m_LoadTimer;
    wxTimer m_RefreshTimer;
    UltimateGrid* m_BrokerBuy = nullptr;
    UltimateGrid* m_BrokerSell = nullptr;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnSize(wxSizeEvent& event) { event.Skip(); }
    virtual void OnLoadTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
};
