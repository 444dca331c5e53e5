#pragma once

#include <functional>
#include <string>

#include "ui/TradingPinCheck.h"
#include "ui/core/AccountPinPolicy.h"
#include "ui/core/AccountPinSteps.h"

class Accounts;
class Servers;
class Session;
class TIKOProComboBase;
class TIKOProComboEvent;
class wxWindow;

/// The trading-PIN gate of an account panel or dialog: a member of the
/// window, it runs the window's action for an account once that account's
/// PIN is verified, and remembers the account.
///
///     AccountPinGate m_Gate{this, servers, session, accounts, AccountPinPolicy::Default(),
///                           [this](const std::string& account) { ShowAccount(account); },
///                           [this](const std::string& account, bool) { Fetch(account); }};
///     m_Gate.SelectAccount(PickedAccount());   // Refresh, Go, a restored state
///
/// A verified account is shown and acted on at once (the engine's current
/// account stays); "" takes the first account's flag and acts on the current
/// account. Otherwise the PIN prompt asks (TradingPinCheck): OK remembers
/// and shows the prompt's account and sends its PIN; a prompt closed by
/// another window's verification keeps the account from before. A verified
/// check makes the account current and acts; a wrong PIN says "Invalid Pin"
/// under "Pin Status"; a reply that decides nothing, or a failed check, says
/// why under the policy's error caption; `afterMessage` runs after either.
/// A check that ends without acting shows the account acted on last again,
/// so the picker names the account whose rows the window shows.
/// The policy (AccountPinPolicy) holds what windows do differently.
///
/// GUI thread only; the window's going cancels a check that is out.
class AccountPinGate
{
public:
    using ShowAccount = std::function<void(const std::string& account)>;
    /// `pinTyped`: a PIN typed in this check verified the account.
    using Action = std::function<void(const std::string& account, bool pinTyped)>;

    /// `owner` is the prompt's and the messages' parent; the concerns outlive the gate.
    AccountPinGate(wxWindow* owner, const Servers& servers, const Session& session, Accounts& accounts,
                   AccountPinPolicy policy, ShowAccount showAccount, Action action,
                   std::function<void()> afterMessage = {});
    ~AccountPinGate();
    AccountPinGate(const AccountPinGate&) = delete;
    AccountPinGate& operator=(const AccountPinGate&) = delete;

    /// Makes `picker` the window's account picker: an account the customer
    /// accepts in it other than the one whose rows are shown (the one acted
    /// on last) goes to `choose` (the window's Refresh, which selects it
    /// through this gate), so the picker changes only with the rows, and once
    /// acted on it is the engine's current account; Esc and a pick of the
    /// account shown do nothing. The picker outlives the gate.
    void FollowPicker(TIKOProComboBase& picker, std::function<void(const std::string& account)> choose);

    /// Runs the action for `account` ("": none given) once its PIN is verified.
    void SelectAccount(const std::string& account);
    /// The remembered account: the last one acted on or confirmed in the prompt.
    const std::string& GetAccount() const { return m_Steps.GetAccount(); }
    /// The prompt is open or a PIN check waits for its reply.
    bool IsChecking() const { return m_Check.IsBusy(); }
    /// The PIN prompt keeps the account it asks about: the customer types
    /// the PIN of that account or cancels, and picks no other in it.
    void KeepPromptOnAccount() { m_Check.SetKeepsAccount(true); }

private:
    void OnChecked(const TradingPinCheck::Result& result);
    void Run(const AccountPinSteps::Step& step);
    void OnPicked(TIKOProComboEvent& event);

    wxWindow* m_Owner;
    Accounts& m_Accounts;
    ShowAccount m_ShowAccount;
    Action m_Action;
    std::function<void()> m_AfterMessage;
    AccountPinSteps m_Steps;
    TradingPinCheck m_Check;
    TIKOProComboBase* m_Picker = nullptr;
    std::function<void(const std::string& account)> m_Choose;
};
