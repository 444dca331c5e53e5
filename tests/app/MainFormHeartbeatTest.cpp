// The main window's heartbeat against the simulated broker, logged in through
// the application's kept login dialog: session checks, the server clock,
// exchange notices, the idle and the menu's PIN logout, an expired session
// and the login after it (the open account windows fetched again), and the
// account commands behind the PIN.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/core/AfterLoginSteps.h"
#include "app/core/PinCommands.h"
#include "app/core/StartAccount.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/market/MarketData.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "engine/session/SessionState.h"
#include "login/LoginDialog2.h"
#include "login/LoginDialogHost.h"
#include "login/MFADialog.h"
#include "login/core/MFAFlow.h"
#include "orders/AdvancedOrderUserAgreementDlg.h"
#include "panels/account/WDList.h"
#include "products/eipo/EIPO.h"
#include "settings/AppConfig.h"
#include "stream/ExchangeNoticeRecord.h"
#include "stream/StreamRecordType.h"
#include "tables/DataTable.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/PinPromptAnswer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SentSubscriptions.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/BaseMenuPanel.h"
#include "ui/CustomButton.h"
#include "ui/InputPinDlg.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/PanelFactories.h"
#include "workspace/core/PanelKinds.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace main_form_heartbeat_test
{
/// The main window with the notices recorded instead of shown (no
/// notification service under Xvfb) and its handlers in reach.
class Form : public MainForm
{
public:
    using MainForm::MainForm;
    using MainForm::OnLogoutPin;

    /// Clicks a tool of the main toolbar through the display, as the customer does.
    void ClickMainTool(int toolId)
    {
        // The toolbar reports the rectangle in its own coordinates, so the centre has to go
        // through ClientToScreen before the simulated pointer can use it.
        const wxRect rect = m_MainToolBar->GetToolRect(toolId);
        wxUIActionSimulator mouse;
        mouse.MouseMove(
            m_MainToolBar->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        // The move is handled before the button goes down, so the toolbar already has the pointer
        // over the tool when the click arrives. The click itself is left for the caller to pump.
        PumpEvents();
        mouse.MouseClick();
    }

    /// One poll of the PIN check, as timer 1022 runs it.
    void PollPinCheck()
    {
        // Calling the handler directly puts the poll at this exact point of a test, instead of
        // whenever the timer next fires.
        wxTimerEvent poll(m_PinCommandTimer);
        OnPinCommandTimer(poll);
    }

    /// One poll of the session check, as timer 1029 runs it.
    void PollSessionCheck()
    {
        // Lets a test offer a waiting reply to the window at a chosen moment, such as while the
        // quit prompt is open.
        wxTimerEvent poll(m_SessionCheckTimer);
        OnSessionCheckTimer(poll);
    }

    void ShowNotice(const wxString& title, const wxString& message) override
    {
        // Title and text are joined with " | " so that one string comparison covers both and
        // ElementsAre can also check the order.
        m_Notices.push_back((title + " | " + message).utf8_string());
    }

    void Tick(int ticks = 1)
    {
        // No events are pumped between the ticks, so a reply to a request sent by one of them
        // waits until the test pumps. Tick(11) right after a login therefore ends with the session
        // check sent and still unanswered.
        for (int tick = 0; tick < ticks; ++tick)
            HeartbeatTick();
    }

    // Reads the text of a status bar field: the tests use 0 for the account, 1 for the connection
    // and 4 for the server clock.
    std::string Label(int field) const { return GetStatusLabel(field)->GetLabel().utf8_string(); }

    std::vector<std::string> m_Notices;
};

/// The kept login dialog with its fields in reach.
class KeptLoginDialog : public LoginDialog2
{
public:
    using LoginDialog2::LoginDialog2;
    using LoginDialog3UI::m_LoginButton;
    using LoginDialog3UI::m_PasswordText;
    using LoginDialog3UI::m_UserText;

    /// Fills the fields and clicks "Login".
    void LogIn(const std::string& user, const std::string& password)
    {
        // After an expired session the user field is disabled and the login goes on with the name
        // already there, so the name is written just when the customer could type it.
        if (m_UserText->IsEnabled())
            m_UserText->ChangeValue(wxString::FromUTF8(user));
        // ChangeValue, unlike SetValue, sends no text event.
        m_PasswordText->ChangeValue(wxString::FromUTF8(password));
        // The click is processed inside this call, so no pointer or visible button is needed. The
        // login it starts goes on afterwards, and callers pump until the dialog hides.
        wxCommandEvent click(wxEVT_BUTTON, m_LoginButton->GetId());
        click.SetEventObject(m_LoginButton);
        m_LoginButton->GetEventHandler()->ProcessEvent(click);
    }
};

/// The application as the login dialog and the main window see it: the
/// real loading after a login, the engine thread, one main window.
class Host : public LoginDialogHost, public MainFormHost
{
public:
    // The login dialog and the main window share this one configuration and one engine, so a
    // setting changed by a test through m_Config is seen by both.
    AppConfig& GetConfig() override { return m_Config; }
    // Changed settings stay in m_Config for the length of the test; nothing goes to disk.
    void WriteConfig() override {}
    Servers& GetServers() override { return m_Engine.GetServers(); }
    Session& GetSession() override { return m_Engine.GetSession(); }
    const Display& GetDisplay() override { return m_Engine.GetDisplay(); }
    bool ShowConnectionSettings(wxWindow*) override { return false; }
    std::vector<WorkStep> LoadingSteps() override { return AfterLoginSteps(m_Engine, m_Config.Get()); }
    void InitAfterLogin() override
    {
        // Runs for a re-login too, unlike CreateMainForm: after an expired session the tests
        // expect m_Logins at 2 while m_MainForms is still 1.
        ++m_Logins;
        const StartAccount start = ChooseStartAccount(m_Engine.GetAccounts().GetAccountTable());
        // With no account to start on, the engine's current account is left as it was.
        if (!start.m_Account.empty())
            m_Engine.SetCurrentAccount(start.m_Account);
        m_Engine.StartThread();
    }
    void CreateMainForm() override
    {
        ++m_MainForms;
        // wxWidgets deletes the window after Destroy, so this pointer does not own it;
        // OnMainFormDestroyed sets it back to null.
        m_Form = new Form(*this, nullptr, wxID_ANY, wxPoint(30, 30), wxSize(900, 500));
        // The tests tick the heartbeat themselves.
        m_Form->SetHeartbeatTimerRunning(false);
        m_Form->Show();
    }

    void SetGridFont(const wxFont&) override {}
    TIKOProClass& GetEngine() override { return m_Engine; }
    bool IsSyariahUser() const override { return false; }
    const std::map<int, wxAnimation>& GetTickerAnimations() const override { return m_Animations; }
    // The main window gets the very dialog that did the first login. The expiry tests compare
    // addresses to make sure no second one is built.
    LoginDialog2* GetLoginDialog() override { return m_Dialog; }
    void OnMainFormDestroyed() override
    {
        // Cleared here so that the fixture's destructor does not touch a window that has already
        // gone, for instance after a test that quits the application.
        m_Form = nullptr;
        m_Engine.StopThread();
    }

    AppConfig m_Config;
    TIKOProClass m_Engine;
    // Stays empty, but has to be a member because GetTickerAnimations returns a reference to it.
    std::map<int, wxAnimation> m_Animations;
    // Made by the fixture's constructor and destroyed by its destructor; between the two it is
    // kept and shown again for a re-login.
    KeptLoginDialog* m_Dialog = nullptr;
    Form* m_Form = nullptr;
    int m_Logins = 0;
    int m_MainForms = 0;
};

// Gives each test a logged-out application pointed at the simulated broker m_Sim. A test calls
// LogIn first, which leaves the main window open with its heartbeat stopped, and then moves time
// on with Tick and handles replies with PumpUntil.
class MainFormHeartbeatTest : public SimBrokerTest
{
protected:
    MainFormHeartbeatTest()
    {
        // The simulator's ports and CA file are known only at run time. They go into the settings
        // before the dialog is built and before the first request.
        m_Host.m_Config.Update(
            [this](AppConfig::Values& values)
            {
                values.m_Server = "127.0.0.1";
                values.m_SecurePort = std::to_string(m_Sim.HttpsPort());
                values.m_CaBundle = m_Sim.CaFile();
                values.m_StreamServer = "127.0.0.1";
                values.m_StreamPort = std::to_string(m_Sim.StreamPort());
            });
        m_Host.m_Dialog = new KeptLoginDialog(m_Host, nullptr, wxID_ANY);
    }

    // Takes things down in order: the main window, then the dialog it was given, then the engine
    // thread. The members are destroyed after this body, so the host, the engine and the message
    // capture are still there while the windows close.
    ~MainFormHeartbeatTest() override
    {
        // Null when no login built a window, or when the test already closed it.
        if (m_Host.m_Form)
        {
            m_Host.m_Form->Destroy();
            // Destroy on a top-level window only queues the deletion; pumping lets it happen while
            // the host is still alive to be told.
            PumpEvents();
        }
        m_Host.m_Dialog->Destroy();
        PumpEvents();
        // Also covers a test that started the thread but has no main window left whose end would
        // stop it. After an ordinary test this is a second stop.
        m_Host.m_Engine.StopThread();
    }

    /// The first login, as the program's start does it: the dialog builds the main window.
    Form& LogIn(const std::string& user, const std::string& password)
    {
        KeptLoginDialog& dialog = *m_Host.m_Dialog;
        dialog.Show();
        PumpEvents();
        dialog.LogIn(user, password);
        // The dialog hides when the login and the loading steps behind it are over, which is real
        // work against the simulator and so gets a full minute.
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsShown(); }, std::chrono::seconds(60)));
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
        // These checks are EXPECTs because the ASSERT macros need a function that returns void.
        EXPECT_NE(m_Host.m_Form, nullptr);
        return *m_Host.m_Form;
    }

    // Requests named `name` that the simulator has received since the test began. Logins in
    // between do not reset the number, so tests compare it with an earlier count.
    int Count(const std::string& name) const
    {
        // Kept in a local so that begin and end belong to the same snapshot of the requests.
        const std::vector<SimRequest> received = m_Sim.Received();
        return static_cast<int>(std::count_if(received.begin(), received.end(),
                                              [&](const SimRequest& r) { return r.name == name; }));
    }

    /// Ticks until a tick sends `name` ("isLogin" or "idxTime"); the number
    /// of ticks it took (-1: none within `most`), once its reply is handled.
    int TicksUntilSent(Form& form, const std::string& name, int most)
    {
        // Tells whether the named request is still waiting for its reply. Every name other than
        // "isLogin" reads the server time's flag, so other requests cannot be asked about here.
        const auto out = [&]
        {
            return name == "isLogin" ? form.IsSessionCheckOut() : form.IsServerTimeOut();
        };
        // An earlier request still out would make the first tick look like the one that sent, so
        // it has to finish first.
        EXPECT_TRUE(PumpUntil([&] { return !out(); }));
        const int before = Count(name);
        for (int tick = 1; tick <= most; ++tick)
        {
            // The flag is read straight after the tick, before events are pumped. That way a quick
            // reply cannot clear it and hide the sending tick.
            form.Tick();
            if (out())
            {
                EXPECT_TRUE(PumpUntil([&] { return !out(); }));
                // One tick sends exactly one request, and none slipped out on the ticks before it.
                EXPECT_EQ(Count(name), before + 1);
                // Counted from 1, so a caller can add the results to a running total: 2, then 9
                // more, gives tick 11.
                return tick;
            }
        }
        return -1;
    }

    /// Stream login records (type 53) received.
    int StreamLogins() const
    {
        // Adds up over all connections of the test: 1 after the first login, 2 once a re-login's
        // new stream has logged in.
        int logins = 0;
        for (const SimStreamFrame& frame : m_Sim.StreamReceived())
            logins += frame.Type == 53;
        return logins;
    }

    // Declared before the host, so the temporary folder is in place before the configuration and
    // the engine are built and outlives them. Relative paths such as "advorder/demo01cache.log"
    // land in it.
    TempWorkDir m_Dir;
    Host m_Host;
    // Answers dialogs through OnDialog and message boxes through QueueAnswer, and keeps the shown
    // texts in Messages, so no test waits for a person.
    MessageBoxCapture m_Capture;
};

