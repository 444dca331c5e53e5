#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/requests/order_threads.h"
#include "orders/HeldOrderGate.h"
#include "orders/OrderFormRequests.h"
#include "orders/OrderLayoutConcerns.h"
#include "orders/core/TrailingOrderTicket.h"
#include "ui/NumberField.h"
#include "ui/PolledRequest.h"

class AccountData;
class AppConfig;
class OrderBoardPanelEvent;
class Replies;
class RequestJoiner;
class Servers;
class Session;
class TIKOProComboEvent;
class TrailingOrderLayout;
class wxFocusEvent;
class wxKeyEvent;

/// What the trailing sell and buy dialogs do alike, over their shared
/// layout: the title and stock list of the account, the stock's keys
/// (a rights code always on the cash board), the account's PIN check, the
/// volume and fraction keys, the focus notices, and Execute: the PIN for the
/// picker's account (HeldOrderGate), the checks, the confirmation, the
/// "newTrailingOrder" send on a polled request the engine's joiner finishes
/// should the dialog go first, the server's answer, the main window's order
/// and trade lists asked again, and the end with wxID_OK. The account's
/// portfolio (at the start and after a verified PIN) and the stock's
/// transaction limit (a stock given to SetOrder) are asked for the engine's
/// tables, which other windows show; the dialogs read neither.
///
/// A member of the dialog; the layout, the concerns and the settings outlive
/// it. No timer or thread of its own. GUI thread only.
class TrailingOrderController
{
public:
    /// What the dialogs work with.
    struct Services
    {
        OrderLayoutConcerns layout;
        const Servers& servers;
        const Session& session;
        /// Whose transaction-limit and portfolio tables the dialog's requests refresh.
        AccountData& accountData;
        AppConfig& settings;
        /// The server clock (the effective date, the due date); none: no main
        /// window, the effective date 0 and the due date today.
        std::function<std::chrono::sys_seconds()> serverTime;
        RequestJoiner& joiner;
        /// Where a send's reply is kept as the last trailing reply too (none: nowhere).
        Replies* replies;
        std::function<std::string()> localIp;
        /// Asks the main window to refresh its order and trade lists for an account; none: nothing.
        std::function<void(const std::string& account)> refreshLists;
        /// Shows a notice (title, message); none: a desktop notification,
        /// information icon, 5 s.
        std::function<void(const std::string& title, const std::string& message)> notify;
    };

    /// `sell` chooses the sell side's title, colour and request values.
    TrailingOrderController(TrailingOrderLayout& layout, const Services& services, bool sell);

    /// The title, the account (no PIN check), the side's colour and, for a
    /// stock, its keys on the board selected.
    void SetOrder(const wxString& account, const wxString& stock);
    void OnComboSelect(TIKOProComboEvent& event);
    void OnBoardSelect(OrderBoardPanelEvent& event);
    /// `triggerPrice` gives a buy's trigger price when the order is read.
    /// Nothing happens unless the volume, percent and fraction fields read
    /// (ValidateFields); a buy dialog has its trigger field read before.
    void OnExecute(std::function<int()> triggerPrice);
    /// The volume, percent and fraction fields read cleanly or are empty;
    /// else one of them said why.
    bool ValidateFields();
    /// Execute enabled again; the dialog ends with 16.
    void OnCancel();
    void OnVolumeKey(wxKeyEvent& event);
    void OnFractionKey(wxKeyEvent& event);
    /// "Stock is empty" without a stock; with `needsVolume`, "Volume is zero"
    /// without a volume. True when neither was told.
    bool NoticeMissing(bool needsVolume);
    /// Tells a notice through the seam.
    void Notify(const std::string& title, const std::string& message);
    /// A modeless dialog frees itself once it has ended and no send is out.
    void FreeWhenEnded() { m_FreeWhenEnded = true; }

    /// The order as the fields stand.
    TrailingOrderEntry ReadEntry(int triggerPrice) const;
    bool IsSendOut() const { return m_SendRequest.IsBusy(); }
    bool IsLimitBusy() const { return m_Requests.IsLimitBusy(); }
    bool IsPortfolioBusy() const { return m_Requests.IsPortfolioBusy(); }
    bool IsSyariah() const { return m_Syariah; }
    const std::string& GetAccount() const { return m_Account; }

private:
    std::string Title(const std::string& account) const;
    void UseAccount(const std::string& account);
    void ShowKeys();
    void ApplyVerifiedAccount(const std::string& account);
    void ConfirmAndSend(int triggerPrice);
    void OnAnswer(int status, const std::string& body);
    void EndAndFree(int code);
    std::optional<std::chrono::sys_days> ServerDay() const;

    TrailingOrderLayout& m_Layout;
    Accounts& m_Accounts;
    ReferenceData& m_Reference;
    const Servers& m_Servers;
    const Session& m_Session;
    std::locale m_Numbers;
    std::function<std::chrono::sys_seconds()> m_ServerTime;
    Replies* m_Replies;
    std::function<std::string()> m_LocalIp;
    std::function<void(const std::string&)> m_RefreshLists;
    std::function<void(const std::string&, const std::string&)> m_Notify;
    bool m_Sell;
    std::string m_Account;
    bool m_Syariah = false;
    bool m_FreeWhenEnded = false;
    std::optional<bool> m_OneDayList;
    PolledRequest<thread_wrapper::newtrailingorderthread> m_SendRequest;
    HeldOrderGate m_PinGate;
    OrderFormRequests m_Requests;
    NumberField m_VolumeField;
    NumberField m_PercentField;
    NumberField m_FractionField;
};
