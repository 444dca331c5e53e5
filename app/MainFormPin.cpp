// The main window's account commands behind the trading PIN, the
// market-order agreement and the PIN logout.
#include <atomic>
#include <memory>

#include <wx/intl.h>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/core/AdvancedOrderAgreement.h"
#include "app/core/PinCommands.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "engine/session/SessionRequests.h"
#include "tables/DataTable.h"
#include "ui/InputPinDlg.h"
#include "ui/ModalPrompt.h"

namespace main_form_pin
{
constexpr int PinPollMilliseconds = 100;
/// The folder of the users' market-order agreements.
constexpr const char* AgreementFolder = "advorder";

bool PinCheckDone(const thread_wrapper::thread_request& request)
{
    const int state = request.GetState();
    return state == thread_wrapper::thread_request::Done || state == thread_wrapper::thread_request::DoneAlt;
}
} // namespace main_form_pin

using namespace main_form_pin;

void MainForm::SetPinCommandAction(int code, PinCommandAction action)
{
    m_PinCommandActions[code] = std::move(action);
}

void MainForm::CompletePinCheck(const std::string& account)
{
    thread_wrapper::storepinthread& check = *m_StorePinRequest;
    if (check.GetState() != thread_wrapper::thread_request::Idle)
        return;
    // Only this thread moves the record out of idle, so its fields are ours
    // until the state says done.
    check.m_AccountId = account;
    check.m_Response = "true";
    check.m_Code = 200;
    int idle = thread_wrapper::thread_request::Idle;
    check.m_State.compare_exchange_strong(idle, thread_wrapper::thread_request::Done);
}

void MainForm::RunPinCommand(int code)
{
    TIKOProClass& engine = m_Host.GetEngine();
    if (engine.GetAccounts().GetAccountTable().GetRowCount() == 0)
        return;
    const std::string account = engine.GetAccounts().GetCurrentAccount();

    if (engine.GetPinValid(account) == 1)
    {
        m_PinAccount = account;
        m_PinCommand = code;
        // A check still out is left alone: its end runs the pending command.
        CompletePinCheck(account);
        m_PinCommandTimer.Start(PinPollMilliseconds);
        return;
    }

    std::string chosen;
    std::string pin;
    const int answer = AskForPin(account, chosen, pin);
    if (answer == wxID_OK)
    {
        m_PinAccount = chosen;
        m_PinCommand = code;
        thread_wrapper::storepinthread& check = *m_StorePinRequest;
        // A check still out sends nothing: the pending command is replaced
        // and runs when that check ends, if its account is verified by then.
        if (check.GetState() == thread_wrapper::thread_request::Idle)
        {
            const ServerSettings servers = engine.GetServers().Get();
            check.m_Url = servers.SecureUrl(servers.m_StatusURL);
            // Copied here, on the GUI thread: the worker never reads the session.
            check.m_Cookies = engine.GetSession().GetCookies();
            check.m_Transfer = engine.GetServers().GetTransfer();
            check.m_Code = 0;
            check.m_Response.clear();
            check.SetPin(chosen, pin);
            check.Start();
            m_PinCommandTimer.Start(PinPollMilliseconds);
        }
    }
    else if (answer == wxID_YES)
    {
        m_PinAccount = chosen;
        m_PinCommand = code;
        CompletePinCheck(chosen);
        m_PinCommandTimer.Start(PinPollMilliseconds);
    }
    // The PIN lived in the dialog, here and in the request's body, which its run wipes.
    std::fill(pin.begin(), pin.end(), '\0');
}

void MainForm::OnPinCommandTimer(wxTimerEvent&)
{
    thread_wrapper::storepinthread& check = *m_StorePinRequest;
    if (!PinCheckDone(check))
        return;
    m_PinCommandTimer.Stop();
    const int command = m_PinCommand;
    const std::string account = m_PinAccount;
    const int status = check.m_Code;
    const std::string checkedAccount = check.m_AccountId;
    const std::string reply = check.m_Response;
    // Finished before anything is shown: a message box's loop may poll again.
    check.TryFinish();
    m_PinCommand = 0;

    if (status != 200)
        return;
    TIKOProClass& engine = m_Host.GetEngine();
    engine.ParseStorePinReply(checkedAccount, reply);
    if (engine.GetPinValid(account) != 1)
    {
        ModalPrompt::ShowMessage(_("Invalid PIN!"), _("PIN Status"), wxOK | wxCENTRE, this);
        return;
    }
    engine.SetCurrentAccount(account);
    m_AccountLabelText = CurrentAccountLabel();
    SetStatusLabel(0, m_AccountLabelText);
    RunPinCommandAction(command, account);
}

void MainForm::RunPinCommandAction(int code, const std::string& account)
{
    const PinCommand* command = FindPinCommand(code);
    const auto action = m_PinCommandActions.find(code);
    if (!command || action == m_PinCommandActions.end() || !action->second)
        return;
    if (command->needsAgreement)
    {
        Session& session = m_Host.GetEngine().GetSession();
        if (!session.GetAdvancedOrderAgreed())
            session.SetAdvancedOrderAgreed(CheckAdvancedOrderAgreement());
        if (!session.GetAdvancedOrderAgreed())
            return;
    }
    action->second(account);
}

bool MainForm::CheckAdvancedOrderAgreement()
{
    const std::filesystem::path file =
        AdvancedOrderAgreement::File(AgreementFolder, m_Host.GetEngine().GetSession().GetUserId());
    // Anything but the agreement (a file half written when the program died,
    // one that cannot be read) asks again: it must never lock the user out of
    // the order windows without a word.
    if (AdvancedOrderAgreement::Read(file) == AdvancedOrderAgreement::Found::Agreed)
        return true;
    if (!m_AgreementPrompt || !m_AgreementPrompt(*this))
        return false;
    // Accepted is accepted: a file that cannot be written only means the
    // question comes again in a later session.
    AdvancedOrderAgreement::Write(file);
    return true;
}

void MainForm::OnLogoutPin(wxCommandEvent&)
{
    TIKOProClass& engine = m_Host.GetEngine();
    engine.ClearPinValid();
    auto loggedOut = std::make_shared<std::atomic<bool>>(false);
    m_PinLogout.Prepare().SetSteps(
        {{"logoutPin", [&engine, loggedOut](const std::atomic<bool>& stop)
          {
              loggedOut->store(SessionRequests::LogoutPin(engine.GetServers(), engine.GetSession(), &stop));
          }}});
    m_PinLogout.Start(
        [this, loggedOut](int, const std::string&)
        {
            ModalPrompt::ShowMessage(loggedOut->load() ? _("Trading PIN Logout successful")
                                                       : _("Trading PIN Logout Failed!!"),
                                     _("Logout PIN"), wxOK | wxCENTRE, this);
        });
}

int MainForm::AskForPin(const std::string& account, std::string& chosenAccount, std::string& pin)
{
    InputPinDlg prompt(this, m_Host.GetEngine().GetAccounts(), wxID_ANY, true);
    prompt.CentreOnParent(wxBOTH);
    prompt.SetAccount(wxString::FromUTF8(account));
    const int answer = prompt.ShowPrompt();
    chosenAccount = prompt.m_Account.utf8_string();
    if (answer == wxID_OK)
        pin = prompt.m_Pin.utf8_string();
    // The prompt's copy goes with it; the text is blanked first.
    prompt.m_Pin = wxString(wxUniChar(' '), prompt.m_Pin.length());
    return answer;
}
