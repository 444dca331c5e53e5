// The main window's heartbeat: idle PIN logout, session check and the
// re-login after an expired session, the server clock, exchange notices.
#include <atomic>

#include <wx/intl.h>
#include <wx/notifmsg.h>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/core/ExchangeNoticeView.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "engine/session/SessionRequests.h"
#include "login/LoginDialog2.h"
#include "settings/AppConfig.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/ModalPrompt.h"
#include "ui/core/MessageBounds.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_form_heartbeat
{
constexpr int HeartbeatTickMilliseconds = 1000;
constexpr int ReplyPollMilliseconds = 100;
/// How long the desktop shows an exchange notice.
constexpr int NoticeTimeoutSeconds = 60;

constexpr int AccountField = MainForm::AccountStatusField;
constexpr int ConnectionField = MainForm::ConnectionStatusField;
constexpr int ClockField = 4;

/// Fills a request record for a form POST of `body` to the trading server's
/// `path`, with a copy of the session's cookie lines taken here on the GUI
/// thread: the worker never reads the session.
void PrepareSessionPost(thread_wrapper::postrequest_thread& request, TIKOProClass& engine,
                        const std::string& path, const std::string& body)
{
    const ServerSettings servers = engine.GetServers().Get();
    request.m_Url = servers.SecureUrl(path);
    request.m_Cookies = engine.GetSession().GetCookies();
    request.m_Transfer = engine.GetServers().GetTransfer();
    request.m_PostFields = body;
    request.m_Code = 0;
    request.m_Response.clear();
}
} // namespace main_form_heartbeat

using namespace main_form_heartbeat;

void MainForm::SetHeartbeatTimerRunning(bool running)
{
    m_HeartbeatTimerRunning = running;
    if (running)
        m_HeartbeatTimer.StartOnce(HeartbeatTickMilliseconds);
    else
        m_HeartbeatTimer.Stop();
}

void MainForm::OnHeartbeatTimer(wxTimerEvent&)
{
    HeartbeatTick();
    // Armed again only now: a slow tick delays the next one, ticks never pile up.
    if (m_HeartbeatTimerRunning && !m_Ending)
        m_HeartbeatTimer.StartOnce(HeartbeatTickMilliseconds);
}

void MainForm::HeartbeatTick()
{
    TIKOProClass& engine = m_Host.GetEngine();
    const HeartbeatCounters::Turns turns = m_Heartbeat.Tick(m_Host.GetConfig().Get().m_LogoutAfterIdle);

    if (turns.idleLogout && m_IdleLogoutRunning == 0)
        StartIdleLogout();

    if (turns.sessionCheck)
    {
        if (m_SessionCheckRequest->GetState() == thread_wrapper::thread_request::Idle)
            StartSessionCheck();
        SetStatusLabel(AccountField, m_AccountLabelText);
    }

    if (turns.serverTime && m_ServerTimeRequest->GetState() == thread_wrapper::thread_request::Idle)
        StartServerTime();

    m_ServerClock.Advance();
    // The computer's clock is not the exchange's: nothing until the server told its time.
    SetStatusLabel(ClockField,
                   m_ServerClock.IsFromServer()
                       ? wxString::FromUTF8(m_ServerClock.Format(wxGetTranslation(" ").utf8_string()))
                       : wxString());

    // The notice is never marked as shown: while the last one is of these
    // kinds it is raised again every tick.
    if (const auto notice = ReadExchangeNotice(engine.GetExchangeNotice()))
        ShowNotice(wxGetTranslation(wxString::FromUTF8(notice->title)), wxString::FromUTF8(notice->text));
}

wxString MainForm::ExchangeTimeOfDay() const
{
    return wxString::FromUTF8(m_ServerClock.FormatTimeOfDay());
}

void MainForm::ShowNotice(const wxString& title, const wxString& message)
{
    m_NoticeNotification->SetTitle(title);
    m_NoticeNotification->SetMessage(message);
    m_NoticeNotification->Show(NoticeTimeoutSeconds);
}

