#pragma once

#include <functional>
#include <string>

#include "orders/core/OrderResult.h"
#include "ui/TradingPinCheck.h"

class Accounts;
class Servers;
class Session;
class wxWindow;

/// The trading-PIN gate and the answer of the dialogs that enter orders the
/// trading server holds for later (GTC and trailing orders), so that they
/// check and tell alike:
/// - the account picker's choice checks the PIN; a PIN verified through the
///   prompt (typed, or seen verified elsewhere) applies the prompt's account;
/// - Execute checks the PIN for the picker's account only (a prompt
///   confirmed for another account sends nothing: "Different Account"), and
///   goes on to the send for an account verified already or a PIN typed for
///   it; a prompt that saw the PIN verified elsewhere applies the account and
///   sends nothing, since the user did not ask to send then;
/// - a wrong PIN says "Invalid Pin", a reply that decides nothing or a failed
///   check says why under "Error".
/// A member of the dialog (the prompts' parent). GUI thread only.
class HeldOrderGate
{
public:
    /// An account the PIN check verified; `prompted` when through the prompt.
    using OnVerified = std::function<void(const std::string& account, bool prompted)>;

    HeldOrderGate(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
                  int pollMilliseconds);

    /// The account picker's choice.
    void CheckAccount(const std::string& account, OnVerified onVerified);
    /// Execute: `onVerified` as for the picker, then `onSend` when the order may go on.
    void CheckForSend(const std::string& account, OnVerified onVerified, std::function<void()> onSend);

    /// Shows a send's answer (`status` 0 after a failed transfer) under
    /// "Message" and returns it; only code 0 of a status-200 reply is sent.
    static OrderResultMessage ShowAnswer(int status, const std::string& reply, bool syariah,
                                         wxWindow* parent);

private:
    /// Shows what stops the check; true when the account is verified.
    bool ShowOutcome(const TradingPinCheck::Result& result) const;

    wxWindow* m_Parent;
    TradingPinCheck m_Check;
};