// `now` is the running tick number since the login. It shows the two schedules side by side:
// session checks on ticks 11 and 22, server time on ticks 2, 33 and 64.
TEST_F(MainFormHeartbeatTest, TheClockAndTheSessionCheckKeepTheirCadence)
{
    Form& form = LogIn("demo01", "Tickora#01");
    const Accounts& accounts = m_Host.m_Engine.GetAccounts();
    // The broker's display text begins with the account's id: shown once.
    const std::string account = accounts.GetCurrentAccountDisplay();
    // The status bar shows the display text alone; this precondition is what makes the account's
    // id appear there exactly once.
    ASSERT_TRUE(account.starts_with(accounts.GetCurrentAccount()));
    ASSERT_FALSE(accounts.GetCurrentAccount().empty());

    // The login's account is named from the window's start.
    EXPECT_EQ(form.Label(0), account);
    // idxTime on tick 2, isLogin on tick 11; the check's reply says "Online"
    // and names the account, which the next check's turn shows again.
    int now = TicksUntilSent(form, "idxTime", 5);
    EXPECT_EQ(now, 2);
    // The simulator's own time, a date, a space and a time with three digits of milliseconds; the
    // value varies, so only the shape is checked.
    EXPECT_THAT(m_Host.m_Engine.GetSession().GetServerTime(), ::testing::MatchesRegex(R"(.* .*\.[0-9]{3})"));
    EXPECT_EQ(form.Label(1), "Online") << "as the window starts";
    now += TicksUntilSent(form, "isLogin", 15);
    // Nine ticks after the time request of tick 2.
    EXPECT_EQ(now, 11);
    EXPECT_EQ(form.Label(1), "Online");
    EXPECT_EQ(form.GetAccountLabelText(), account);
    EXPECT_EQ(form.Label(0), account);
    now += TicksUntilSent(form, "isLogin", 15);
    EXPECT_EQ(now, 22) << "eleven ticks after the handled reply";
    EXPECT_EQ(form.Label(0), account);
    now += TicksUntilSent(form, "idxTime", 40);
    // 22 + 11 = 33, which is 31 ticks after the first time request on tick 2.
    EXPECT_EQ(now, 33);

    // A scripted reply sets the clock, which then runs a second per tick.
    m_Sim.NextReply("idxTime", 200, "2024-03-05 09:15:02.123");
    now += TicksUntilSent(form, "idxTime", 40);
    // 33 + 31 = 64: the same distance again.
    EXPECT_EQ(now, 64);
    ASSERT_TRUE(
        PumpUntil([&] { return m_Host.m_Engine.GetSession().GetServerTime() == "2024-03-05 09:15:02.123"; }));
    // The reply said 09:15:02.123, so the first tick after it shows 09:15:03 and the next
    // 09:15:04; the milliseconds are not shown.
    form.Tick();
    EXPECT_EQ(form.Label(4), "05 Mar 2024 09:15:03");
    form.Tick();
    EXPECT_EQ(form.Label(4), "05 Mar 2024 09:15:04");
    // A time the server does not give is shown as nothing, never the computer's.
    m_Sim.NextReply("idxTime", 503, "busy");
    // Which tick asks does not matter here, just that one of the next 40 does, since the distance
    // between time requests is 31.
    EXPECT_GT(TicksUntilSent(form, "idxTime", 40), 0);
    form.Tick();
    EXPECT_EQ(form.Label(4), "");

    // A failed check says so and checks again later.
    ASSERT_TRUE(PumpUntil([&] { return !form.IsSessionCheckOut(); }));
    // Scripted once no check is out, so that the 503 goes to the check the next ticks send and not
    // to one already on its way.
    m_Sim.NextReply("isLogin", 503, "busy");
    EXPECT_GT(TicksUntilSent(form, "isLogin", 15), 0);
    // Back at 1 when the failed reply has been handled: the failure does not switch the checking
    // off.
    ASSERT_TRUE(PumpUntil([&] { return form.GetSessionCheckEnabled() == 1; }));
    EXPECT_EQ(form.Label(1), "Please Check Your Network / Internet Connection");
}

/// A computer whose zone is twelve hours from Jakarta's, for as long as it lives.
class FarFromJakarta
{
public:
    // Members are built before this body runs, so TZ already holds the new zone when tzset reads
    // it.
    FarFromJakarta() { tzset(); }

private:
    // Read again once the zone is back.
    struct ZoneReadAgain
    {
        // Members are destroyed in reverse order of declaration. m_ReadAgain is declared first and
        // so goes last, after m_Zone has put the old TZ back; with the two swapped, the C library
        // would keep the foreign zone for later tests.
        ~ZoneReadAgain() { tzset(); }
    } m_ReadAgain;
    // In POSIX notation a plus means west of Greenwich, so this zone is UTC-5. Jakarta is UTC+7,
    // which makes the distance twelve hours, and a time taken from the computer would show
    // plainly.
    ScopedEnv m_Zone{"TZ", "XYZ+05"};
};