void MainForm::StartIdleLogout()
{
    m_IdleLogoutRunning = 1;
    TIKOProClass& engine = m_Host.GetEngine();
    engine.ClearPinValid();
    m_IdleLogout.Prepare().SetSteps({{"logoutPin", [&engine](const std::atomic<bool>& stop)
                                      {
                                          SessionRequests::LogoutPin(engine.GetServers(), engine.GetSession(),
                                                                     &stop);
                                      }}});
    // Nothing is shown, whatever the server says.
    m_IdleLogout.Start([this](int, const std::string&) { m_IdleLogoutRunning = 0; });
}

void MainForm::StartSessionCheck()
{
    m_Heartbeat.SetSessionCheckEnabled(false);
    TIKOProClass& engine = m_Host.GetEngine();
    PrepareSessionPost(*m_SessionCheckRequest, engine, engine.GetServers().Get().m_DataURL,
                       "request=isLogin");
    m_SessionCheckRequest->Start();
    m_SessionCheckTimer.Start(ReplyPollMilliseconds);
}

void MainForm::StartServerTime()
{
    TIKOProClass& engine = m_Host.GetEngine();
    PrepareSessionPost(*m_ServerTimeRequest, engine, engine.GetServers().Get().m_DataURL, "request=idxTime");
    m_ServerTimeRequest->Start();
    m_ServerTimeTimer.Start(ReplyPollMilliseconds);
}

void MainForm::OnServerTimeTimer(wxTimerEvent&)
{
    if (!m_ServerTimeRequest->IsDone())
        return;
    m_ServerTimeTimer.Stop();
    if (m_ServerTimeRequest->m_Code == 200)
    {
        const std::string reply = m_ServerTimeRequest->m_Response;
        m_Host.GetEngine().GetSession().SetServerTime(reply);
        m_ServerClock.SetFromReply(reply);
    }
    else
        m_ServerClock.SetFromComputerClock();
    m_ServerTimeRequest->TryFinish();
}

void MainForm::OnSessionCheckTimer(wxTimerEvent&)
{
    // The reply waits for the quit prompt: on No it is handled, on Yes the
    // session ends anyway.
    if (m_QuitPromptOpen || !m_SessionCheckRequest->IsDone())
        return;
    m_SessionCheckTimer.Stop();
    TIKOProClass& engine = m_Host.GetEngine();
    // A failed transfer or another status reads as no answer at all.
    engine.ParseIsLoginReply(m_SessionCheckRequest->m_Code == 200 ? m_SessionCheckRequest->m_Response
                                                                  : std::string());
    m_SessionCheckRequest->TryFinish();

    Session& session = engine.GetSession();
    if (session.GetState() == SessionState::LoggedIn)
    {
        m_AccountLabelText = CurrentAccountLabel();
        SetStatusLabel(ConnectionField, _("Online"));
    }
    else
    {
        const std::string message = session.GetMessage();
        SetStatusLabel(ConnectionField, wxString::FromUTF8(message));
        if (message.find("Session") != std::string::npos && message.find("expired") != std::string::npos)
        {
            // The check stays off until the user is back in, or gone.
            EndExpiredSession();
            return;
        }
    }
    m_Heartbeat.SetSessionCheckEnabled(true);
}

void MainForm::EndExpiredSession()
{
    m_Heartbeat.SetSessionCheckEnabled(false);
    TIKOProClass& engine = m_Host.GetEngine();
    engine.ClearPinValid();
    // The server has ended the session already; these only tell it this
    // side agrees, so their replies do not matter. On the worker: a server
    // that does not answer must not freeze the window.
    m_ExpiredSession.Prepare().SetSteps(
        {{"logoutPin",
          [&engine](const std::atomic<bool>& stop)
          {
              SessionRequests::LogoutPin(engine.GetServers(), engine.GetSession(), &stop);
          }},
         {"logout", [&engine](const std::atomic<bool>& stop)
          {
              SessionRequests::Logout(engine.GetServers(), engine.GetSession(), LogoutBound, &stop);
          }}});
    m_ExpiredSession.Start([this](int, const std::string&) { ReloginAfterExpiry(); });
}

