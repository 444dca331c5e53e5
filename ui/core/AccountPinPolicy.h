#pragma once

#include <string>

/// How a trading-PIN prompt ended, or that none was needed.
enum class PinAnswer
{
    /// The account was verified already: nothing was asked.
    Skipped,
    /// OK: the PIN typed goes to the server for the account in the prompt.
    Ok,
    /// The prompt saw the account's PIN verified by another window and closed itself.
    Yes,
    /// The prompt was closed or cancelled.
    Cancel,
};

/// What a PIN check asked while an earlier one still waits for its reply does.
enum class PinCheckWhileOut
{
    /// It is refused: nothing is asked (a check the server must answer freshly).
    Refuse,
    /// It is asked but sends nothing: the reply out answers it, for its own account.
    KeepReplyOut,
    /// It is asked; once it is answered (not cancelled) the reply out is
    /// dropped, its transfer cancelled, and the new PIN is sent.
    Resend,
};

/// What becomes of the reply out when a check asked while it is out has been answered.
enum class ReplyOutStep
{
    /// The earlier check goes on for its own caller (the new one was cancelled).
    LeaveIt,
    /// The reply out answers the new check in the earlier one's place.
    TakeItsPlace,
    /// The reply out is dropped; the new check goes on as if none were out.
    DropIt,
};

/// The step for a check answered with `answer` while a reply is out under `rule`
/// (a Refuse rule never gets this far: LeaveIt).
ReplyOutStep StepWhileOut(PinCheckWhileOut rule, PinAnswer answer);

/// How one account window's PIN gate (AccountPinGate) differs from the
/// others', as data: a window picks its preset.
struct AccountPinPolicy
{
    enum class FlagTest
    {
        /// Verified when the account's PIN flag is 1.
        IsOne,
        /// Verified when the flag is anything but 0.
        NotZero,
    };
    enum class OnCancel
    {
        /// A cancelled prompt changes nothing.
        Nothing,
        /// A cancelled prompt checks the remembered account again, as after a
        /// prompt that saw a PIN verified elsewhere.
        RecheckRemembered,
    };

    enum class OnVerifiedElsewhere
    {
        /// A prompt closed by another window's verification keeps the
        /// remembered account (a window that had none takes the prompt's).
        KeepRemembered,
        /// It takes the prompt's account, the one that was verified.
        TakePrompts,
    };

    FlagTest flagTest = FlagTest::IsOne;
    OnCancel onCancel = OnCancel::Nothing;
    OnVerifiedElsewhere onVerifiedElsewhere = OnVerifiedElsewhere::KeepRemembered;
    /// OK pressed while an earlier check still waits for its reply.
    PinCheckWhileOut whileOut = PinCheckWhileOut::Resend;
    /// The caption over a reply that decided nothing or a failed check.
    std::string errorCaption = "Error";
    /// How often the PIN check's worker is polled.
    int pollMilliseconds = 100;

    /// Whether a PIN flag counts as verified under this policy.
    bool IsVerified(int pinValid) const;

    /// The trade list, trade history, withdrawal list and combined portfolio.
    static AccountPinPolicy Default();
    /// The order list: OK while a check is out sends nothing; the reply out decides.
    static AccountPinPolicy OrderList();
    /// The profit-and-loss panel: any flag but 0 counts, errors under "Pin Status".
    static AccountPinPolicy ProfitAndLoss();
    /// The portfolio: a cancelled prompt checks the remembered account again.
    static AccountPinPolicy Portfolio();
    /// The cash withdrawal dialog: polled every 50 ms.
    static AccountPinPolicy CashWithdraw();
    /// The rights request list: a prompt closed by another window's
    /// verification takes the prompt's account.
    static AccountPinPolicy Rights();
    /// The e-IPO panel: a prompt closed by another window's verification
    /// takes the prompt's account.
    static AccountPinPolicy EIPO();
    /// The bond panel: a prompt closed by another window's verification
    /// takes the prompt's account.
    static AccountPinPolicy Obligasi();
    /// The fund panel: asks as the bond panel does.
    static AccountPinPolicy Reksadana();
};