TEST_F(MainFormHeartbeatTest, StatusLinesTellTheExchangesTimeAsTheClockDoesWhateverTheComputersZone)
{
    // Set before the login, so that the window is built and runs wholly in the foreign zone.
    const FarFromJakarta zone;
    Form& form = LogIn("demo02", "Tickora#02");
    // The one-day list's request goes to the default HTTPS port: the simulator's here.
    m_Host.m_Engine.GetServers().SetDefaultHttpsPort(std::to_string(m_Sim.HttpsPort()));
    m_Sim.NextReply("idxTime", 200, "2024-03-05 09:15:02.123");
    // The scripted time is taken by the first time request, on tick 2; one more tick then shows
    // 09:15:03.
    EXPECT_EQ(TicksUntilSent(form, "idxTime", 5), 2);
    form.Tick();
    ASSERT_EQ(form.Label(4), "05 Mar 2024 09:15:03");

    // Market > "Re&query Data" and "Refresh &List", chosen on the real menu.
    const auto choose = [&form](const std::string& item)
    {
        // Made before the click so that it is ready when the menu opens during the pumping below.
        MenuChoice choice(item);
        form.ClickMainTool(MainFrameUI::MarketToolId);
        EXPECT_TRUE(PumpUntil([&choice] { return choice.Chosen(); })) << item;
        // Lets the command behind the chosen item finish before the caller reads the status line.
        PumpEvents();
    };
    choose("Requery Data");
    // The text carries the clock's current second, 09:15:03. After one tick the next command is
    // stamped 09:15:04, so the stamp follows the ticks and not the real time passed.
    EXPECT_EQ(form.Label(MainForm::ConnectionStatusField), "Market data asked for again at 09:15:03");
    form.Tick();
    choose("Refresh List");
    EXPECT_EQ(form.Label(MainForm::ConnectionStatusField), "Stock and broker lists refreshed at 09:15:04");
}

// The last notice received stays in the engine, and the heartbeat looks at it on each tick.
// Repeating is the wanted behaviour, and it ends when a notice of another kind takes its place.
TEST_F(MainFormHeartbeatTest, ABoardSuspensionIsRaisedEveryTickUntilAnotherKindComes)
{
    Form& form = LogIn("demo01", "Tickora#01");
    // A pushed record needs a logged-in stream to travel on, so the test waits for that before
    // going on.
    ASSERT_TRUE(PumpUntil([&] { return StreamLogins() == 1; }, std::chrono::seconds(30)));
    form.Tick();
    EXPECT_TRUE(form.m_Notices.empty());

    ExchangeNoticeRecord notice;
    notice.Number = 17;
    notice.Kind = 'g';
    notice.Text = "Papan Akselerasi BBCA.RG disuspensi";
    const std::string text = notice.Text;
    m_Sim.PushStreamRecord(ExchangeNoticeRecord::Type, notice.ToBytes());
    // The engine keeps the notice as text with its kind at index 40; seeing the letter there means
    // the record has arrived and the next tick will find it.
    ASSERT_TRUE(PumpUntil([&] { return m_Host.m_Engine.GetExchangeNotice()[40] == 'g'; }));
    form.Tick(3);
    // Three ticks, three notices, all from the one record pushed.
    EXPECT_THAT(form.m_Notices, ElementsAre("Board Suspension | " + text, "Board Suspension | " + text,
                                            "Board Suspension | " + text));

    notice.Number = 18;
    notice.Kind = 'x';
    m_Sim.PushStreamRecord(ExchangeNoticeRecord::Type, notice.ToBytes());
    ASSERT_TRUE(PumpUntil([&] { return m_Host.m_Engine.GetExchangeNotice()[40] == 'x'; }));
    form.Tick(3);
    // Still the three from before: the 'x' notice raised nothing in three ticks and also silenced
    // the 'g' one.
    EXPECT_EQ(form.m_Notices.size(), 3u);
}

// Quiet ticks are counted with or without the setting, but lead to a logout only with it. The
// limit lies between 300 and 301 ticks since the last activity.
TEST_F(MainFormHeartbeatTest, IdleLogoutComesOnlyWithTheSetting)
{
    Form& form = LogIn("demo01", "Tickora#01");
    TIKOProClass& engine = m_Host.m_Engine;
    engine.SetPinValid("0011D0001", 1);
    // Well past the limit of 300, so it is the missing setting, and not a short wait, that keeps
    // the PIN valid.
    form.Tick(400);
    EXPECT_EQ(form.GetIdleLogoutRunning(), 0) << "nothing started without the setting";
    EXPECT_EQ(engine.GetPinValid("0011D0001"), 1);

    m_Host.m_Config.Update([](AppConfig::Values& values) { values.m_LogoutAfterIdle = true; });
    // The count went on: reset it by activity, then 300 quiet ticks are not enough.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    // The wheel event goes through the window's own event handling, where activity sets the idle
    // count to 0. Without this the 400 ticks above would bring the logout on the next tick.
    wheel.SetEventObject(&form);
    form.ProcessWindowEvent(wheel);
    ASSERT_EQ(form.GetHeartbeat().GetIdleTicks(), 0);
    form.Tick(300);
    EXPECT_EQ(form.GetIdleLogoutRunning(), 0);
    // The 301st quiet tick starts the logout.
    form.Tick();
    EXPECT_EQ(form.GetIdleLogoutRunning(), 1);
    // Already cleared in the tick itself, before events are pumped and so before the server's
    // reply can be handled.
    EXPECT_EQ(engine.GetPinValid("0011D0001"), 0);
    // The running mark goes back to 0 when the request is over; only then is it certain that the
    // simulator has counted it.
    ASSERT_TRUE(PumpUntil([&] { return form.GetIdleLogoutRunning() == 0; }));
    EXPECT_EQ(Count("logoutPin"), 1);
    EXPECT_TRUE(m_Capture.Messages().empty()) << "nothing is shown";
}

// The menu's logout reports its result in a message box, where the idle logout above stays silent.
// In both, the account's PIN is forgotten without waiting for the server.
TEST_F(MainFormHeartbeatTest, LogoutPinTellsWhatTheServerSaid)
{
    Form& form = LogIn("demo01", "Tickora#01");
    m_Host.m_Engine.SetPinValid("0011D0001", 1);
    wxCommandEvent click(wxEVT_MENU);
    form.OnLogoutPin(click);
    EXPECT_EQ(m_Host.m_Engine.GetPinValid("0011D0001"), 0) << "cleared before the request";
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 1; }));
    // The body still says "true", so the failure message has to come from the status 500.
    m_Sim.NextReply("logoutPin", 500, "true");
    form.OnLogoutPin(click);
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 2; }));
    std::vector<std::string> shown;
    for (const auto& message : m_Capture.Messages())
        shown.push_back(message.text + " | " + message.caption);
    EXPECT_THAT(shown, ElementsAre("Trading PIN Logout successful | Logout PIN",
                                   "Trading PIN Logout Failed!! | Logout PIN"));
}

