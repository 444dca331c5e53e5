#pragma once

#include <memory>

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class Accounts;
class BoardPanel;
class CustomButton;
class ReferenceData;
class TIKOProAccountCombo;
class UltimateGrid;
class wxMenu;

/// Layout of the order list (window type 18): the account picker (1000),
/// "Refresh" (1001), "Withdraw Selected" (1002) and the filter bar on one
/// row over the grid host "m_Grid"; the context menu "Amend" (1010),
/// "Withdraw" (1011), "Track Order" (1012); the timers 1003 to 1009 and
/// 1013.
///
/// Each timer and menu item reaches its virtual handler, which skips; a
/// right press on the panel itself pops the menu up there. The refresh timer
/// (1005) fires first 200 ms after construction and the reload timer (1006)
/// at once. `reference` and `accounts` are the filter bar's and outlive the
/// panel. The destructor stops the timers and unbinds what the constructor
/// bound. GUI thread only.
class OrderListUI : public CustomPanel
{
public:
    static constexpr int AccountPickerId = 1000;
    static constexpr int RefreshId = 1001;
    static constexpr int WithdrawSelectedId = 1002;
    static constexpr int PinTimerId = 1003;
    static constexpr int Timer1004Id = 1004;
    static constexpr int RefreshTimerId = 1005;
    static constexpr int ReloadTimerId = 1006;
    static constexpr int WithdrawQueueTimerId = 1007;
    static constexpr int WithdrawTimerId = 1008;
    static constexpr int AmendTimerId = 1009;
    static constexpr int AmendMenuId = 1010;
    static constexpr int WithdrawMenuId = 1011;
    static constexpr int TrackOrderMenuId = 1012;
    static constexpr int FitTimerId = 1013;

    OrderListUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~OrderListUI() override;

    TIKOProAccountCombo* m_AccountCombo = nullptr;
    CustomButton* m_RefreshButton = nullptr;
    CustomButton* m_WithdrawSelectedButton = nullptr;
    BoardPanel* m_BoardPanel = nullptr;
    UltimateGrid* m_Grid = nullptr;
    std::unique_ptr<wxMenu> m_Menu;
    wxTimer m_PinTimer;
    wxTimer m_Timer1004;
    wxTimer m_RefreshTimer;
    wxTimer m_ReloadTimer;
    wxTimer m_WithdrawQueueTimer;
    wxTimer m_WithdrawTimer;
    wxTimer m_AmendTimer;
    wxTimer m_FitTimer;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnPinTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTimer1004(wxTimerEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnReloadTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnWithdrawQueueTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnWithdrawTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnAmendTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnAmendMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnWithdrawMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTrackOrderMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFitTimer(wxTimerEvent& event) { event.Skip(); }
    /// Pops the context menu up at `position` (this panel's client coordinates).
    void ShowMenu(const wxPoint& position);

private:
    void BindHandlers(bool bind);
    void OnRightDown(wxMouseEvent& event);
};
