#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/requests/account_threads.h"
#include "ui/CallbackTimer.h"
#include "ui/PolledRequest.h"
#include "ui/core/AccountPinPolicy.h"

class Accounts;
class Servers;
class Session;
class wxWindow;

/// The one way a window makes sure an account's trading PIN is verified
/// before an account action: it skips the prompt for a verified account,
/// else asks with InputPinDlg, sends the PIN as "storePin" on a polled worker
/// and reports how it ended. The caller shows its own messages.
///
///     TradingPinCheck m_Pin{this, servers, session, accounts};
///     m_Pin.Verify(account, [this](const TradingPinCheck::Result& result) {
///         if (result.outcome == TradingPinCheck::Outcome::Verified)
///             RunTheAction(result.account);
///         else if (result.outcome != TradingPinCheck::Outcome::Cancelled)
///             ModalPrompt::ShowMessage("Invalid PIN!", "PIN Status");
///     });
///
/// A member of the window that asks (the prompt's parent). GUI thread only;
/// a check still out when it goes is cancelled and its result dropped.
class TradingPinCheck
{
public:
    enum class Outcome
    {
        /// The account's PIN is verified: it was already, it became so while
        /// the prompt was open, or the server said "true".
        Verified,
        /// The server said "false", or decided nothing about this account.
        Invalid,
        /// A status-200 reply that is neither "true" nor "false": `message`
        /// holds it (the PIN status text).
        Undecided,
        /// The transfer failed or the server answered with another status;
        /// the reply body is not read.
        Failed,
        /// The user closed the prompt: drop the action.
        Cancelled,
        /// SameAccount: the user confirmed another account in the prompt;
        /// nothing was sent. `account` is the one confirmed.
        OtherAccount,
    };

    enum class Mode
    {
        /// Skip the prompt when the account is verified; the prompt watches
        /// the flag and ends itself once another window verified it. The
        /// server's answer is stored as the account's PIN flag.
        SkipWhenVerified,
        /// Ask every time and do not watch (a check the server wants
        /// freshly, such as removing a trusted device). The answer is the
        /// caller's alone: no PIN flag and no PIN status text changes.
        AlwaysAsk,
        /// SkipWhenVerified for an action bound to the account asked about
        /// (an order already filled in for it): a prompt confirmed for
        /// another account sends nothing and ends as OtherAccount.
        SameAccount,
    };

    struct Result
    {
        Outcome outcome = Outcome::Cancelled;
        /// The account checked: the one the user confirmed in the prompt
        /// (the picker may have changed it), else the one asked about.
        std::string account;
        /// The storePin status: 200 for a reply and for a skipped or watched
        /// prompt, the worker's failure code (below 100) after a failed
        /// transfer, 0 when cancelled.
        int status = 0;
        /// Undecided: the server's text; Failed after a failed transfer: its error text.
        std::string message;
        /// How this check's prompt ended (Skipped: none was shown).
        PinAnswer answer = PinAnswer::Skipped;
    };
    using OnResult = std::function<void(const Result& result)>;
    /// Told the account confirmed with OK, before anything is sent or awaited.
    using OnAccepted = std::function<void(const std::string& account)>;

    /// `parent` is the prompt's parent; `servers`, `session` and `accounts`
    /// outlive the check. The worker is polled every `pollMilliseconds`.
    TradingPinCheck(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
                    int pollMilliseconds = 100);
    TradingPinCheck(const TradingPinCheck&) = delete;
    TradingPinCheck& operator=(const TradingPinCheck&) = delete;

    /// Checks the account's PIN ("" means the first account) and calls
    /// `onResult` once with the outcome: before returning when no request is
    /// needed (verified already, watched, cancelled), else from the poll that
    /// finds the reply. While another window's check of the same account is
    /// out, nothing is asked: the check waits for that answer (a verified
    /// account then ends it as a watched prompt does, else the prompt comes),
    /// so the customer is asked once for an account's PIN. Refused (false, nothing happens) while an earlier
    /// check is prompting, and while one waits for its reply unless the
    /// while-out rule (SetWhileOut) lets it be asked.
    bool Verify(const std::string& account, OnResult onResult, Mode mode = Mode::SkipWhenVerified);
    /// What a SkipWhenVerified check given while a reply is out does
    /// (StepWhileOut): Refuse (the first rule); KeepReplyOut: it is asked (or
    /// skipped) as usual but sends nothing, takes the waiting check's place
    /// (that one's `onResult` is dropped) and the reply out answers it for its
    /// own account (Verified when that account's flag is set once the reply
    /// is stored); Resend: once answered it drops the reply out, cancels its
    /// transfer and goes on as if none were out. A cancelled prompt leaves the
    /// waiting check as it was; AlwaysAsk checks are never replaced nor replace.
    void SetWhileOut(PinCheckWhileOut rule) { m_WhileOut = rule; }
    /// Called when a prompt ends with OK (the gate's remembered account).
    void SetOnAccepted(OnAccepted onAccepted) { m_OnAccepted = std::move(onAccepted); }
    /// With true, the prompts keep the account asked about: their picker takes no other.
    void SetKeepsAccount(bool keeps) { m_KeepsAccount = keeps; }

    ~TradingPinCheck();

    /// A check is prompting, waiting for its reply or for another window's.
    bool IsBusy() const { return m_Prompting || m_Request.IsBusy() || m_Deferred.has_value(); }
    /// Drops the result of the check whose reply is out and cancels its
    /// transfer; a check waiting for another window's reply ends unanswered.
    void Cancel();

private:
    /// Shows the prompt for `account` (then the one confirmed in it) and
    /// takes the PIN typed on OK.
    PinAnswer Ask(std::string& account, std::string& pin, Mode mode);
    /// Makes `account`'s check the one the reply out answers.
    void Await(const std::string& account, Mode mode, PinAnswer answer, OnResult onResult);
    /// The accounts concern learns that this check's storePin is out, or over.
    void NoteOut(const std::string& account);
    void NoteOver();
    /// The deferred check's poll: once no other window's check of its
    /// account is out, it is answered as a watched prompt (verified) or asked.
    void OnDeferredTick();
    /// Turns a storePin reply for `checked` into the result for `account`
    /// (the same, unless a later check took the waiting one's place), on the
    /// GUI thread; AlwaysAsk reads it without storing anything.
    void OnReply(const std::string& checked, const std::string& account, int status, const std::string& body,
                 Mode mode, PinAnswer answer, const OnResult& onResult);

    wxWindow* m_Parent;
    const Servers& m_Servers;
    const Session& m_Session;
    Accounts& m_Accounts;
    bool m_Prompting = false;
    bool m_KeepsAccount = false;
    PinCheckWhileOut m_WhileOut = PinCheckWhileOut::Refuse;
    OnAccepted m_OnAccepted;
    PolledRequest<thread_wrapper::storepinthread> m_Request;
    /// Who the reply out answers: the waiting check's account, mode, prompt's end and callback.
    std::string m_WaitingAccount;
    Mode m_WaitingMode = Mode::SkipWhenVerified;
    PinAnswer m_WaitingAnswer = PinAnswer::Ok;
    OnResult m_WaitingResult;
    /// The account whose storePin this check has out, as told to the accounts concern.
    std::optional<std::string> m_OutFor;
    /// A check that waits for another window's check of its account.
    struct Deferred
    {
        std::string account;
        OnResult onResult;
        Mode mode;
    };
    std::optional<Deferred> m_Deferred;
    CallbackTimer m_DeferTimer;
    int m_PollMilliseconds;
};