// The way back from an expired session: a check finds it ended, the stream stops, the logouts are
// sent, the kept dialog logs in again, and the same main window goes on with a new stream.
TEST_F(MainFormHeartbeatTest, AnExpiredSessionBringsTheLoginBackAndTheNewLoginResubscribes)
{
    Form& form = LogIn("demo01", "Tickora#01");
    ASSERT_TRUE(PumpUntil([&] { return StreamLogins() == 1; }, std::chrono::seconds(30)));
    ASSERT_EQ(m_Sim.StreamConnections(), 1);

    // The window does not hear of this by itself; it learns of it from the reply to its next
    // session check.
    m_Sim.EndSessions();
    int logins = 0;
    bool userFieldDisabled = false;
    std::string connectionText;
    // Runs in place of the dialog's modal loop, and its return value is what the main window gets
    // as the dialog's result. The EXPECTs inside describe the moment the login comes up.
    m_Capture.OnDialog(
        [&](wxDialog& shown)
        {
            auto* dialog = dynamic_cast<KeptLoginDialog*>(&shown);
            EXPECT_EQ(dialog, m_Host.m_Dialog) << "the kept dialog, not a new one";
            if (!dialog)
                return static_cast<int>(wxID_CANCEL);
            ++logins;
            // Noted here and checked after the login, because the disabled field and the expiry
            // text belong to the time the dialog is open; a successful login changes the
            // connection text again.
            userFieldDisabled = !dialog->m_UserText->IsEnabled();
            connectionText = form.Label(1);
            EXPECT_TRUE(PumpUntil([&] { return m_Sim.EndedStreamConnections() == 1; }))
                << "the stream stopped first";
            dialog->Show();
            PumpEvents();
            dialog->LogIn("demo01", "Tickora#01");
            EXPECT_TRUE(PumpUntil([&] { return !dialog->IsShown(); }, std::chrono::seconds(60)));
            // The dialog sets its own code when its login ends, so the main window gets the true
            // result and not one made up by the test.
            return dialog->GetReturnCode();
        });
    // The eleventh tick after the login sends the session check; its reply is handled in the
    // pumping that follows.
    form.Tick(11);
    // Both conditions are needed: the count rises as soon as the dialog comes up, while checking
    // is enabled again only when the whole expiry has been dealt with.
    ASSERT_TRUE(PumpUntil([&] { return logins == 1 && form.GetSessionCheckEnabled() == 1; },
                          std::chrono::seconds(60)));
    EXPECT_EQ(connectionText, "Your Session has expired. Please re-login");
    EXPECT_TRUE(userFieldDisabled);
    // The expired session is ended with one PIN logout and one logout, not repeated for the
    // re-login.
    EXPECT_EQ(Count("logoutPin"), 1);
    EXPECT_EQ(Count("logout"), 1);
    EXPECT_EQ(m_Host.m_MainForms, 1) << "the re-login builds no second main window";
    EXPECT_EQ(m_Host.m_Logins, 2);
    EXPECT_TRUE(m_Host.m_Dialog->LoginSucceeded());

    // The new stream logs in and asks for every live topic again.
    ASSERT_TRUE(PumpUntil([&] { return StreamLogins() == 2; }, std::chrono::seconds(30)));
    // The distinct feed types asked for on one stream connection. A type may be asked for more
    // than once, so the list is sorted and cut to single entries, and its size can be compared
    // with 3.
    const auto feedsOn = [this](int connection)
    {
        std::vector<int> types;
        for (const SentSubscription& request : SentSubscriptions(
                 m_Sim.StreamReceived(),
                 {StreamRecordType::Indices, StreamRecordType::WorldIndices, StreamRecordType::Currencies}))
            if (request.Connection == connection)
                types.push_back(request.Type);
        std::sort(types.begin(), types.end());
        types.erase(std::unique(types.begin(), types.end()), types.end());
        return types;
    };
    // The second stream login has been received, so the newest frame belongs to the new
    // connection.
    const int second = m_Sim.StreamReceived().back().Connection;
    // Three types are filtered above, so 3 means that indices, world indices and currencies were
    // all asked for again.
    EXPECT_TRUE(PumpUntil([&] { return feedsOn(second).size() == 3; }, std::chrono::seconds(30)))
        << ::testing::PrintToString(feedsOn(second));

    // The session is alive again: the next check says so.
    const int checks = Count("isLogin");
    // Counting starts anew after the re-login, so another eleven ticks bring exactly one further
    // check.
    form.Tick(11);
    ASSERT_TRUE(
        PumpUntil([&] { return Count("isLogin") == checks + 1 && form.GetSessionCheckEnabled() == 1; }));
    EXPECT_EQ(form.Label(1), "Online");
}

// Two withdrawal lists on one page, one per account, must each ask for their own rows again after
// a re-login. The test compares request counts per account, row counts and the accounts named in
// the windows.
TEST_F(MainFormHeartbeatTest, AfterANewLoginEveryOpenAccountWindowFetchesTheAccountItNamesAgain)
{
    constexpr const char* Regular = "0011D0001";
    constexpr const char* Syariah = "0011S0002";
    constexpr const char* Pin = "246810";
    Form& form = LogIn("demo01", "Tickora#01");
    // Requests of one kind sent for one account, found by parsing the bodies; a body without
    // brokerAccountId reads as an empty account and does not match.
    const auto sent = [this](const std::string& name, const std::string& account)
    {
        int count = 0;
        for (const SimRequest& request : m_Sim.Received(name))
        {
            std::map<std::string, std::string> params;
            SimParseParams(request.body, params);
            count += params["brokerAccountId"] == account;
        }
        return count;
    };
    // Each account's withdrawal list, beside a research window with a
    // notebook of its own; the PIN prompts answered as the customer types.
    int prompts = 0;
    int logins = 0;
    m_Capture.OnDialog(
        [&](wxDialog& shown)
        {
            // Two kinds of dialog can come up during this test, a PIN prompt or the login, and
            // both arrive here; the type decides the answer, and a dialog of another kind is
            // cancelled.
            if (auto* prompt = dynamic_cast<InputPinDlg*>(&shown))
            {
                ++prompts;
                return AnswerPinPrompt(*prompt, Pin);
            }
            auto* dialog = dynamic_cast<KeptLoginDialog*>(&shown);
            if (!dialog)
                return static_cast<int>(wxID_CANCEL);
            ++logins;
            dialog->Show();
            PumpEvents();
            dialog->LogIn("demo01", "Tickora#01");
            EXPECT_TRUE(PumpUntil([&] { return !dialog->IsShown(); }, std::chrono::seconds(60)));
            return dialog->GetReturnCode();
        });
    // A withdrawal of the regular account, on the screen before the restart.
    TIKOProClass& engine = m_Host.m_Engine;
    // Gives the regular account a verified PIN and one withdrawal on the broker's side, so that
    // one of the lists has a row to keep or lose. The other account has none.
    ASSERT_EQ(engine.StorePin(Regular, Pin), 1);
    ASSERT_EQ(engine.ProcessCashWithdraw(Regular, "2026-12-21", "1000000", "872000110001", "001900110001",
                                         "Satu Juta"),
              1);
    form.NewWorkspace();
    IFMWorkspacePanel& page = *form.GetCurrentWorkspacePage();
    page.AddResearch("");
    page.AddCashWithdrawList(Regular);
    page.AddCashWithdrawList(Syariah);
    const std::vector<WDList*> lists = PanelsOf<WDList>(page);
    // Collected once and used to the end: the re-login has to leave these same two windows open.
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // A request is counted before its reply is in the table, so IsListing has to be false
            // as well before the rows may be counted.
            return sent("wdList", Regular) == 1 && sent("wdList", Syariah) == 1 && !lists[0]->IsListing() &&
                   !lists[1]->IsListing();
        }));
    const auto rows = [](const WDList& list)
    {
        // The lock is held while the rows are counted, so the table cannot change under the count.
        DataTable::ScopedLock lock(list.GetRequests()->Table);
        return list.GetRequests()->Table.GetRowCount();
    };
    const int before[] = {rows(*lists[0]), rows(*lists[1])};
    // The sum is checked because the order of the lists on the page is not fixed by the test: {1,
    // 0} and {0, 1} are both right.
    ASSERT_EQ(before[0] + before[1], 1) << "the withdrawal on the screen";
    const int promptsBefore = prompts;

    // The broker restarts, and lists a request it took meanwhile: the
    // session ends, and the customer logs in again.
    m_Sim.EndSessions();
    // A reply with a single request, number 9001, in the form the lists read.
    const std::string taken =
        R"({"list":[{"id":9001,"rqdate":"2026-12-22","txdate":"2026-12-21 16:05:00","inputUser":"demo01",)"
        R"("custId":"0011D0001","bankAccount":"872000110001","bankAccName":"BUDI SANTOSO",)"
        R"("bankName":"BCA","sdesc":"Open","amount":500000,"swdtype":"RDN"}]})"
        "\n";
    // Queued twice because each of the two lists fetches once after the login; both get the same
    // row.
    m_Sim.NextReply("wdList", 200, taken);
    m_Sim.NextReply("wdList", 200, taken);
    form.Tick(11);
    ASSERT_TRUE(PumpUntil([&] { return logins == 1 && form.GetSessionCheckEnabled() == 1; },
                          std::chrono::seconds(60)));
    // Each list asks its own account's rows again, in the new session.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // Two each: the fetch when the window opened and the one after the new login.
            return sent("wdList", Regular) == 2 && sent("wdList", Syariah) == 2 && !lists[0]->IsListing() &&
                   !lists[1]->IsListing();
        },
        std::chrono::seconds(60)));
    const std::vector<SimRequest> received = m_Sim.Received();
    // Searching from the back finds the newest login. The range from rbegin to it then holds just
    // the requests received after that login.
    const auto lastLogin = std::find_if(received.rbegin(), received.rend(),
                                        [](const SimRequest& request) { return request.name == "login3"; });
    ASSERT_NE(lastLogin, received.rend());
    EXPECT_EQ(std::count_if(received.rbegin(), lastLogin,
                            [](const SimRequest& request) { return request.name == "wdList"; }),
              2)
        << "both fetched after the new login";
    // Each list names its own account, as before, with the new session's rows.
    std::vector<std::string> named;
    for (std::size_t k = 0; k < lists.size(); ++k)
    {
        named.push_back(lists[k]->m_AccountCombo->GetValue().utf8_string());
        // The scripted row joins what was there: a list that had 1 row now has 2, and the empty
        // one has 1.
        EXPECT_EQ(rows(*lists[k]), before[k] + 1) << named.back() << ": the new session's request is shown";
    }
    EXPECT_THAT(named, ::testing::UnorderedElementsAre(Regular, Syariah));
    // The ended session's PIN is asked once more, for both windows.
    EXPECT_LE(prompts - promptsBefore, 2);
    EXPECT_TRUE(m_Capture.Messages().empty()) << ::testing::PrintToString(m_Capture.Messages());
}

