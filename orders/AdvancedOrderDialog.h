#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/requests/account_threads.h"
#include "orders/AdvancedOrderDialogUI.h"
#include "orders/OrderFormEditor.h"
#include "orders/OrderFormHandlers.h"
#include "orders/OrderFormRequests.h"
#include "orders/OrderLayoutConcerns.h"
#include "orders/core/AdvancedOrderForm.h"
#include "orders/core/AdvancedOrderSender.h"
#include "orders/core/AdvancedOrderTicket.h"
#include "tables/DataTable.h"
#include "transport/thread_request.h"
#include "ui/PolledRequest.h"
#include "ui/TradingPinCheck.h"

class AppConfig;
class OrderBoardPanelEvent;
class PriceSelectEvent;
class Servers;
class Session;
class TIKOProComboEvent;
class wxKeyEvent;

/// The advanced order form over its layout: account, side, order type,
/// stock, price on the exchange's steps, volume in lots, board, validity and
/// the automatic opposite order, beside the stock's quote box and order-book
/// ladder and ten preset volumes. While the user types it estimates the
/// order's value, fee and net amount and shows how many lots the account can
/// buy (by trading limit and by cash) or sell (from its portfolio), from its
/// two requests: the transaction limit of the account and stock, and the
/// portfolio of the account. Its rules are AdvancedOrderForm's; after every
/// event the controls show the form (the price field keeps the text typed,
/// the stepper the price rounded to its step).
///
/// The price given to SetOrder reaches the price field only when the dialog
/// is shown (TransferDataToWindow: the field's validator writes it, and the
/// field's text event takes it into the form), so a dialog that stays
/// visible keeps its price text. The ladder selects prices only (its order actions are off),
/// and only in a limit order. A reply for an account or stock the form no
/// longer shows is dropped; a request asked for while the same request runs
/// goes out once that one is over, for the last account and stock asked.
///
/// No timer or thread of its own: the requests poll through their
/// PolledRequest members, which cancel and join on the dialog's end. The
/// concerns and the settings outlive the dialog. GUI thread only.
class AdvancedOrderDialog : public OrderFormHandlers<AdvancedOrderDialogUI>
{
public:
    /// The command the active shortcut profile binds to a key press ("Buy",
    /// "Sell", ...; "" for none).
    using ShortcutLookup = std::function<std::string(const wxKeyEvent&)>;

    /// What the dialog works with: the layout's concerns and number locale,
    /// the trading server and the session for its requests, the settings of
    /// the order forms (price steps, presets, skin) and the shortcut lookup.
    struct Services
    {
        OrderLayoutConcerns layout;
        const Servers& servers;
        const Session& session;
        AppConfig& settings;
        ShortcutLookup shortcuts;
        /// The main window's order worker that Execute sends through (none: nothing is sent).
        AdvancedOrderSender* orders;
    };

    /// Side Buy, the current account (its portfolio asked for at once) and
    /// its title and stock list ("Order - One Day" and the one-day list for a
    /// one-day account), the presets and the default volume from the settings.
    AdvancedOrderDialog(wxWindow* parent, const Services& services, wxWindowID id = wxID_ANY,
                        const wxString& title = "Advanced Order", const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = DefaultStyle);
    ~AdvancedOrderDialog() override;

    /// Prepares the form for one order (AdvancedOrderForm::SetOrder): side 0
    /// Buy or 1 Sell; a stock code the picker finds shows its quote box and
    /// ladder on the regular market and asks for the portfolio and the limit;
    /// board "TN" chooses the cash market; no code resets the form. `price`
    /// is kept for the price field; an empty `account` is the one the program
    /// acts on (Accounts::ActingAccount). Neither shows nor hides the dialog.
    void SetOrder(int side, const wxString& account, const wxString& stockCode, const wxString& board,
                  double price);
    /// The estimates and the available volume from the fields as they stand.
    void UpdateEstimates();
    void UpdateAvailable();
    /// Asks for the transaction limit when both are given.
    void RequestTransactionLimit(const std::string& account, const std::string& stock);
    /// Asks for the portfolio when an account is given.
    void RequestPortfolio(const std::string& account);
    /// Tab order: account, side, order type, stock, price, its stepper,
    /// volume, All Limit, All Cash, board, validity, Execute, Clear, Cancel.
    void FixTabOrder();

    /// Execute (and Enter in the volume field): once the account's PIN is
    /// verified (the prompt asks for it, for this account only), the checks,
    /// the confirmation and the send; a prompt cancelled keeps the send
    /// pending for the next verification of this dialog.
    void OnExecute(wxCommandEvent& event);
    /// The account picker's choice: the PIN of the account is checked, and a
    /// verified account (the one confirmed in the prompt) becomes the
    /// current one and the form's.
    void CheckPin(const wxString& account);
    /// The checks, the warrant question and the confirmation, then the order
    /// to the main window's worker; the dialog ends with 5100 once it is out.
    /// Execute is disabled meanwhile and enabled again when the dialog stays.
    void SendOrder();
    /// The order as the fields stand.
    AdvancedOrderEntry ReadEntry() const;

    const AdvancedOrderForm& GetForm() const { return m_Form; }
    /// Execute pressed with a stock, its send not yet run nor refused.
    bool IsSendPending() const { return m_PendingSend != 0; }
    /// The portfolio the last reply for the form's account gave.
    DataTable& GetPortfolio() { return m_Form.GetPortfolio(); }
    /// A request is out and its reply not yet read.
    bool IsLimitBusy() const { return m_Requests.IsLimitBusy(); }
    bool IsPortfolioBusy() const { return m_Requests.IsPortfolioBusy(); }

protected:
    OrderFormEditor& Editor() override { return m_Editor; }
    void OnOrderChoice(wxCommandEvent& event) override;
    void OnPriceKillFocus(wxFocusEvent& event) override;
    void OnSpinKillFocus(wxFocusEvent& event) override;
    void OnSpinSetFocus(wxFocusEvent& event) override;
    void OnDefaultVolRadio(wxCommandEvent& event) override;
    void OnDefaultVolSpin(wxSpinEvent& event) override;
    /// Cancel, Esc and the close box: Execute enabled again, the dialog ends with 16.
    void OnDismiss() override;

private:
    void OnComboSelected(TIKOProComboEvent& event);
    void OnOrderBoardPanel(OrderBoardPanelEvent& event);
    void OnCharHook(wxKeyEvent& event);
    /// A PIN check of Execute or of the account picker has ended.
    void OnPinChecked(const TradingPinCheck::Result& result);

    /// The selectors' texts and the dialog's colours and skin, once.
    void LabelSelectors();
    void ApplyColours(const std::string& skin);
    /// The stock picker lists the one-day stocks for a one-day account.
    void UseStockList(bool oneDay);
    /// The account picker's choice: title, stock list and both requests.
    void TakeAccount(const std::string& account);
    /// Copies the form into the controls; lays out when what shows changed.
    void Mirror();

    AdvancedOrderForm m_Form;
    /// The price SetOrder kept, bound to the price field's validator.
    double m_Price = 0;
    Accounts& m_Accounts;
    ReferenceData& m_Reference;
    AppConfig& m_Settings;
    ShortcutLookup m_Shortcuts;
    AdvancedOrderSender* m_Orders;
    /// 1 from Execute with a stock until the send ran or the PIN check failed.
    int m_PendingSend = 0;
    OrderFormEditor m_Editor;
    // Last, so they go first: no reply reaches a dialog half destroyed.
    OrderFormRequests m_Requests;
    TradingPinCheck m_PinCheck;
};
