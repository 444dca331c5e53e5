#pragma once

#include <array>

#include <wx/timer.h>

#include "ui/DialogBase.h"

class TIKOProAccountCombo;
class UltimateGrid;
class wxButton;
class wxTextCtrl;

/// Layout of the ETF order list (title "Search Order - 0 Buy Records; 0 Sell
/// Records;", which never changes): the box "ETF Order List" with "Trading
/// Acc" and the account picker (1000) beside "Close" (1001) and "Withdraw
/// Selected" (1002); the totals' captions over their values; the order grid
/// "ID_MIGRID1", the batch grid "ID_MIGRID2" under "ETF Batch Orders" and the
/// underlying grid "ID_MIGRID3" under "Underlying Transactions", of equal
/// height; the bind (1006), totals (1007) and refresh (1008) timers.
///
/// Each handler below skips. The destructor stops the timers. GUI thread only.
class ETFOrderListDlgUI : public DialogBase
{
public:
    static constexpr int AccountPickerId = 1000;
    static constexpr int CloseId = 1001;
    static constexpr int WithdrawSelectedId = 1002;
    static constexpr int BindTimerId = 1006;
    static constexpr int TotalsTimerId = 1007;
    static constexpr int RefreshTimerId = 1008;

    ETFOrderListDlgUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);
    ~ETFOrderListDlgUI() override;

    /// The box "ETF Order List": the picker's parent, where its events arrive.
    wxWindow* m_ListBox = nullptr;
    TIKOProAccountCombo* m_AccountCombo = nullptr;
    wxButton* m_CloseButton = nullptr;
    wxButton* m_WithdrawButton = nullptr;
    /// "Total Buy Order Value", "Total Sell Order Value", "Total Order
    /// Value", "Buy (Open/Traded)(Lots)", "Sell (Open/Traded)(Lots)".
    std::array<wxTextCtrl*, 5> m_Totals{};
    /// The order, batch and underlying grids.
    std::array<UltimateGrid*, 3> m_Grids{};
    wxTimer m_BindTimer;
    wxTimer m_TotalsTimer;
    wxTimer m_RefreshTimer;

protected:
    virtual void OnClose(wxCommandEvent& event) { event.Skip(); }
    virtual void OnWithdrawSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBindTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTotalsTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