void MainForm::ReloginAfterExpiry()
{
    if (m_Ending || m_Relogging)
        return;
    if (m_QuitPromptOpen)
    {
        // The login comes back once the user has stayed; on Yes the window
        // is on its way out and this does nothing.
        m_ReloginAfterPrompt = true;
        return;
    }
    TIKOProClass& engine = m_Host.GetEngine();
    // Joined before the dialog opens: the new login starts a new engine thread.
    engine.StopThread();
    // The ended session's time runs no more.
    m_ServerClock.SetFromComputerClock();
    SetStatusLabel(ClockField, wxString());

    LoginDialog2* dialog = m_Host.GetLoginDialog();
    int code = wxID_CANCEL;
    if (dialog)
    {
        dialog->PrepareRelogin();
        // The session check is off and its timer stopped, so nothing opens
        // this dialog a second time while it is shown; its login runs the
        // loading and the engine thread again, never a second main window.
        m_Relogging = true;
        code = ModalPrompt::ShowModal(*dialog);
        m_Relogging = false;
    }
    // The program ends meanwhile (the desktop session ends): nothing to ask.
    if (m_Ending)
        return;
    if (code != wxID_OK)
    {
        QuitApplication();
        return;
    }
    if (dialog->LoginSucceeded())
        engine.ResubscribeAll();
    // The login chose its start account again, and loaded the accounts
    // again: its list, or why none came.
    ShowCurrentAccount();
    FollowAccountList();
    if (!engine.GetAccounts().GetListFailure().empty())
        TellAccountListFailure();
    // The open account windows show what the ended session fetched, which
    // may be the broker's no more: each fetches its account again.
    if (dialog->LoginSucceeded())
    {
        for (size_t index = 0; index < m_Notebook->GetPageCount(); ++index)
        {
            if (IFMWorkspacePanel* page = GetWorkspacePage(index))
                page->FetchAccountWindowsAgain();
        }
    }
    m_Heartbeat.SetSessionCheckEnabled(true);
    // The new session's time at once, not at the clock's next turn.
    if (m_ServerTimeRequest->GetState() == thread_wrapper::thread_request::Idle)
        StartServerTime();
}

void MainForm::SetStatusLabel(int field, const wxString& text)
{
    // A field is one line, and some callers show what a server said.
    m_StatusTexts.at(field) = BoundedMessage(text, kStatusLineBounds);
    if (m_StatusBar && m_StatusBar->GetFieldsCount() > field && m_StatusLabels.at(field))
    {
        m_StatusLabels[field]->SetLabel(m_StatusTexts[field]);
        // A name cut to its field's width is there whole.
        if (field == AccountField)
            m_StatusLabels[field]->SetToolTip(m_StatusTexts[field]);
    }
    // A longer account name widens its field at once.
    if (field == AccountField)
        MoveStatusLabels();
}

void MainForm::ShowCurrentAccount()
{
    m_AccountLabelText = CurrentAccountLabel();
    SetStatusLabel(AccountField, m_AccountLabelText);
}

wxString MainForm::CurrentAccountLabel() const
{
    const Accounts& accounts = m_Host.GetEngine().GetAccounts();
    const wxString account = wxString::FromUTF8(accounts.GetCurrentAccount());
    const wxString display = wxString::FromUTF8(accounts.GetCurrentAccountDisplay());
    // The broker's display text begins with the account's id already; an
    // account whose text is not known yet shows its id alone.
    if (display.empty() || (!account.empty() && display.StartsWith(account)))
        return display.empty() ? account : display;
    return account + " - " + display;
}
