#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/requests/order_threads.h"
#include "orders/GTCOrderDialogUI.h"
#include "orders/HeldOrderGate.h"
#include "orders/OrderFormEditor.h"
#include "orders/OrderFormHandlers.h"
#include "orders/OrderFormRequests.h"
#include "orders/OrderLayoutConcerns.h"
#include "orders/core/AdvancedOrderForm.h"
#include "orders/core/GtcOrderTicket.h"
#include "ui/PolledRequest.h"

class AppConfig;
class OrderBoardPanelEvent;
class PriceSelectEvent;
class Replies;
class RequestJoiner;
class Servers;
class Session;
class TIKOProComboEvent;
class wxKeyEvent;

/// The good-till-cancelled order entry over its layout: a limit order the
/// trading server keeps and sends to the exchange from the next trading day
/// on until it matches or its expiry date passes. The entry rules are the
/// advanced order form's (AdvancedOrderForm with the GTC rules): price on
/// the exchange's steps, volume in lots, board, validity, the automatic
/// opposite order, the estimates and the lots the account can trade, with
/// the same two requests (limit and portfolio, OrderFormRequests).
///
/// Execute checks the account's trading PIN (a prompt confirmed for another
/// account sends nothing), the order, asks for the confirmation and sends
/// "newGTCOrder" on a polled request that the engine's joiner finishes
/// should the dialog go first; the server's answer is shown and the dialog
/// ends with wxID_OK. Only a PIN typed for Execute goes on to the
/// confirmation: a prompt that saw the PIN verified elsewhere applies the
/// account and sends nothing.
///
/// No timer or thread of its own. The concerns, the settings and the joiner
/// outlive the dialog. GUI thread only.
class GTCOrderDialog : public OrderFormHandlers<GTCOrderDialogUI>
{
public:
    /// The command the active shortcut profile binds to a key press ("" for none).
    using ShortcutLookup = std::function<std::string(const wxKeyEvent&)>;
    /// The server clock's wall-clock time.
    using ServerTime = std::function<std::chrono::sys_seconds()>;

    /// What the dialog works with.
    struct Services
    {
        OrderLayoutConcerns layout;
        const Servers& servers;
        const Session& session;
        AppConfig& settings;
        ShortcutLookup shortcuts;
        /// The expiry's first day and the order's effective date come from
        /// it; none: the computer's local date.
        ServerTime serverTime;
        /// Finishes a send whose dialog went first.
        RequestJoiner& joiner;
        /// Where a send's reply is kept as the last GTC reply too (none: nowhere).
        Replies* replies;
        /// The client address the order carries.
        std::function<std::string()> localIp;
    };

    /// Side Buy, the current account (its portfolio asked for at once) with
    /// its title and stock list, the presets and the default volume from the
    /// settings, and the expiry picker from the server clock.
    GTCOrderDialog(wxWindow* parent, const Services& services, wxWindowID id = wxID_ANY,
                   const wxString& title = "GTC Order", const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = DefaultStyle);
    ~GTCOrderDialog() override;

    /// Prepares the dialog for one order: side 0 Buy or 1 Sell, the account
    /// (no PIN check), a stock the picker finds with its quote box and
    /// ladder on the regular market and its limit request, board "TN" the
    /// cash market with validity Session (else Regular), a price above 0 for
    /// the price field. Neither shows nor hides the dialog.
    void SetOrder(int side, const wxString& account, const wxString& stock, const wxString& board,
                  double price);
    /// The account picker's choice: the PIN check; a verified account (the
    /// one confirmed in the prompt) becomes the current one and the dialog's.
    void CheckAccountPin(const wxString& account);
    /// The syariah flag: the account's type is exactly "S" or "K".
    void UpdateSyariahFlag(const wxString& account);
    /// The checks, the confirmation and the send; Execute is disabled
    /// meanwhile and enabled again when nothing is sent.
    void ConfirmAndSend();
    /// Tab order: account, side, stock, price, its stepper, volume, All
    /// Limit, All Cash, board, validity, Execute, Clear, Cancel.
    void FixTabOrder();
    /// A modeless dialog frees itself once it has ended and no send is out
    /// (after the send's message when one is).
    void FreeWhenEnded() { m_FreeWhenEnded = true; }

    /// The order as the fields stand.
    GtcOrderEntry ReadEntry() const;
    const AdvancedOrderForm& GetForm() const { return m_Form; }
    bool IsSyariah() const { return m_Syariah; }
    bool IsSendOut() const { return m_SendRequest.IsBusy(); }
    bool IsLimitBusy() const { return m_Requests.IsLimitBusy(); }
    bool IsPortfolioBusy() const { return m_Requests.IsPortfolioBusy(); }

protected:
    OrderFormEditor& Editor() override { return m_Editor; }
    void OnSideChoice(wxCommandEvent& event) override;
    void OnPriceKillFocus(wxFocusEvent& event) override;
    void OnVolumeKillFocus(wxFocusEvent& event) override;
    void OnVolumeSetFocus(wxFocusEvent& event) override;
    void OnFractionKeyDown(wxKeyEvent& event) override;
    void OnFractionSpin(wxSpinEvent& event) override;
    void OnExpiryChanged(wxDateEvent& event) override;
    void OnPresetSelected(wxCommandEvent& event) override;
    void OnPresetChanged(wxSpinEvent& event) override;
    /// Cancel, Esc and the close box: Execute enabled again, the dialog ends with 16.
    void OnDismiss() override;

private:
    void OnComboSelected(TIKOProComboEvent& event);
    void OnBoardSelected(OrderBoardPanelEvent& event);
    void OnExecute(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    /// A PIN verified through the prompt: the account becomes the current
    /// one and the dialog's, with its syariah flag, title, stock list and portfolio.
    void ApplyVerifiedAccount(const std::string& account);
    /// The send's answer, on the GUI thread.
    void OnSendTimer(int status, const std::string& body);

    void LabelSelectors();
    void ApplyColours(const std::string& skin);
    void UseStockList(bool oneDay);
    void TakeAccount(const std::string& account);
    void Mirror();
    /// The server clock's time, or the computer's local wall-clock time.
    std::chrono::sys_seconds Now() const;
    void EndAndFree(int code);

    AdvancedOrderForm m_Form;
    /// The price SetOrder kept, bound to the price field's validator.
    double m_Price = 0;
    Accounts& m_Accounts;
    ReferenceData& m_Reference;
    const Servers& m_Servers;
    const Session& m_Session;
    AppConfig& m_Settings;
    ShortcutLookup m_Shortcuts;
    ServerTime m_ServerTime;
    Replies* m_Replies;
    std::function<std::string()> m_LocalIp;
    bool m_Syariah = false;
    bool m_FreeWhenEnded = false;
    OrderFormEditor m_Editor;
    // Last, so they go first: no reply reaches a dialog half destroyed.
    OrderFormRequests m_Requests;
    PolledRequest<thread_wrapper::newgtcorderthread> m_SendRequest;
    HeldOrderGate m_PinGate;
};
