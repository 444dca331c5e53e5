#include "ui/TradingPinCheck.h"

#include <utility>

#include <wx/textctrl.h>

#include "engine/accounts/Accounts.h"
#include "engine/accounts/PinRequests.h"
#include "transport/WipeSecret.h"
#include "ui/InputPinDlg.h"

namespace
{
/// What a prompt that was not needed or that saw the flag turn hands to the
/// reply path, so that both ways end in the same place.
const std::string VerifiedReply = "true";
constexpr int VerifiedStatus = 200;

/// The modes that skip the prompt for a verified account, watch the flag and store the answer.
bool SkipsWhenVerified(TradingPinCheck::Mode mode)
{
    return mode != TradingPinCheck::Mode::AlwaysAsk;
}
} // namespace

TradingPinCheck::TradingPinCheck(wxWindow* parent, const Servers& servers, const Session& session,
                                 Accounts& accounts, int pollMilliseconds)
    : m_Parent(parent), m_Servers(servers), m_Session(session), m_Accounts(accounts),
      m_Request(pollMilliseconds), m_DeferTimer([this] { OnDeferredTick(); }),
      m_PollMilliseconds(pollMilliseconds)
{
}

TradingPinCheck::~TradingPinCheck()
{
    m_DeferTimer.Stop();
    NoteOver();
}

void TradingPinCheck::Cancel()
{
    m_Request.Cancel();
    m_WaitingResult = nullptr;
    NoteOver();
    m_DeferTimer.Stop();
    m_Deferred.reset();
}

void TradingPinCheck::NoteOut(const std::string& account)
{
    NoteOver();
    m_Accounts.NotePinCheck(account, true);
    m_OutFor = account;
}

void TradingPinCheck::NoteOver()
{
    if (m_OutFor)
        m_Accounts.NotePinCheck(*std::exchange(m_OutFor, std::nullopt), false);
}

void TradingPinCheck::OnDeferredTick()
{
    if (!m_Deferred || m_Accounts.IsPinCheckOut(m_Deferred->account))
        return;
    m_DeferTimer.Stop();
    Deferred deferred = std::move(*std::exchange(m_Deferred, std::nullopt));
    if (m_Accounts.GetPinValid(deferred.account) == 1)
    {
        // As a prompt that saw the flag turn: the other window's PIN did it.
        OnReply(deferred.account, deferred.account, VerifiedStatus, VerifiedReply, deferred.mode,
                PinAnswer::Yes, deferred.onResult);
        return;
    }
    Verify(deferred.account, std::move(deferred.onResult), deferred.mode);
}