// The customer gives up the login and then declines to quit. The window must stay and soon notice
// again that the session is gone.
TEST_F(MainFormHeartbeatTest, CancellingTheLoginAfterAnExpiredSessionAsksToQuit)
{
    Form& form = LogIn("demo01", "Tickora#01");
    m_Sim.EndSessions();
    int shown = 0;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            ++shown;
            EXPECT_EQ(&dialog, m_Host.m_Dialog);
            return wxID_CANCEL;
        });
    // Queued beforehand, as the quit question follows straight from the cancelled login.
    m_Capture.QueueAnswer(wxNO);
    form.Tick(11);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }, std::chrono::seconds(30)));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_Capture.Messages()[0].text, "Are you sure?");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Quit?");
    EXPECT_EQ(form.GetSessionCheckEnabled(), 1) << "stayed: the next tick checks again";
    // A check goes out when eleven ticks are reached, so with the count at 10 the very next tick
    // asks again.
    EXPECT_EQ(form.GetSessionCheckTicks(), 10);
}

// The reply telling of the expiry arrives while "Are you sure?" is open. It must be kept and
// handled after the prompt, or the login dialog would open over the question.
TEST_F(MainFormHeartbeatTest, TheSessionCheckWaitsWhileTheQuitPromptIsOpen)
{
    Form& form = LogIn("demo01", "Tickora#01");
    m_Sim.EndSessions();
    form.Tick(11);
    // No events have been pumped since the ticks, so the check's reply is still to come when the
    // quit prompt opens.
    ASSERT_TRUE(form.IsSessionCheckOut());

    bool prompting = false;
    int prompts = 0;
    int logins = 0;
    bool loginOverPrompt = false;
    int logoutsAtLogin = 0;
    // Takes over prompts and dialogs for the rest of the test: the first handler answers
    // questions, the second answers dialogs. A custom handler is needed because work has to go on
    // while the question is open.
    const ModalPrompt::ScopedHandlers handlers(
        [&](const wxString& text, const wxString&, long, wxWindow*)
        {
            EXPECT_EQ(text, "Are you sure?");
            // The second prompt follows the cancelled login: the user leaves.
            if (++prompts > 1)
                return static_cast<int>(wxYES);
            prompting = true;
            // Checking is off for as long as the question is open.
            EXPECT_EQ(form.GetSessionCheckEnabled(), 0);
            // The expired session's answer arrives while the user decides: it waits.
            EXPECT_TRUE(PumpUntil([&] { return form.IsSessionCheckAnswered(); }, std::chrono::seconds(30)));
            // Outside the prompt this poll would take the reply and handle the expiry; here it has
            // to leave it alone.
            form.PollSessionCheck();
            // Thirty ticks would be enough for two more checks at one every eleven, so an
            // unchanged count shows that they are held back.
            form.Tick(30);
            EXPECT_TRUE(form.IsSessionCheckAnswered()) << "kept for after the prompt";
            EXPECT_EQ(Count("isLogin"), 1) << "no further check";
            EXPECT_EQ(Count("logout"), 0) << "the expiry is not handled yet";
            prompting = false;
            return static_cast<int>(wxNO);
        },
        [&](wxDialog& dialog)
        {
            EXPECT_EQ(&dialog, m_Host.m_Dialog);
            ++logins;
            // Once true it stays true, so a login that came up during the prompt is still noticed
            // at the end.
            loginOverPrompt = loginOverPrompt || prompting;
            // Noted as the login opens, to show that the logout was already sent by then and did
            // not follow later.
            logoutsAtLogin = Count("logout");
            return static_cast<int>(wxID_CANCEL);
        });
    form.QuitApplication();
    // Stayed: the kept reply is handled now, and its expiry brings the login back.
    ASSERT_TRUE(PumpUntil([&] { return prompts == 2; }, std::chrono::seconds(30)));
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(loginOverPrompt);
    EXPECT_EQ(logoutsAtLogin, 1) << "the expired session's logout came first";
}

// Here the expiry is already being handled when the question opens: its logout is on the way. The
// login has to wait for the user's answer although the logout ends in the meantime.
TEST_F(MainFormHeartbeatTest, AnExpiryHandledBeforeTheQuitPromptBringsTheLoginOnlyOnceTheUserStays)
{
    Form& form = LogIn("demo01", "Tickora#01");
    m_Sim.EndSessions();
    // The simulator takes the logout but keeps back the reply, which stops the handling half-way
    // until Release is called.
    m_Sim.HoldNext("logout");
    form.Tick(11);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("logout") == 1; }, std::chrono::seconds(30)));
    // Confirms the starting point: the ending has begun and cannot finish before the prompt lets
    // the reply go.
    ASSERT_TRUE(form.IsExpiredSessionEnding());

    bool prompting = false;
    int prompts = 0;
    int logins = 0;
    bool loginOverPrompt = false;
    const ModalPrompt::ScopedHandlers handlers(
        [&](const wxString&, const wxString&, long, wxWindow*)
        {
            if (++prompts > 1)
                return static_cast<int>(wxYES);
            prompting = true;
            // The expired session's logouts end while the user decides.
            m_Sim.Release("logout");
            // Pumping inside the prompt lets the ending run out, which is the moment a login could
            // wrongly come up.
            EXPECT_TRUE(PumpUntil([&] { return !form.IsExpiredSessionEnding(); }, std::chrono::seconds(30)));
            EXPECT_EQ(logins, 0) << "no login over the prompt";
            prompting = false;
            return static_cast<int>(wxNO);
        },
        [&](wxDialog&)
        {
            ++logins;
            loginOverPrompt = loginOverPrompt || prompting;
            return static_cast<int>(wxID_CANCEL);
        });
    form.QuitApplication();
    // Checked with no pumping in between: the login comes up within QuitApplication, after the
    // user has chosen to stay.
    EXPECT_EQ(logins, 1) << "the login came once the user stayed";
    EXPECT_FALSE(loginOverPrompt);
    EXPECT_EQ(prompts, 2) << "its cancel asks to quit again";
}

