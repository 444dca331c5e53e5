#pragma once

#include <functional>
#include <string>

#include "ui/AccountPinGate.h"

/// An action of an account window (an order, an exercise, a withdrawal)
/// that runs only once the account's trading PIN is verified: at once when
/// it is, otherwise after the PIN prompt and its check (AccountPinGate), and
/// never when the prompt is cancelled or the PIN refused. The prompt keeps
/// the acting account: no other can be picked in it. An action runs
/// only while the verified account is still the one the window acts for
/// (`actingAccount`): a prompt answered for another account, or a window
/// that has moved on to another account meanwhile, runs nothing. A second
/// action asked for while a check is out takes the first one's place. GUI
/// thread only; the concerns outlive it.
class PinGatedAction
{
public:
    PinGatedAction(wxWindow* owner, const Servers& servers, const Session& session, Accounts& accounts,
                   AccountPinPolicy policy, std::function<std::string()> actingAccount);
    PinGatedAction(const PinGatedAction&) = delete;
    PinGatedAction& operator=(const PinGatedAction&) = delete;

    /// Runs `action` once the acting account's PIN is verified; none runs nothing.
    void Run(std::function<void()> action);
    /// The prompt is open or a PIN check waits for its reply.
    bool IsChecking() const { return m_Gate.IsChecking(); }

private:
    std::function<std::string()> m_ActingAccount;
    std::function<void()> m_Pending;
    AccountPinGate m_Gate;
};
