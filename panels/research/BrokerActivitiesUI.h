#pragma once

#include <locale>

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class Accounts;
class BoardPanel;
class BrokActive;
class ReferenceData;
class TIKOProBrokerCombo;

/// Layout of "Broker Activities": the broker picker (window 1000) and the
/// filter bar side by side across the top row, and the broker activity grid
/// (BrokActive) filling the rest. Every timer event of the panel (m_Timer)
/// reaches OnLoadTimer, which skips unless the panel overrides it; no timer
/// is started here. Created with the id -1 and tab traversal whatever is
/// passed; WindowType stays -1 for the panel to set. The destructor stops
/// the timer and unbinds what the constructor bound. The picker and the bar
/// read `reference` and `accounts`, which must outlive the panel; the grid
/// formats with `numbers`. GUI thread only.
class BrokerActivitiesUI : public CustomPanel
{
public:
    BrokerActivitiesUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                       const std::locale& numbers, wxWindowID id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~BrokerActivitiesUI() override;

    TIKOProBrokerCombo* m_BrokerCombo = nullptr;
    BoardPanel* m_BoardPanel = nullptr;
    BrokActive* m_BrokActive = nullptr;
    wxTimer m_Timer;

protected:
    virtual void OnLoadTimer(wxTimerEvent& event) { event.Skip(); }
};