// The server accepts the second factor, but the session object still stands at the waiting state.
// The next session check finds the session live, and from then on the window has its stream.
TEST_F(MainFormHeartbeatTest, TheSecondFactorUserGetsTheStreamOnceTheHeartbeatSeesTheSession)
{
    m_Capture.OnDialog(
        [this](wxDialog& dialog)
        {
            EXPECT_NE(dynamic_cast<MFADialog*>(&dialog), nullptr);
            // The second factor at the server, as the dialog's own steps do it.
            TIKOProClass& engine = m_Host.m_Engine;
            // The requests are built from the engine's own server settings, challenge token and
            // cookies, so the server ties them to the login in progress.
            const ServerSettings servers = engine.GetServers().Get();
            const std::string token = engine.GetSession().GetSecondFactor().m_AuthChallengeToken;
            const CookieList cookies = engine.GetSession().GetCookies();
            const std::string base = servers.SecureUrl(servers.m_DataURL) + "?request=";
            // The code has to be sent out before it can be validated; the reply is not needed.
            HttpPostJson(base + "sendTwoFASMS", MFAFlow::TokenBody(token), cookies,
                         engine.GetServers().GetTransfer());
            const HttpReply valid = HttpPostJson(base + "validateTwoFASMS", MFAFlow::OtpBody(token, "482913"),
                                                 cookies, engine.GetServers().GetTransfer());
            EXPECT_THAT(valid.body, HasSubstr("true"));
            // Closes the dialog as accepted without telling the session object, so the heartbeat
            // is left to find out.
            return static_cast<int>(wxID_OK);
        });
    Form& form = LogIn("demo06", "Tickora#06");
    TIKOProClass& engine = m_Host.m_Engine;
    // Which of the two waiting states it is depends on how far the login went; both mean that the
    // session is not yet known to be live.
    const SessionState waiting = engine.GetSession().GetState();
    EXPECT_TRUE(waiting == SessionState::SecondFactorDevice || waiting == SessionState::SecondFactorDelivery);
    EXPECT_EQ(StreamLogins(), 0) << "no stream before the session is known to be live";

    form.Tick(11);
    ASSERT_TRUE(PumpUntil([&] { return form.GetSessionCheckEnabled() == 1 && Count("isLogin") == 1; }));
    EXPECT_EQ(engine.GetSession().GetState(), SessionState::LoggedIn);
    EXPECT_EQ(form.Label(1), "Online");
    ASSERT_TRUE(PumpUntil([&] { return StreamLogins() == 1; }, std::chrono::seconds(30)));
    // A stream login alone does not prove that data flows; a row in the index table does, as it
    // has to come from a subscription made on the new stream.
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            DataTable& indices = engine.GetMarket().GetIndexTable().Table;
            DataTable::ScopedLock lock(indices);
            return indices.GetRowCount() > 0;
        },
        std::chrono::seconds(30)))
        << "the window's index feed fills from the stream";
}
} // namespace main_form_heartbeat_test

namespace main_form_heartbeat_test
{
// Adds what the PIN commands need: actions that note their account in m_Ran, and prepared answers
// to the PIN prompt noted in m_Prompted. RunPinCommand settles the PIN question, and a later poll
// of the check runs the action.
class MainFormPinCommandTest : public MainFormHeartbeatTest
{
protected:
    /// Registers `code` to note the account it ran for; a code that adds a
    /// panel gets its panel kind too, as the command needs it to be offered.
    void Record(Form& form, int code)
    {
        // Takes the place of the application's own action for this code, so the test sees that the
        // command ran without its window opening.
        form.SetPinCommandAction(code, [this, code](const std::string& account)
                                 { m_Ran.push_back(std::to_string(code) + " " + account); });
        const PinCommand* pin = FindPinCommand(code);
        for (const PanelKindInfo& info : GetPanelKinds())
            if (pin && pin->needsPage && info.creator == pin->name &&
                !form.GetWorkspaces().GetPanelFactories().Find(info.kind))
                form.GetWorkspaces().GetPanelFactories().Register(
                    info.kind,
                    [](PanelContext& context) -> CustomPanel*
                    { return new BaseMenuPanel(context.parent, wxID_ANY); });
    }

    /// The next PIN prompts are answered by `answer`: OK with `pin` (and
    /// `pick` chosen in the account picker when given), YES by verifying the
    /// prompt's account elsewhere, else Cancel. Each prompt's account is noted.
    void AnswerPrompts(int answer, const std::string& pin = "", const std::string& pick = "")
    {
        // The handler runs long after this function has returned, so the answer, PIN and pick are
        // captured by copy. A second call to AnswerPrompts replaces the first.
        m_Capture.OnDialog(
            [=, this](wxDialog& dialog)
            {
                auto* prompt = dynamic_cast<InputPinDlg*>(&dialog);
                EXPECT_NE(prompt, nullptr);
                if (!prompt)
                    return static_cast<int>(wxID_CANCEL);
                prompt->Show();
                PumpEvents();
                // Noted before the prompt is answered, so it is the account the prompt opened with
                // and not the one picked in it.
                m_Prompted.push_back(prompt->m_Account.utf8_string());
                if (answer == wxID_YES)
                {
                    // The prompt itself watches whether its account has been verified. Pumping
                    // gives it the chance to see that and close with its own return code.
                    m_Host.m_Engine.SetPinValid(prompt->m_Account.utf8_string(), 1);
                    EXPECT_TRUE(PumpUntil([&] { return !prompt->IsShown(); }));
                    return prompt->GetReturnCode();
                }
                if (answer != wxID_OK)
                    return static_cast<int>(wxID_CANCEL);
                // Chosen before the PIN goes in, so that the PIN is checked for the picked
                // account.
                if (!pick.empty())
                    FindChild<TIKOProAccountCombo>(*prompt)->SetValue(wxString::FromUTF8(pick));
                FindPinField(*prompt)->ChangeValue(wxString::FromUTF8(pin));
                auto* ok = wxWindow::FindWindowByLabel("OK", prompt);
                wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
                click.SetEventObject(ok);
                ok->GetEventHandler()->ProcessEvent(click);
                // The code the OK button's handler has set, not a fixed wxID_OK, so the prompt's
                // own decision reaches the command.
                return prompt->GetReturnCode();
            });
    }

    // Depth first: a child is tested before its own children, and the first match wins; null when
    // the window holds no such control.
    template <typename Control>
    static Control* FindChild(wxWindow& parent)
    {
        for (wxWindow* child : parent.GetChildren())
        {
            if (auto* found = dynamic_cast<Control*>(child))
                return found;
            if (auto* deeper = FindChild<Control>(*child))
                return deeper;
        }
        return nullptr;
    }

    // Told from the other text controls by its password style, so the search does not depend on
    // member names or layout.
    static wxTextCtrl* FindPinField(wxWindow& parent)
    {
        for (wxWindow* child : parent.GetChildren())
        {
            if (auto* text = dynamic_cast<wxTextCtrl*>(child); text && text->HasFlag(wxTE_PASSWORD))
                return text;
            if (auto* deeper = FindPinField(*child))
                return deeper;
        }
        return nullptr;
    }

    // The bodies as received, in order, so a test can check both the number of requests and their
    // exact encoding.
    std::vector<std::string> StorePinBodies() const
    {
        std::vector<std::string> bodies;
        for (const SimRequest& request : m_Sim.Received())
            if (request.name == "storePin")
                bodies.push_back(request.body);
        return bodies;
    }

    // The captured messages in the form "text | caption", in the order shown.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const auto& message : m_Capture.Messages())
            shown.push_back(message.text + " | " + message.caption);
        return shown;
    }

    // Entries have the form "3 0011D0001": the code, a space, the account the action was given.
    std::vector<std::string> m_Ran;
    std::vector<std::string> m_Prompted;
};

