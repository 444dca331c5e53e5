#pragma once

#include <memory>
#include <string>

#include "engine/requests/order_threads.h"
#include "orders/ETFBuyOrderDlgUI.h"
#include "orders/EtfOrderServices.h"
#include "tables/TopicTable.h"
#include "ui/NumberField.h"
#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

class CustomGridTableDT;
class DataTable;

/// "ETF": one ETF creation (buy, mode 0) or redemption (sell, mode 1) order
/// for the ETF account the opener's PIN check verified, with a forecast
/// ladder of the ETF's net asset value and the order's estimated value. The
/// balance box shows the account ("code - name", its type) and what its
/// "viewPortfolioBalance" reply says: cash balance, cash on T+2, the current
/// ratio and the trading limit, green above 0, red below, yellow at 0 (the
/// reply has no limit ratio, authorised ratio nor used or available limit:
/// those read "-"); a fetch that failed is said in the box's caption.
///
/// F2 and F4 (through the char hook, so also while a child has the focus)
/// switch to buy and sell, painting the panel (255,66,66) or (66,255,66);
/// the box labels stay as the opener set them. Forecast subscribes the
/// ladder of the view picker's text, upper-cased, and 500 ms later the grid
/// binds to it and the estimate follows (EtfOrderRules::Estimate), as it does
/// whenever the Unit text changes. A ladder is never unsubscribed: the
/// dialog keeps the table it got.
///
/// Send has the Unit field, and the "View ETF" NAV field when "Limit NAV[3]"
/// is ticked, read in the user's number locale (NumberField: a text that
/// does not read is said and nothing is sent), checks the entry
/// (EtfOrderRules::CheckEntry, the limit NAV from the NAV field), refuses an
/// account that is no ETF account, asks "Do you really want to send this ETF
/// Order?" naming the order (EtfOrderRules::Confirmation) and sends
/// "etfNewOrder" (source "5", the mode as the command, the units read as the
/// creation, in plain digits, the limit NAV with a decimal point)
/// polled every 500 ms; one order is out at a time. The answer's message
/// (OrderResultCallers::EtfDialogs) ends the dialog with wxID_OK; Cancel,
/// Esc and the close box end it with wxID_CANCEL. Shown without a modal loop,
/// an ended dialog destroys itself; an order still out then finishes with
/// the joiner. "Transaction Fee" and "Nett" stay "0". GUI thread only.
class ETFBuyOrderDlg : public ETFBuyOrderDlgUI
{
public:
    ETFBuyOrderDlg(wxWindow* parent, const EtfOrderServices& services, const std::string& account,
                   wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);
    ~ETFBuyOrderDlg() override;

    /// 0 buy, 1 sell: the command sent, and the panel's colour.
    void SetMode(int mode);
    int GetMode() const { return m_Mode; }
    /// Both "ETF Buy Order" boxes' label, as the opener sets it.
    void SetBoxLabels(const wxString& label);
    const std::string& GetAccount() const { return m_Account; }
    /// -1 idle, 0 an order out, 1 its answer read.
    int GetResultState() const { return m_ResultState; }
    /// The ladder the grid shows; null before the first forecast refresh.
    const TopicTablePtr& GetLadder() const { return m_Ladder; }
    CustomGridTableDT* GetInfoTable() const { return m_InfoTable; }

    /// The forecast refresh, as timer 1004 runs it: the ladder bound and the
    /// estimate set ("0" for Unit text that is no whole number).
    void RefreshForecast();
    /// The account's balance is being fetched.
    bool IsBalanceBusy() const { return m_Balance.IsBusy(); }

protected:
    void OnUnitText(wxCommandEvent& event) override;
    void OnForecast(wxCommandEvent& event) override;
    void OnSend(wxCommandEvent& event) override;
    void OnForecastTimer(wxTimerEvent& event) override;
    void OnDismiss() override;

private:
    void OnCharHook(wxKeyEvent& event);
    /// Binds the ladder of the view picker's text and sets the estimate;
    /// `fromTimer` as RefreshForecast, otherwise (a Unit change) nothing for
    /// an empty view text and the estimate kept for Unit text that is no number.
    void Forecast(bool fromTimer);
    /// Whether `code` is a key of the ETF list, exactly.
    bool IsListed(const std::string& code) const;
    /// Ends with `code`, and goes when no modal loop shows the dialog.
    void Finish(int code);
    /// Fetches the account's balance ("viewPortfolioBalance") into the box.
    void RequestBalance();
    void ShowBalance(const std::string& failure);

    EtfOrderServices m_Services;
    int m_Mode = 0;
    std::string m_Account;
    int m_ResultState = -1;
    CustomGridTableDT* m_InfoTable = nullptr; // owned by the grid
    TopicTablePtr m_Ladder;
    /// The ladder the last Forecast subscribed, kept: it has no unsubscribe.
    TopicTablePtr m_Subscribed;
    PolledRequest<thread_wrapper::etfneworderthread> m_Order;
    NumberField m_UnitField;
    /// The limit NAV beside the tick (m_LimitText).
    NumberField m_NavField;
    /// The balance reply's row, the dialog's own.
    std::unique_ptr<DataTable> m_Limit;
    PolledRequest<StepSequence> m_Balance;
};