bool TradingPinCheck::Verify(const std::string& account, OnResult onResult, Mode mode)
{
    const bool waiting = m_Request.IsBusy();
    // A fresh check is never answered by another one's reply.
    if (m_Prompting || m_Deferred ||
        (waiting && (m_WhileOut == PinCheckWhileOut::Refuse || mode == Mode::AlwaysAsk ||
                     m_WaitingMode == Mode::AlwaysAsk)))
        return false;
    // Another window asked for this account's PIN and waits for the server:
    // a second prompt would flash up and close once that answer is in.
    if (SkipsWhenVerified(mode) && !waiting && m_Accounts.GetPinValid(account) != 1 &&
        m_Accounts.IsPinCheckOut(account))
    {
        m_Deferred = Deferred{account, std::move(onResult), mode};
        m_DeferTimer.Start(m_PollMilliseconds);
        return true;
    }

    std::string asked = account;
    std::string pin;
    const PinAnswer answer = SkipsWhenVerified(mode) && m_Accounts.GetPinValid(account) == 1
                                 ? PinAnswer::Skipped
                                 : Ask(asked, pin, mode);
    if (answer == PinAnswer::Ok && mode == Mode::SameAccount && asked != account)
    {
        WipeSecret(pin);
        onResult(Result{Outcome::OtherAccount, asked, 0, {}, answer});
        return true;
    }
    if (answer == PinAnswer::Ok && m_OnAccepted)
        m_OnAccepted(asked);
    if (waiting)
    {
        switch (StepWhileOut(m_WhileOut, answer))
        {
        case ReplyOutStep::TakeItsPlace:
            // Nothing more is sent: the reply out answers this check.
            Await(asked, mode, answer, std::move(onResult));
            WipeSecret(pin);
            return true;
        case ReplyOutStep::DropIt:
            Cancel();
            break;
        case ReplyOutStep::LeaveIt:
            break;
        }
    }

    switch (answer)
    {
    case PinAnswer::Ok:
        Await(asked, mode, answer, std::move(onResult));
        PinRequests::PrepareStorePin(m_Request.Prepare(), m_Servers, m_Session, asked, pin);
        NoteOut(asked);
        m_Request.Start(
            [this, asked](int status, const std::string& body)
            {
                NoteOver();
                const OnResult answered = std::exchange(m_WaitingResult, {});
                OnReply(asked, m_WaitingAccount, status, body, m_WaitingMode, m_WaitingAnswer, answered);
            });
        break;
    case PinAnswer::Skipped:
    case PinAnswer::Yes:
        OnReply(asked, asked, VerifiedStatus, VerifiedReply, mode, answer, onResult);
        break;
    case PinAnswer::Cancel:
        onResult(Result{Outcome::Cancelled, asked, 0, {}, answer});
        break;
    }
    WipeSecret(pin);
    return true;
}

PinAnswer TradingPinCheck::Ask(std::string& account, std::string& pin, Mode mode)
{
    InputPinDlg prompt(m_Parent, m_Accounts, wxID_ANY, SkipsWhenVerified(mode));
    prompt.Centre();
    prompt.SetAccount(wxString::FromUTF8(account));
    if (m_KeepsAccount && !account.empty())
        prompt.KeepAccount();
    m_Prompting = true;
    const int code = prompt.ShowPrompt();
    m_Prompting = false;
    account = prompt.m_Account.utf8_string();
    if (code == wxID_OK)
        pin = prompt.m_Pin.utf8_string();
    // The prompt's copies go with it; their text is blanked first.
    prompt.m_Pin = wxString(wxUniChar(' '), prompt.m_Pin.length());
    prompt.m_PinText->Clear();
    return code == wxID_OK ? PinAnswer::Ok : code == wxID_YES ? PinAnswer::Yes : PinAnswer::Cancel;
}

void TradingPinCheck::Await(const std::string& account, Mode mode, PinAnswer answer, OnResult onResult)
{
    m_WaitingAccount = account;
    m_WaitingMode = mode;
    m_WaitingAnswer = answer;
    m_WaitingResult = std::move(onResult);
}

void TradingPinCheck::OnReply(const std::string& checked, const std::string& account, int status,
                              const std::string& body, Mode mode, PinAnswer answer, const OnResult& onResult)
{
    Result result{Outcome::Failed, account, status, {}, answer};
    if (status != 200)
    {
        // Below 100 the worker's transfer failed and the body is its error text.
        if (status < 100)
            result.message = body;
    }
    else if (mode == Mode::AlwaysAsk)
    {
        const int verdict = Accounts::StorePinVerdict(body);
        result.outcome = verdict < 0    ? Outcome::Undecided
                         : verdict == 1 ? Outcome::Verified
                                        : Outcome::Invalid;
        if (verdict < 0)
            result.message = body;
    }
    else if (m_Accounts.ReadStorePinReply(checked, body) != 1)
    {
        // Whoever waits for it: the server decided nothing, and says why.
        result.outcome = Outcome::Undecided;
        result.message = m_Accounts.GetPinStatusText();
    }
    else
    {
        result.outcome = m_Accounts.GetPinValid(account) == 1 ? Outcome::Verified : Outcome::Invalid;
    }
    if (onResult)
        onResult(result);
}