TEST_F(MainFormPinCommandTest, AVerifiedAccountRunsTheCommandAtTheNextPollWithoutAsking)
{
    Form& form = LogIn("demo01", "Tickora#01");
    TIKOProClass& engine = m_Host.m_Engine;
    const std::string account = engine.GetAccounts().GetCurrentAccount();
    // Marks the PIN as verified without a request, so the later count of storePin can be expected
    // to be 0.
    engine.SetPinValid(account, 1);
    Record(form, 3);
    int prompts = 0;
    m_Capture.OnDialog(
        [&](wxDialog&)
        {
            ++prompts;
            return static_cast<int>(wxID_CANCEL);
        });

    form.RunPinCommand(3);
    EXPECT_TRUE(m_Ran.empty()) << "runs from the poll";
    // With a verified account there is no reply to wait for, but the command still goes through
    // the poll, so nothing runs inside RunPinCommand.
    form.PollPinCheck();
    EXPECT_THAT(m_Ran, ElementsAre("3 " + account));
    EXPECT_EQ(form.GetStatusText(0), form.GetAccountLabelText());
    // The broker's display text begins with the id: the status bar names it once.
    EXPECT_EQ(form.GetAccountLabelText(),
              wxString::FromUTF8(engine.GetAccounts().GetCurrentAccountDisplay()));
    // Position 0 means that the text starts with the id.
    EXPECT_EQ(form.GetAccountLabelText().Find(wxString::FromUTF8(account)), 0);
    form.PollPinCheck();
    EXPECT_EQ(m_Ran.size(), 1u) << "a pending command runs once";

    // Code 23 only checks; a code without an action, or unknown, runs nothing.
    for (int code : {23, 7, 99, 1})
    {
        form.RunPinCommand(code);
        form.PollPinCheck();
    }
    EXPECT_EQ(m_Ran.size(), 1u);
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(Count("storePin"), 0) << "nothing sent for a verified account";

    // The portfolio, once its panel exists: without a page it says why
    // nothing opened, with one it opens there.
    int portfolios = 0;
    // Gives code 1 the panel it lacked a moment ago; the counter tells whether one was really
    // made.
    form.GetWorkspaces().GetPanelFactories().Register(PanelKind::Portfolio,
                                                      [&portfolios](PanelContext& context) -> CustomPanel*
                                                      {
                                                          ++portfolios;
                                                          return new BaseMenuPanel(context.parent, wxID_ANY);
                                                      });
    form.RunPinCommand(1);
    form.PollPinCheck();
    // The panel kind is known now, but there is no page to put it on, so the user is told instead
    // of the command being dropped silently.
    ASSERT_FALSE(m_Capture.Messages().empty());
    EXPECT_EQ(m_Capture.Messages().back().text, "Please create a workspace first!");
    EXPECT_EQ(portfolios, 0);
    form.NewWorkspace();
    form.RunPinCommand(1);
    form.PollPinCheck();
    EXPECT_EQ(portfolios, 1);

    // Without trading accounts every code is ignored.
    {
        DataTable& table = engine.GetAccounts().GetAccountTable();
        // The inner block ends the lock before the next command has to look at the accounts.
        DataTable::ScopedLock lock(table);
        table.Clear();
    }
    form.RunPinCommand(3);
    // Not even a check is started, so there is nothing for a later poll to run.
    EXPECT_FALSE(form.IsPinCheckOut());
    EXPECT_EQ(prompts, 0);
}

// Runs the application's own action for code 22, with nothing recorded in its place, and looks at
// the panel it opens.
TEST_F(MainFormPinCommandTest, TheEIPOListOpensOnTheAccountJustVerified)
{
    Form& form = LogIn("demo01", "Tickora#01");
    TIKOProClass& engine = m_Host.m_Engine;
    const std::string account = "0011D0001";
    engine.GetAccounts().SetCurrentAccount(account);
    engine.SetPinValid(account, 1);
    form.NewWorkspace();
    form.RunPinCommand(22);
    form.PollPinCheck();
    const std::vector<EIPO*> panels = PanelsOf<EIPO>(*form.GetCurrentWorkspacePage());
    ASSERT_EQ(panels.size(), 1u);
    // The panel is handed the verified account as its parameter.
    EXPECT_EQ(panels.front()->GetParam(), wxString::FromUTF8(account));
    EXPECT_TRUE(m_Capture.Messages().empty()) << "a regular account gets both lists";
}

// Goes through the states the agreement file can be in: exact, with a line end, cut short, a
// folder in its place, missing, and impossible to write. The exact text "I Agree!!" or an
// acceptance lets the command run.
TEST_F(MainFormPinCommandTest, TheOrderCommandsNeedTheMarketOrderAgreement)
{
    Form& form = LogIn("demo01", "Tickora#01");
    TIKOProClass& engine = m_Host.m_Engine;
    Session& session = engine.GetSession();
    const std::string account = engine.GetAccounts().GetCurrentAccount();
    engine.SetPinValid(account, 1);
    Record(form, 2);
    Record(form, 5);
    int asked = 0;
    bool accept = false;
    // Stands in for the terms dialog. It reads `accept` by reference, so the test changes the
    // user's answer between runs by setting the variable.
    form.SetAdvancedOrderAgreementPrompt(
        [&](wxWindow& parent)
        {
            EXPECT_EQ(&parent, static_cast<wxWindow*>(&form));
            ++asked;
            return accept;
        });
    const std::filesystem::path file = "advorder/demo01cache.log";
    const auto run = [&](int code)
    {
        // Forgets the acceptance of the run before, so that the file is looked at again; otherwise
        // a command would pass without reading it. The result tells whether the command ran.
        session.SetAdvancedOrderAgreed(false);
        m_Ran.clear();
        form.RunPinCommand(code);
        form.PollPinCheck();
        return !m_Ran.empty();
    };
    const auto write = [&](const std::string& content)
    {
        // remove_all also clears a folder of that name. The file is written in binary mode so that
        // "\r\n" reaches the disk as these two bytes on every platform.
        std::filesystem::remove_all(file);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    };

    // A file that is missing or cannot be opened reads as an empty text.
    const auto content = [&]
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    write("I Agree!!");
    EXPECT_TRUE(run(2));
    EXPECT_TRUE(session.GetAdvancedOrderAgreed());
    EXPECT_EQ(asked, 0) << "the agreement is not asked about";

    // Anything else asks again, and a refusal leaves the file as it was.
    write("I Agree!!\r\n");
    EXPECT_FALSE(run(5)) << "a line end is not the agreement";
    // The refusal is not stored in the session either, so the next order command asks again.
    EXPECT_FALSE(session.GetAdvancedOrderAgreed());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(content(), "I Agree!!\r\n");
    write("I Agr");
    accept = true;
    EXPECT_TRUE(run(2)) << "a file half written when the program died";
    EXPECT_EQ(asked, 2);
    // Replaced as a whole: the five characters "I Agr" are gone and the nine of the full text are
    // there, with nothing appended.
    EXPECT_EQ(content(), "I Agree!!") << "accepting writes the agreement over it";
    std::filesystem::remove_all(file);
    std::filesystem::create_directories(file);
    // The text can be neither read from nor written to a folder, so the answer counts for the
    // session alone.
    EXPECT_TRUE(run(2)) << "a folder in the file's place is asked about, and accepted for the session";
    EXPECT_EQ(asked, 3);

    std::filesystem::remove_all(file);
    accept = false;
    EXPECT_FALSE(run(2));
    EXPECT_EQ(asked, 4);
    EXPECT_FALSE(std::filesystem::exists(file)) << "declined: nothing kept";
    accept = true;
    EXPECT_TRUE(run(5));
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(content(), "I Agree!!");

    // Accepted in this session: asked no more, whatever the file says now.
    std::filesystem::remove(file);
    // run() is left out on purpose here, since it would reset the session's acceptance, which is
    // the very thing being checked.
    m_Ran.clear();
    form.RunPinCommand(2);
    form.PollPinCheck();
    EXPECT_EQ(m_Ran.size(), 1u);
    EXPECT_EQ(asked, 5);

    // Accepted is accepted, even when the file cannot be written.
    std::filesystem::remove_all(file.parent_path());
    // With a plain file called "advorder", neither the folder nor the file inside it can be made,
    // so saving has to fail.
    std::ofstream(file.parent_path()) << "not a folder";
    EXPECT_TRUE(run(2));
    EXPECT_EQ(asked, 6);
}

TEST_F(MainFormPinCommandTest, TheMarketOrderTermsAreAskedInTheirDialogOncePerUser)
{
    Form& form = LogIn("demo01", "Tickora#01");
    const std::filesystem::path file = "advorder/demo01cache.log";
    std::vector<std::string> shown;
    bool accept = true;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            auto* terms = dynamic_cast<AdvancedOrderUserAgreementDlg*>(&dialog);
            EXPECT_NE(terms, nullptr);
            if (!terms)
                return static_cast<int>(wxID_CANCEL);
            EXPECT_EQ(terms->GetParent(), static_cast<wxWindow*>(&form));
            EXPECT_TRUE(terms->GetTitle().empty());
            // Shown without its modal loop, which this handler replaces, and pumped so that the
            // page's text is there to be read.
            terms->Show();
            PumpEvents();
            shown.push_back(terms->m_Html->ToText().utf8_string());
            if (!accept)
            {
                // Leaves as the customer does by closing the window, without ticking or
                // continuing.
                terms->Close();
                return terms->GetReturnCode();
            }
            // SetValue changes the box without sending an event, so the tick is also sent by hand,
            // with 1 meaning checked. The dialog's handler then sees it as if the customer had
            // clicked.
            terms->m_AgreeCheck->SetValue(true);
            wxCommandEvent ticked(wxEVT_CHECKBOX, terms->m_AgreeCheck->GetId());
            ticked.SetEventObject(terms->m_AgreeCheck);
            ticked.SetInt(1);
            terms->m_AgreeCheck->GetEventHandler()->ProcessEvent(ticked);
            wxCommandEvent click(wxEVT_BUTTON, terms->m_ContinueButton->GetId());
            click.SetEventObject(terms->m_ContinueButton);
            terms->m_ContinueButton->GetEventHandler()->ProcessEvent(click);
            return terms->GetReturnCode();
        });
    const auto content = [&]
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    ASSERT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(form.CheckAdvancedOrderAgreement());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("MARKET ORDER"), std::string::npos) << "the program's own terms page";
    EXPECT_EQ(content(), "I Agree!!");
    // The second call finds the text written by the first and does not open the dialog.
    EXPECT_TRUE(form.CheckAdvancedOrderAgreement());
    EXPECT_EQ(shown.size(), 1u) << "accepted once: asked no more";

    // Another text in the file is no agreement: the terms come again, and
    // closing them keeps the file as it is.
    std::ofstream(file, std::ios::binary) << "I Agree!!\n";
    accept = false;
    // Asked directly, the check goes by the file: the customer accepted a moment ago, yet the
    // extra line end alone brings the terms back.
    EXPECT_FALSE(form.CheckAdvancedOrderAgreement());
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(content(), "I Agree!!\n");
}
} // namespace main_form_heartbeat_test

