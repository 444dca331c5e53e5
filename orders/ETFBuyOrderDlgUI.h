#pragma once

#include <array>
#include <vector>

#include <wx/timer.h>

#include "ui/DialogBase.h"

class Accounts;
class ReferenceData;
class TIKOProStockCombo;
class UltimateGrid;
class wxButton;
class wxCheckBox;
class wxPanel;
class wxStaticBox;
class wxTextCtrl;

/// Layout of the ETF order dialog (title "ETF"): the box "ETF Buy Order"
/// around the coloured panel, which holds the balance box "Customer's
/// Balance and Trading Limit", the box "Stock Value Estimation", the order
/// box "ETF Buy Order" (the ETF picker 1000, the Unit field, "Limit NAV[3]"
/// and its "0.0" field) and the buttons "Forecast", "Send" and "Cancel"
/// (wxID_CANCEL); below it the box "View ETF Forecast" with the box "View
/// ETF" (the view picker 1001 and the NAV field) over the forecast grid
/// "ID_MIGRID2"; the balance timer 1003 and the forecast timer 1004.
///
/// Each handler below skips; the Cancel button ends in DialogBase's
/// OnDismiss. The destructor stops the timers. GUI thread only.
class ETFBuyOrderDlgUI : public DialogBase
{
public:
    static constexpr int EtfPickerId = 1000;
    static constexpr int ViewPickerId = 1001;
    static constexpr int BalanceTimerId = 1003;
    static constexpr int ForecastTimerId = 1004;

    /// `reference` and `accounts` are the pickers' and outlive the dialog.
    ETFBuyOrderDlgUI(wxWindow* parent, const ReferenceData& reference, const Accounts& accounts,
                     wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);
    ~ETFBuyOrderDlgUI() override;

    /// The outer box and the order box; both read "ETF Buy Order" at first.
    wxStaticBox* m_OuterBox = nullptr;
    wxStaticBox* m_OrderBox = nullptr;
    /// Shows the mode in its background.
    wxPanel* m_Panel = nullptr;
    /// The box "Customer's Balance and Trading Limit".
    wxStaticBox* m_BalanceBox = nullptr;
    /// The balance box's values: code and name, type; cash balance, cash on
    /// T+2, current, limit and authorised ratio; trading limit, used and
    /// available limit.
    std::array<wxTextCtrl*, 10> m_BalanceValues{};
    wxTextCtrl* m_EstimateText = nullptr;
    wxTextCtrl* m_FeeText = nullptr;
    wxTextCtrl* m_NettText = nullptr;
    TIKOProStockCombo* m_EtfCombo = nullptr;
    wxTextCtrl* m_UnitText = nullptr;
    wxCheckBox* m_LimitCheck = nullptr;
    /// The limit NAV the order carries when the box beside it is ticked.
    wxTextCtrl* m_LimitText = nullptr;
    wxButton* m_ForecastButton = nullptr;
    wxButton* m_SendButton = nullptr;
    wxButton* m_CancelButton = nullptr;
    TIKOProStockCombo* m_ViewCombo = nullptr;
    /// The NAV of the viewed ETF: a look-up of the forecast, never an order's limit.
    wxTextCtrl* m_NavText = nullptr;
    UltimateGrid* m_Grid = nullptr;
    wxTimer m_BalanceTimer;
    wxTimer m_ForecastTimer;

protected:
    virtual void OnUnitText(wxCommandEvent& event) { event.Skip(); }
    virtual void OnForecast(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSend(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBalanceTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnForecastTimer(wxTimerEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
    /// Once shown, the captions take their on-screen width and the dialog fits again.
    void OnShown(wxShowEvent& event);
    void OnFirstIdleShown(wxIdleEvent& event);

    std::vector<wxTextCtrl*> m_Captions;
    bool m_CaptionsFitted = false;
};
