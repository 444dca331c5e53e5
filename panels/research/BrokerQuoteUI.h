#pragma once

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class Accounts;
class BoardPanel;
class ReferenceData;
class UltimateGrid;

/// Layout of "Broker Ranking": the filter bar on top and the grid "m_Grid"
/// below it, taking the rest. The background erase reaches
/// OnEraseBackground, timer 1000 (m_RefreshTimer) OnRefreshTimer and timer
/// 1001 (m_LoadTimer) OnLoadTimer; each skips unless the panel overrides it.
/// No timer is started here. Created with the id -1 and tab traversal
/// whatever is passed; WindowType stays -1 for the panel to set. The
/// destructor stops the timers and unbinds what the constructor bound. The
/// filter bar reads `reference` and `accounts`, which must outlive the
/// panel. GUI thread only.
class BrokerQuoteUI : public CustomPanel
{
public:
    static constexpr int RefreshTimerId = 1000;
    static constexpr int LoadTimerId = 1001;

    BrokerQuoteUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~BrokerQuoteUI() override;

    BoardPanel* m_BoardPanel = nullptr;
    wxTimer m_RefreshTimer;
    wxTimer m_LoadTimer;
    UltimateGrid* m_Grid = nullptr;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnLoadTimer(wxTimerEvent& event) { event.Skip(); }
};
