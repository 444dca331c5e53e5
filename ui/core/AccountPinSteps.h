#pragma once

#include <functional>
#include <string>

#include "ui/core/AccountPinPolicy.h"

/// The decisions of an account window's PIN gate (AccountPinGate), without
/// windows: which account is remembered, when the action runs at once, when
/// the prompt is needed and what a check's end leads to. The gate carries the
/// steps out; the PIN check (TradingPinCheck) does the asking and sending.
///
/// Owner's thread only (the GUI thread in the program).
class AccountPinSteps
{
public:
    /// An account's PIN flag as the engine holds it now ("": the first account).
    using FlagOf = std::function<int(const std::string& account)>;

    /// How a check that went to the server, or was settled without it, ended.
    enum class Reply
    {
        /// The server said "true" or "false", or the prompt saw the PIN
        /// verified: the account's flag now tells which.
        Decided,
        /// A status-200 reply that says neither: its text is the server's.
        Undecided,
        /// The transfer failed or the server answered with another status.
        Failed,
    };

    struct Step
    {
        enum class Kind
        {
            Nothing,
            /// Show `account` in the window; its PIN check is out.
            Show,
            /// Show `account` and run the action for it (make it the
            /// engine's current account first with `makeCurrent`).
            Act,
            /// Ask for the PIN, `account` preset ("": none).
            Prompt,
            /// Show `text` under `caption`.
            Message,
        };
        Kind kind = Kind::Nothing;
        std::string account;
        bool makeCurrent = false;
        /// Act: a PIN typed in this check's prompt verified the account.
        bool pinTyped = false;
        std::string text;
        std::string caption;
    };

    AccountPinSteps(AccountPinPolicy policy, FlagOf flagOf);

    /// An account is selected ("": none given; then the first account's flag
    /// decides and the engine's `current` account is the one acted on).
    Step Select(const std::string& account, const std::string& current);
    /// The prompt ended with OK for `shown`: it is remembered and shown while
    /// its PIN is checked.
    Step Accepted(const std::string& shown);
    /// The check ended: `answer` is how its prompt ended, `shown` the account
    /// the prompt showed; for Failed, `status` is the HTTP status or the
    /// transfer's failure code (below 100) and `text` the transfer's error;
    /// for Undecided `text` is the server's.
    Step Ended(PinAnswer answer, Reply reply, const std::string& shown, int status, const std::string& text);

    /// The account whose action runs: the last one acted on or accepted.
    const std::string& GetAccount() const { return m_Account; }
    /// The last account acted on ("": none yet): the one whose rows the
    /// window shows, which its picker names again after a check that did not act.
    const std::string& GetActed() const { return m_Acted; }
    const AccountPinPolicy& GetPolicy() const { return m_Policy; }

private:
    /// The action for `account` once its flag passes the policy's test, else "Invalid Pin".
    Step ActIfVerified(const std::string& account) const;
    Step Message(const std::string& text) const;
    /// `step`, remembering its account as the one acted on when it acts.
    Step Acted(Step step);

    AccountPinPolicy m_Policy;
    FlagOf m_FlagOf;
    std::string m_Account;
    std::string m_Acted;
};
