#pragma once

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class Accounts;
class BoardPanel;
class CustomButton;
class ReferenceData;
class TIKOProAccountCombo;
class UltimateGrid;

/// Layout of the trade list (window type 19): the account picker (1000),
/// "Refresh" (1001) and the board bar on one row over the grid host
/// "m_Grid"; the repaint timer (1003, every 200 ms from construction) and
/// the reload timer (1004, first due as soon as events are handled).
///
/// The background erase and each timer reach their virtual handler, which
/// skips. `reference` and `accounts` are the board bar's and outlive the
/// panel. The destructor stops the timers and unbinds what the constructor
/// bound. GUI thread only.
class TradeListUI : public CustomPanel
{
public:
    static constexpr int AccountPickerId = 1000;
    static constexpr int RefreshId = 1001;
    static constexpr int RefreshTimerId = 1003;
    static constexpr int ReloadTimerId = 1004;

    TradeListUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~TradeListUI() override;

    TIKOProAccountCombo* m_AccountCombo = nullptr;
    CustomButton* m_RefreshButton = nullptr;
    BoardPanel* m_BoardPanel = nullptr;
    UltimateGrid* m_Grid = nullptr;
    wxTimer m_RefreshTimer;
    wxTimer m_ReloadTimer;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnReloadTimer(wxTimerEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