namespace main_form_heartbeat_test
{
// Three rounds with the same command: a cancelled prompt, a right PIN, and an account already
// verified. Only the second sends a request.
TEST_F(MainFormPinCommandTest, AnUnverifiedAccountIsAskedOnceAndCheckedWithOneStorePin)
{
    Form& form = LogIn("demo01", "Tickora#01");
    TIKOProClass& engine = m_Host.m_Engine;
    const std::string account = engine.GetAccounts().GetCurrentAccount();
    Record(form, 3);

    AnswerPrompts(wxID_CANCEL);
    form.RunPinCommand(3);
    // Checked without pumping, as the prompt comes up inside RunPinCommand itself.
    EXPECT_THAT(m_Prompted, ElementsAre(account));
    EXPECT_EQ(Count("storePin"), 0) << "cancelled: nothing sent";

    AnswerPrompts(wxID_OK, "246810");
    form.RunPinCommand(3);
    // Here the reply has to arrive and a poll of the check has to see it before the action runs,
    // so the test waits instead of polling by hand.
    ASSERT_TRUE(PumpUntil([&] { return !m_Ran.empty(); }));
    EXPECT_THAT(m_Ran, ElementsAre("3 " + account));
    EXPECT_THAT(StorePinBodies(), ElementsAre("request=storePin&brokerAccountId=" + account + "&pin=246810"));
    EXPECT_EQ(engine.GetPinValid(account), 1);

    // Verified now: no prompt, no request.
    form.RunPinCommand(3);
    ASSERT_TRUE(PumpUntil([&] { return m_Ran.size() == 2; }));
    // The cancelled prompt and the answered one; the third command added none.
    EXPECT_EQ(m_Prompted.size(), 2u);
    EXPECT_EQ(Count("storePin"), 1);
    EXPECT_TRUE(m_Capture.Messages().empty());
}

// Two outcomes that must not be mixed up: the server saying the PIN is wrong, which is told to the
// customer, and a request that failed, which says nothing about the PIN.
TEST_F(MainFormPinCommandTest, AWrongPinSaysSoAndAFailedCheckSaysNothing)
{
    Form& form = LogIn("demo01", "Tickora#01");
    TIKOProClass& engine = m_Host.m_Engine;
    const std::string account = engine.GetAccounts().GetCurrentAccount();
    Record(form, 3);

    // A PIN of the form's own characters reaches the server as typed.
    AnswerPrompts(wxID_OK, "24&6=1%");
    form.RunPinCommand(3);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_THAT(Shown(), ElementsAre("Invalid PIN! | PIN Status"));
    // The characters with a meaning in a form body are escaped: & becomes %26, = becomes %3D and %
    // becomes %25. Sent raw, the & would cut the PIN off after "24".
    EXPECT_THAT(StorePinBodies(),
                ElementsAre("request=storePin&brokerAccountId=" + account + "&pin=24%266%3D1%25"));

    engine.SetPinValid(account, 0);
    // The body alone would pass for a good PIN; the status 500 must keep it from counting as one.
    m_Sim.NextReply("storePin", 500, "true");
    AnswerPrompts(wxID_OK, "246810");
    form.RunPinCommand(3);
    // Waits for the check to be over as well as received, since the missing message and the
    // unverified PIN mean something only after the reply has been handled.
    ASSERT_TRUE(PumpUntil([&] { return Count("storePin") == 2 && !form.IsPinCheckOut(); }));
    // The one message is still "Invalid PIN!" from the first round.
    EXPECT_EQ(m_Capture.Messages().size(), 1u) << "a failed check is silent";
    EXPECT_EQ(engine.GetPinValid(account), 0);
    EXPECT_TRUE(m_Ran.empty());
}

// The account gets verified while its prompt is open, as another window might do. The prompt
// closes by itself and the command runs just as after a typed PIN.
TEST_F(MainFormPinCommandTest, APromptThatSeesTheAccountVerifiedElsewhereRunsTheCommandWithoutARequest)
{
    Form& form = LogIn("demo01", "Tickora#01");
    const std::string account = m_Host.m_Engine.GetAccounts().GetCurrentAccount();
    Record(form, 23);
    Record(form, 8);
    AnswerPrompts(wxID_YES);
    form.RunPinCommand(8);
    ASSERT_TRUE(PumpUntil([&] { return !m_Ran.empty(); }));
    EXPECT_THAT(m_Ran, ElementsAre("8 " + account));
    EXPECT_EQ(Count("storePin"), 0);
}

// There is one pending command, not a queue: choosing code 4 while the check for code 3 is out
// makes 4 the one that runs when the reply comes.
TEST_F(MainFormPinCommandTest, ACommandWhileACheckIsOutReplacesThePendingOneAndSendsNothing)
{
    Form& form = LogIn("demo01", "Tickora#01");
    const std::string account = m_Host.m_Engine.GetAccounts().GetCurrentAccount();
    Record(form, 3);
    Record(form, 4);
    // Keeps the reply back, so the first check is certainly still out when the second command is
    // chosen.
    m_Sim.HoldNext("storePin");
    AnswerPrompts(wxID_OK, "246810");
    form.RunPinCommand(3);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("storePin") == 1; }));
    form.RunPinCommand(4);
    // The PIN typed for the second command causes no request of its own: the check already out
    // serves it too.
    EXPECT_EQ(m_Prompted.size(), 2u) << "still unverified: asked again";
    m_Sim.Release("storePin");
    ASSERT_TRUE(PumpUntil([&] { return !m_Ran.empty(); }));
    EXPECT_THAT(m_Ran, ElementsAre("4 " + account)) << "the later command, once";
    EXPECT_EQ(Count("storePin"), 1);
    // Gives a wrongly kept first command the chance to run before the count is taken again.
    PumpEvents();
    EXPECT_EQ(m_Ran.size(), 1u);
}

// The command opens its prompt on the current account, but the customer picks another one there.
// From then on the picked account is verified, current, and shown in the status bar.
TEST_F(MainFormPinCommandTest, AnotherAccountChosenInThePromptBecomesTheCurrentOne)
{
    Form& form = LogIn("demo01", "Tickora#01");
    TIKOProClass& engine = m_Host.m_Engine;
    const std::string first = engine.GetAccounts().GetCurrentAccount();
    // Picks whichever of the two accounts is not current, so the test does not depend on the
    // account the login starts with.
    const std::string other = first == "0011D0001" ? "0011S0002" : "0011D0001";
    Record(form, 23);
    AnswerPrompts(wxID_OK, "246810", other);
    form.RunPinCommand(23);
    ASSERT_TRUE(PumpUntil([&] { return engine.GetAccounts().GetCurrentAccount() == other; }));
    EXPECT_THAT(m_Ran, ElementsAre("23 " + other));
    EXPECT_EQ(engine.GetPinValid(other), 1);
    // The PIN was typed for the picked account, so the one the prompt opened with stays
    // unverified.
    EXPECT_EQ(engine.GetPinValid(first), 0);
    EXPECT_EQ(form.GetStatusText(0), wxString::FromUTF8(engine.GetAccounts().GetCurrentAccountDisplay()));
    EXPECT_EQ(form.GetStatusText(0).Find(wxString::FromUTF8(other)), 0);
    // The status bar's stored text and the label drawn over it have to change together.
    EXPECT_EQ(form.Label(0), form.GetStatusText(0).utf8_string());
}
} // namespace main_form_heartbeat_test
