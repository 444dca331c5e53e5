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
} // namespace

TradingPinCheck::TradingPinCheck(wxWindow* parent, const Servers& servers, const Session& session,
                                 Accounts& accounts, int pollMilliseconds)
    : m_Parent(parent), m_Servers(servers), m_Session(session), m_Accounts(accounts),
      m_Request(pollMilliseconds)
{
}

bool TradingPinCheck::Verify(const std::string& account, OnResult onResult, Mode mode)
{
    if (IsBusy())
        return false;
    if (mode == Mode::SkipWhenVerified && m_Accounts.GetPinValid(account) == 1)
    {
        OnReply(account, VerifiedStatus, VerifiedReply, onResult);
        return true;
    }

    std::string asked;
    std::string pin;
    int code = wxID_CANCEL;
    {
        InputPinDlg prompt(m_Parent, m_Accounts, wxID_ANY, mode == Mode::SkipWhenVerified);
        prompt.Centre();
        prompt.SetAccount(wxString::FromUTF8(account));
        m_Prompting = true;
        code = prompt.ShowPrompt();
        m_Prompting = false;
        asked = prompt.m_Account.utf8_string();
        if (code == wxID_OK)
            pin = prompt.m_Pin.utf8_string();
        prompt.m_PinText->Clear();
    }

    switch (code)
    {
    case wxID_OK:
        PinRequests::PrepareStorePin(m_Request.Prepare(), m_Servers, m_Session, asked, pin);
        WipeSecret(pin);
        m_Request.Start([this, asked, onResult = std::move(onResult)](int status, const std::string& body)
                        { OnReply(asked, status, body, onResult); });
        return true;
    case wxID_YES:
        OnReply(asked, VerifiedStatus, VerifiedReply, onResult);
        return true;
    default:
        onResult(Result{Outcome::Cancelled, asked, 0, {}});
        return true;
    }
}

void TradingPinCheck::OnReply(const std::string& account, int status, const std::string& body,
                              const OnResult& onResult)
{
    Result result{Outcome::Failed, account, status, {}};
    if (status != 200)
    {
        // Below 100 the worker's transfer failed and the body is its error text.
        if (status < 100)
            result.message = body;
    }
    else if (m_Accounts.ReadStorePinReply(account, body) != 1)
    {
        result.outcome = Outcome::Undecided;
        result.message = m_Accounts.GetPinStatusText();
    }
    else
    {
        result.outcome = m_Accounts.GetPinValid(account) == 1 ? Outcome::Verified : Outcome::Invalid;
    }
    onResult(result);
}
