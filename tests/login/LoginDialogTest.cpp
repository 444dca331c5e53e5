// The login dialog on a real display against the simulated broker: what it
// sends, what each answer opens, what it hands to the application, and the
// painted controls, banners, log target and launcher swap around it.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <curl/curl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/generic/statbmpg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/propgrid/propgrid.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>

#include "app/BannerLoader.h"
#include "app/SettingsDialogProp.h"
#include "app/core/AfterLoginSteps.h"
#include "engine/DeploymentHosts.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/reference/ReferenceListParser.h"
#include "engine/reference/SearchDatabase.h"
#include "engine/servers/ServerSettings.h"
#include "engine/session/Session.h"
#include "login/LoginDialog2.h"
#include "login/LoginDialogHost.h"
#include "login/MFADialog.h"
#include "login/PasswordPrompt.h"
#include "login/PasswordResetDlg2.h"
#include "login/WaitDlgUI.h"
#include "platform/gtk/PasswordVisibility.h"
#include "settings/AppConfig.h"
#include "tables/DataTable.h"
#include "tests/login/PasswordDialogTestSupport.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/GuiThreadAnswer.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/CallbackTimer.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"
#include "ui/core/WebLink.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace fs = std::filesystem;

namespace
{
// Devices the simulator's second-factor user (demo06) knows.
constexpr const char* NewDeviceId = "d2c4e6f8-0a1b-4c3d-8e5f-a7b9c1d3e5f7";
// Selects the other second-factor page in the tests below: the same user demo06 gets MFADialog
// page 1 with this device id and page 0 with NewDeviceId.
constexpr const char* DriftDeviceId = "4e3d2c1b-0a9f-4e8d-b7c6-5a4f3e2d1c0b";

/// The application as the dialog sees it; records the steps it is asked for.
class TestHost : public LoginDialogHost
{
public:
    // Keeps references, not copies, so the configuration and the engine must outlive the host. The
    // fixture ensures this by declaring both before m_Host.
    TestHost(AppConfig& config, TIKOProClass& engine) : m_Config(config), m_Engine(engine) {}

    AppConfig& GetConfig() override { return m_Config; }
    Servers& GetServers() override { return m_Engine.GetServers(); }
    Session& GetSession() override { return m_Engine.GetSession(); }
    const Display& GetDisplay() override { return m_Engine.GetDisplay(); }
    void WriteConfig() override { m_Config.Write(); }
    bool ShowConnectionSettings(wxWindow* parent) override
    {
        // Runs the real settings dialog on the same configuration and servers the login uses, so
        // that what a test saves there is what the next login reads.
        return SettingsDialogProp::Run(m_Config, &m_Engine.GetServers(), parent);
    }
    std::vector<WorkStep> LoadingSteps() override
    {
        // The order of these two checks is the precedence: a test's own steps win over
        // m_RealLoading. With neither set the list is empty, and a login goes on to InitAfterLogin
        // without loading anything.
        if (!m_OwnLoading.empty())
            return m_OwnLoading;
        return m_RealLoading ? AfterLoginSteps(m_Engine, m_Config.Get()) : std::vector<WorkStep>{};
    }
    // Records the call instead of acting on it. The tests compare the whole of m_Steps in order,
    // so a call too many, or one out of turn, fails them as surely as a missing one.
    void InitAfterLogin() override { m_Steps.push_back("InitAfterLogin"); }
    void CreateMainForm() override { m_Steps.push_back("CreateMainForm"); }

    std::vector<std::string> m_Steps;
    /// The application's own loading after a login instead of none.
    bool m_RealLoading = false;
    /// When set, the loading after a login instead of either.
    std::vector<WorkStep> m_OwnLoading;

private:
    AppConfig& m_Config;
    TIKOProClass& m_Engine;
};

/// The dialog with its controls open to the tests; links are recorded, not opened.
class Dialog : public LoginDialog2
{
public:
    using LoginDialog2::LoginDialog2;
    using LoginDialog3UI::m_BannerBitmap;
    using LoginDialog3UI::m_CancelButton;
    using LoginDialog3UI::m_CheckArea;
    using LoginDialog3UI::m_ForgotPasswordButton;
    using LoginDialog3UI::m_LoginButton;
    using LoginDialog3UI::m_LogText;
    using LoginDialog3UI::m_PasswordText;
    using LoginDialog3UI::m_ServerArea;
    using LoginDialog3UI::m_SettingsButton;
    using LoginDialog3UI::m_ShowPasswordToggle;
    using LoginDialog3UI::m_UserText;
    using LoginDialog3UI::m_VersionArea;

    /// One tick of the banner rotation, without waiting 5 s for it.
    void TickBanner()
    {
        // The event is built from the dialog's own timer and handed straight to the handler.
        // Nothing is queued, so the banner has changed by the time this returns.
        wxTimerEvent tick(m_BannerTimer);
        OnBannerTimer(tick);
    }
};

// Sends a left-button release without a press before it. The event is processed at once, so its
// effect can be checked right after the call. The position is relative to the window that gets it.
void ReleaseMouse(wxWindow* window, const wxPoint& at)
{
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(at);
    up.SetEventObject(window);
    window->ProcessWindowEvent(up);
}

/// What a modal dialog the login dialog opened is: its class and its title or page.
std::string Describe(wxDialog& dialog)
{
    const std::string title = dialog.GetTitle().utf8_string();
    // The first cast that fits decides the name. A class derived from one of these would have to
    // be tested before its base, or it would be reported as the base.
    if (dynamic_cast<PasswordAlmostExpiredDlg*>(&dialog))
        return "PasswordAlmostExpiredDlg " + title;
    if (dynamic_cast<PasswordExpiredDlg*>(&dialog))
        return "PasswordExpiredDlg " + title;
    if (dynamic_cast<NewUserPasswordPrompt*>(&dialog))
        return "NewUserPasswordPrompt " + title;
    // The page number is part of the description because it tells the two second-factor cases
    // apart: a new device gives "MFADialog page 0", the drifting one "MFADialog page 1".
    if (dynamic_cast<MFADialog*>(&dialog))
        return "MFADialog page " + std::to_string(Find<wxSimplebook>(&dialog)->GetSelection());
    if (dynamic_cast<SettingsDialogProp*>(&dialog))
        return "SettingsDialogProp " + title;
    if (dynamic_cast<PasswordResetDlg2*>(&dialog))
        return "PasswordResetDlg2";
    // An unforeseen dialog does not stop the login here. Its title lands in m_Opened, where the
    // test's comparison fails and shows which dialog it was.
    return "unexpected " + title;
}

/// A local port on which nothing listens.
int DeadPort()
{
    // Binding with port 0, left by the zeroed address, makes the system choose a free port.
    // getsockname reads back which one it was, and closing the socket leaves that port without a
    // listener. The number comes in network byte order, hence ntohs.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

/// A picture of one colour, as a banner file.
void WritePicture(const std::string& path, const wxColour& colour)
{
    fs::create_directories(fs::path(path).parent_path());
    wxImage picture(40, 30);
    picture.SetRGB(wxRect(0, 0, 40, 30), colour.Red(), colour.Green(), colour.Blue());
    // An ASSERT leaves just this helper, not the test that called it, and it needs a function
    // returning void. The failure is still recorded against the test.
    ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
}

BannerItem Banner(const std::string& file, const std::string& target)
{
    BannerItem banner;
    banner.ImageFile = file;
    banner.Target = target;
    return banner;
}

wxColour ColourOf(const wxGenericStaticBitmap* picture)
{
    const wxImage image = picture->GetBitmap().ConvertToImage();
    // One pixel stands for the whole picture, which holds because WritePicture fills it with a
    // single colour. The bitmap must be at least 6 by 6 pixels for this point to exist.
    return wxColour(image.GetRed(5, 5), image.GetGreen(5, 5), image.GetBlue(5, 5));
}

wxPoint CentreOf(wxSizerItem* area)
{
    // The rectangle the sizer gave the area, in the coordinates of the window it lays out, which
    // is what ReleaseMouse expects for a painted control that has no window of its own.
    const wxRect rect = area->GetRect();
    return rect.GetTopLeft() + wxPoint(rect.width / 2, rect.height / 2);
}

class LoginDialogTest : public SimBrokerTest
{
protected:
    LoginDialogTest()
    {
        // A function-local static, so the image handlers are registered once per process, however
        // many tests build the fixture. The banner pictures and the screenshot need the PNG
        // handler.
        static const bool handlers = []
        {
            wxInitAllImageHandlers();
            return true;
        }();
        (void)handlers;
        // Copied under relative names into the current directory. copy_file throws when the target
        // already exists, so each test has to start in a directory without these files; m_WorkDir
        // is constructed before this body runs.
        for (const char* picture : {"login-00.png", "login-01.png"})
            fs::copy_file(fs::path(TICKORA_RESOURCE_DIR) / picture, picture);
        // A custom server (index 7): the login goes where it is configured.
        m_Config.Update(
            [this](AppConfig::Values& values)
            {
                values.m_Server = "127.0.0.1";
                values.m_SecurePort = std::to_string(m_Sim.HttpsPort());
                values.m_CaBundle = m_Sim.CaFile();
            });
        // GetDevice's result is copied, changed and set back; without SetDevice the session would
        // keep its old device. Tests that need another device id repeat the same three steps.
        Session::Device device = m_Engine.GetSession().GetDevice();
        device.m_DeviceId = NewDeviceId;
        device.m_DeviceModel = "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz";
        device.m_DeviceGivenName = "meja-kerja";
        device.m_OsVersion = "6.1.0.13";
        m_Engine.GetSession().SetDevice(device);
        // The default answer to a modal dialog: note what it is and close it with m_DialogAnswer.
        // The member is read when the dialog opens, so a test can change the answer between
        // logins. A later OnDialog call takes this handler's place, and m_Opened then fills only
        // if the new one does it.
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                m_Opened.push_back(Describe(dialog));
                return m_DialogAnswer;
            });
    }

    // Closes the dialog while the members still exist. It works on m_Host, and through it on the
    // configuration and the engine, which are destroyed after this body.
    ~LoginDialogTest() override { Close(); }

    /// A new dialog, shown without a modal loop (its end hides it).
    Dialog& Open()
    {
        // One dialog at a time: the one before is destroyed first. A reference returned by an
        // earlier Open is therefore invalid from here on.
        Close();
        m_Dialog = new Dialog(m_Host, nullptr, wxID_ANY);
        m_Dialog->Show();
        PumpEvents();
        return *m_Dialog;
    }

    void Close()
    {
        if (!m_Dialog)
            return;
        // A top-level window is not deleted by Destroy itself but put on a list that the event
        // loop empties. Without the PumpEvents below, the dialog's destructor would not have run
        // when Close returns, and tests that check what it gives back would look too early.
        m_Dialog->Destroy();
        m_Dialog = nullptr;
        PumpEvents();
    }

    /// Fills the fields, clicks "Login" and waits until the attempt is over.
    void LogIn(const std::string& user, const std::string& password)
    {
        // Needs an open dialog. Both fields are overwritten, also a preset user name. The wait
        // ends when "Login" is enabled again, which is at once for a blank password. A successful
        // login hides the dialog separately, so the tests wait for Ended() after this.
        m_Dialog->m_UserText->SetValue(wxString::FromUTF8(user));
        m_Dialog->m_PasswordText->SetValue(wxString::FromUTF8(password));
        Click(m_Dialog->m_LoginButton);
        EXPECT_TRUE(PumpUntil([this] { return m_Dialog->m_LoginButton->IsEnabled(); }));
    }

    /// Hidden, as the toolkit shows it: wxGTK marks a window shown again when
    /// the display's late answer to an earlier showing arrives after a hide.
    bool Ended() const { return !gtk_widget_get_visible(m_Dialog->GetHandle()); }

    // The box is looked up below the dialog each time, so a new dialog brings its own. Null when
    // there is none.
    WaitDlgUI* WaitBox() const { return Find<WaitDlgUI>(m_Dialog); }

    /// The login requests the simulator received, in order.
    std::vector<SimRequest> Logins() const
    {
        // Filters by the simulator's name for the login request, leaving the loading's requests
        // out. Refused and failed logins count too, as long as the request reached the simulator.
        std::vector<SimRequest> logins;
        for (SimRequest& request : m_Sim.Received())
            if (request.name == "login3")
                logins.push_back(std::move(request));
        return logins;
    }

    std::vector<std::string> Messages() const
    {
        // Text and caption joined as "text | caption". The list covers the whole test so far, not
        // the last login alone; a test that logs in several times has to skip the older entries.
        std::vector<std::string> texts;
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text + " | " + message.caption);
        return texts;
    }

    wxString Server() const { return m_Config.Get().m_Server; }

    // The order of these members matters. They are constructed from top to bottom, and m_Host
    // binds references to m_Config and m_Engine, so both must come before it. The work directory
    // comes first so that it outlives everything that may touch files in it.
    TempWorkDir m_WorkDir;
    AppConfig m_Config;
    TIKOProClass m_Engine;
    TestHost m_Host{m_Config, m_Engine};
    MessageBoxCapture m_Capture;
    /// How the capture answers the modal dialogs the login opens.
    int m_DialogAnswer = wxID_CANCEL;
    std::vector<std::string> m_Opened;
    // A plain pointer because the toolkit deletes the window after Destroy. Null means no dialog
    // is open, which is what makes a second Close harmless.
    Dialog* m_Dialog = nullptr;
};
} // namespace

TEST_F(LoginDialogTest, ASuccessEndsWithOkAndOnlyTheFirstBuildsTheMainWindow)
{
    Dialog& dialog = Open();
    EXPECT_TRUE(IsFocusInWindow(dialog.m_UserText)) << "no user name yet";
    ASSERT_NE(WaitBox(), nullptr);
    EXPECT_FALSE(WaitBox()->IsShown());

    // The delay must outlast the automatic login's timer started below. Only then does the timer
    // fire while the first attempt is still out, and the single request counted at the end proves
    // that it sent nothing.
    m_Sim.DelayNext("login3", std::chrono::milliseconds(1500));
    dialog.m_UserText->SetValue("demo01");
    dialog.m_PasswordText->SetValue("Tickora#01");
    Click(dialog.m_LoginButton);
    EXPECT_FALSE(dialog.m_PasswordText->IsEnabled());
    EXPECT_FALSE(dialog.m_LoginButton->IsEnabled());
    EXPECT_TRUE(WaitBox()->IsShown());
    EXPECT_NE(Find<wxStaticText>(WaitBox()), nullptr);
    EXPECT_EQ(Find<wxStaticText>(WaitBox())->GetLabel(), "Mohon Menunggu Sebentar");
    // The automatic login fires while the first attempt is out: it sends nothing.
    dialog.StartAutoLogin("demo01", "Tickora#01");

    ASSERT_TRUE(PumpUntil([this] { return Ended(); }));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_TRUE(dialog.LoginSucceeded());
    EXPECT_THAT(m_Host.m_Steps, ElementsAre("InitAfterLogin", "CreateMainForm"));
    EXPECT_EQ(m_Config.Get().m_DefaultUser, "demo01");
    EXPECT_EQ(static_cast<int>(m_Engine.GetSession().GetState()), 1);
    EXPECT_FALSE(WaitBox()->IsShown());
    ASSERT_EQ(Logins().size(), 1u);

    // After the session expired the main window shows the dialog again; Enter
    // in the password field logs in like "Login", and the main window is not
    // built a second time.
    m_Host.m_Steps.clear();
    // Same dialog object, not a new one: that is why the second login expects "InitAfterLogin"
    // alone. After this call the user name is locked and the focus sits on "Login".
    dialog.PrepareRelogin();
    dialog.Show();
    PumpEvents();
    EXPECT_FALSE(dialog.m_UserText->IsEnabled());
    EXPECT_TRUE(IsFocusInWindow(dialog.m_LoginButton));
    // No password is typed for this second login. The attempt goes out with what the field still
    // holds, and the request count of 2 shows that it did.
    PressEnter(dialog.m_PasswordText);
    ASSERT_TRUE(PumpUntil([this] { return Ended(); }));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_THAT(m_Host.m_Steps, ElementsAre("InitAfterLogin"));
    EXPECT_EQ(Logins().size(), 2u);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(LoginDialogTest, ABlankPasswordSendsNothingAndAUserNameIsSentAsTyped)
{
    Dialog& dialog = Open();
    // Spaces and a tab count as blank, so the message comes before anything is sent. The user name
    // further down is treated differently: its spaces go to the server untouched.
    LogIn("demo01", " \t ");
    EXPECT_THAT(Messages(), ElementsAre("Please input password | Error"));
    EXPECT_EQ(m_Capture.Messages()[0].style, wxOK | wxCENTRE);
    EXPECT_TRUE(dialog.m_PasswordText->IsEnabled());
    EXPECT_THAT(Logins(), IsEmpty());

    LogIn(" demo01 ", "Tickora#01");
    ASSERT_EQ(Logins().size(), 1u);
    rapidjson::Document body;
    body.Parse(Logins()[0].body.c_str());
    // Stops the test before the members are read: RapidJSON's operator[] and GetString require an
    // object and a string and assert otherwise.
    ASSERT_TRUE(body.IsObject());
    EXPECT_STREQ(body["user"].GetString(), " demo01 ");
    EXPECT_STREQ(body["device_id"].GetString(), NewDeviceId);
    // The transfer library's version text is the login's user agent, in the
    // header and in the body alike.
    EXPECT_EQ(Logins()[0].Header("User-Agent"), curl_version());
    EXPECT_STREQ(body["user_agent"].GetString(), curl_version());
    // The server refuses that name; its message is shown and the dialog stays.
    EXPECT_THAT(Messages(),
                ElementsAre("Please input password | Error", "Invalid User ID or Password | Message"));
    EXPECT_FALSE(Ended());
    EXPECT_THAT(m_Host.m_Steps, IsEmpty());
}

TEST_F(LoginDialogTest, EachSessionStateOpensItsPromptOrTheSecondFactor)
{
    // One login and the dialog it must open. The same user can appear twice with different
    // answers, which shows whether the answer or the session state decides the outcome.
    struct Case
    {
        const char* user;
        const char* password;
        const char* device;
        /// What the capture answers.
        int answer;
        const char* opened;
        bool loggedIn;
    };
    const std::vector<Case> cases = {
        // The program starts even when the user puts the change off ("Nanti").
        {"demo03", "Tickora#03", NewDeviceId, wxID_CANCEL,
         "PasswordAlmostExpiredDlg Password Hampir Kadaluarsa", true},
        // Expired and first use: back to the login, whichever button closed the prompt.
        {"demo04", "Tickora#04", NewDeviceId, wxID_OK, "PasswordExpiredDlg Password Kadaluarsa", false},
        {"demo05", "Tickora#05", NewDeviceId, wxID_CANCEL, "NewUserPasswordPrompt Selamat Datang di TIKO",
         false},
        {"demo05", "Tickora#05", NewDeviceId, wxID_OK, "NewUserPasswordPrompt Selamat Datang di TIKO", false},
        // The second factor: only its OK completes the login.
        {"demo06", "Tickora#06", NewDeviceId, wxID_OK, "MFADialog page 0", true},
        {"demo06", "Tickora#06", NewDeviceId, wxID_CANCEL, "MFADialog page 0", false},
        {"demo06", "Tickora#06", DriftDeviceId, wxID_OK, "MFADialog page 1", true},
        {"demo06", "Tickora#06", DriftDeviceId, wxID_CANCEL, "MFADialog page 1", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.user) + " answering " + std::to_string(c.answer));
        // The session is shared by all the cases, so the device is set again before each login;
        // otherwise the demo06 rows after a device change would run with the wrong one.
        Session::Device device = m_Engine.GetSession().GetDevice();
        device.m_DeviceId = c.device;
        m_Engine.GetSession().SetDevice(device);
        m_DialogAnswer = c.answer;
        m_Opened.clear();
        m_Host.m_Steps.clear();
        Dialog& dialog = Open();
        LogIn(c.user, c.password);
        // Only a completed login hides the dialog, so only then is there something to wait for. In
        // the other cases the prompt has been answered and "Login" enabled again by the time LogIn
        // returns.
        if (c.loggedIn)
        {
            ASSERT_TRUE(PumpUntil([this] { return Ended(); }));
        }
        EXPECT_THAT(m_Opened, ElementsAre(c.opened));
        EXPECT_EQ(Ended(), c.loggedIn);
        EXPECT_EQ(dialog.LoginSucceeded(), c.loggedIn);
        if (c.loggedIn)
        {
            EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
            // "CreateMainForm" is expected in each successful case because Open builds a fresh
            // dialog per case. The rule that the main window is built once applies to logins
            // through the same dialog.
            EXPECT_THAT(m_Host.m_Steps, ElementsAre("InitAfterLogin", "CreateMainForm"));
        }
        else
        {
            EXPECT_THAT(m_Host.m_Steps, IsEmpty());
            EXPECT_TRUE(dialog.m_PasswordText->IsEnabled());
        }
        EXPECT_THAT(Messages(), IsEmpty());
    }
}

TEST_F(LoginDialogTest, AChangedPasswordDoesNotStayInThePasswordField)
{
    struct Case
    {
        const char* user;
        const char* password;
        /// "Ubah" changes the password; otherwise the prompt is put off.
        bool change;
        bool loggedIn;
    };
    const std::vector<Case> cases = {
        {"demo03", "Tickora#03", false, true}, // put off: nothing was changed
        {"demo03", "Tickora#03", true, true},  // about to expire: the login goes on
        {"demo04", "Tickora#04", true, false}, // expired: back to the login
        {"demo05", "Tickora#05", true, false}, // first use: back to the login
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.user) + (c.change ? " changing" : " putting off"));
        // Serves two kinds of dialog: the prompt, where it clicks "Ubah" or "Nanti", and the
        // change form that "Ubah" leads to. Both are really shown and clicked, so their own
        // handlers set the return code that is passed back to the login. The handler is set anew
        // for each case because it refers to the loop's current one.
        m_Capture.OnDialog(
            [&c](wxDialog& dialog)
            {
                if (auto* change = dynamic_cast<PasswordDialog*>(&dialog))
                {
                    // The form's text fields in the order of its child list: the current password
                    // first, then the new one twice. The position is the only thing that tells
                    // them apart, so a field added or moved in the form breaks this.
                    std::vector<wxTextCtrl*> fields;
                    for (wxWindow* child : change->GetChildren())
                        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
                            fields.push_back(field);
                    // EXPECT, since the lambda returns a value and ASSERT would not compile here.
                    // With fewer than three fields, at() below throws instead of reading past the
                    // end.
                    EXPECT_EQ(fields.size(), 3u);
                    fields.at(0)->SetValue(c.password);
                    fields.at(1)->SetValue("Baru#2025x");
                    fields.at(2)->SetValue("Baru#2025x");
                    EXPECT_TRUE(ShowOnScreen(*change));
                    Click(change->FindWindow(PasswordDialogUI::ID_SUBMIT));
                    // Submitting does not close the form by itself at the click; the events must
                    // run until it is hidden, and only then is its return code the final one.
                    EXPECT_TRUE(PumpUntil([&] { return !change->IsShown(); }));
                    return change->GetReturnCode();
                }
                EXPECT_TRUE(ShowOnScreen(dialog));
                const wxString label = c.change ? "Ubah" : "Nanti";
                auto* button = dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel(label, &dialog));
                EXPECT_NE(button, nullptr) << label;
                if (button != nullptr)
                    Click(button);
                return dialog.GetReturnCode();
            });
        // The capture collects messages over all cases. With one change done before, shown is 1
        // and the slice below begins at the second message, so each case is judged by its own
        // messages.
        const std::size_t shown = m_Capture.Messages().size();
        Dialog& dialog = Open();
        LogIn(c.user, c.password);
        if (c.loggedIn)
        {
            ASSERT_TRUE(PumpUntil([this] { return Ended(); }));
        }
        EXPECT_EQ(dialog.LoginSucceeded(), c.loggedIn);
        // After a change the old password must be gone from the field, whether or not the login
        // went on. When the prompt is put off, the typed one stays.
        EXPECT_EQ(dialog.m_PasswordText->GetValue(), c.change ? "" : c.password);
        const std::vector<std::string> all = Messages();
        const std::vector<std::string> now(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end());
        if (c.change)
            EXPECT_THAT(now, ElementsAre("Password Changed | Message"));
        else
            EXPECT_THAT(now, IsEmpty());
    }
}

TEST_F(LoginDialogTest, TheSecondFactorsHelpTakesItsPageAndNumberFromTheSettings)
{
    // Keys an administrator puts in the file; the program never writes them.
    WriteFileBytes("Tickora.ini", "[Connection]\n"
                                  "DataUpdateURL=https://data.broker.example/pengkinian\n"
                                  "CustomerServicePhone=021-555-0199\n");
    // Read comes before the update on purpose. The file just written names no server, so the
    // simulator's address, port and certificate are put in afterwards, as the fixture did at
    // first.
    m_Config.Read();
    m_Config.Update(
        [this](AppConfig::Values& values)
        {
            values.m_Server = "127.0.0.1";
            values.m_SecurePort = std::to_string(m_Sim.HttpsPort());
            values.m_CaBundle = m_Sim.CaFile();
        });
    std::vector<std::string> opened;
    // Stands in for the browser as long as this object lives: the address is recorded and true
    // reports it as opened. Nothing is started on the desktop.
    const WebLink::ScopedLauncher browser(
        [&opened](const std::string& url)
        {
            opened.push_back(url);
            return true;
        });
    std::string help;
    std::string link;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            // The dialog can hold more than one rich text control, so the help is picked by a
            // phrase from its text.
            wxRichTextCtrl* text = Find<wxRichTextCtrl>(
                &dialog, [](wxRichTextCtrl& t) { return t.GetValue().Contains("Pastikan nomor HP"); });
            EXPECT_NE(text, nullptr);
            if (text == nullptr)
                return static_cast<int>(wxID_CANCEL);
            help = text->GetValue().utf8_string();
            // The address is a style attribute of the characters, not part of the text, so the
            // positions are tried one after another until the first that carries a URL. If there
            // is none, link stays empty and the comparison after the login fails.
            for (long position = 0; position < text->GetLastPosition() && link.empty(); ++position)
            {
                wxRichTextAttr style;
                if (text->GetStyle(position, style) && style.HasURL())
                    link = style.GetURL().utf8_string();
            }
            // A click on the link, as the control reports it.
            if (link == "https://data.broker.example/pengkinian")
            {
                wxTextUrlEvent click(text->GetId(), wxMouseEvent(wxEVT_LEFT_UP), 0, 1);
                click.SetString(wxString::FromUTF8(link));
                click.SetEventObject(text);
                text->GetEventHandler()->ProcessEvent(click);
            }
            return static_cast<int>(wxID_CANCEL);
        });
    Session::Device device = m_Engine.GetSession().GetDevice();
    // This device leads to MFADialog page 1, the page whose help is read here. The handler cancels
    // the dialog, so the login itself does not complete and is not checked.
    device.m_DeviceId = DriftDeviceId;
    m_Engine.GetSession().SetDevice(device);
    Open();
    LogIn("demo06", "Tickora#06");
    EXPECT_THAT(help, HasSubstr("Customer Service (021-555-0199)"));
    EXPECT_EQ(link, "https://data.broker.example/pengkinian");
    EXPECT_THAT(opened, ElementsAre("https://data.broker.example/pengkinian"))
        << "through the one web-link gate";
}

TEST_F(LoginDialogTest, AnyFailureButAnAnswerShowsTryAgain)
{
    Dialog& dialog = Open();
    LogIn("demo01", "Wrong#01");
    EXPECT_THAT(Messages(), ElementsAre("Invalid User ID or Password | Message"));

    // The body claims success on purpose. The status 503 alone has to make this a failure, so the
    // dialog must not believe the "true" in it.
    m_Sim.NextReply("login3", 503, R"({"result":"true","message":""})");
    LogIn("demo01", "Tickora#01");
    // Nothing listens on the configured port any more.
    m_Config.Update([](AppConfig::Values& values) { values.m_SecurePort = std::to_string(DeadPort()); });
    LogIn("demo01", "Tickora#01");

    EXPECT_THAT(Messages(), ElementsAre("Invalid User ID or Password | Message", "Try Again | Message",
                                        "Try Again | Message"));
    EXPECT_EQ(m_Capture.Messages()[1].style, wxOK | wxCENTRE);
    EXPECT_FALSE(Ended());
    EXPECT_FALSE(dialog.LoginSucceeded());
    EXPECT_FALSE(WaitBox()->IsShown());
    EXPECT_THAT(m_Host.m_Steps, IsEmpty());
    // Three attempts, two requests: the wrong password and the one answered with 503. The third
    // went to the dead port and never reached the simulator.
    EXPECT_EQ(Logins().size(), 2u);
    // Whatever was logged meanwhile, no password is in it.
    wxLogError("a logged error");
    const std::string log = dialog.m_LogText->GetValue().utf8_string();
    EXPECT_THAT(log, HasSubstr("a logged error"));
    EXPECT_THAT(log, Not(HasSubstr("Wrong#01")));
    EXPECT_THAT(log, Not(HasSubstr("Tickora#01")));
}

// A server that answers the login with a megabyte of "message": the box shows
// a screenful and says the rest is left out, and the GUI thread keeps
// answering (a timer's ticks, a posted call) while the box comes up and
// while it is up, as the customer's clicks and the program's timers need.
TEST_F(LoginDialogTest, AHugeServerMessageShowsAScreenfulAndTheProgramKeepsAnswering)
{
    std::string flood;
    // Grows by whole sentences, so the text ends up slightly over 1 MiB. It contains no quotes or
    // backslashes and can be put into the JSON string below without escaping.
    while (flood.size() < 1024 * 1024)
        flood += "Sistem sedang dalam pemeliharaan, silakan coba beberapa saat lagi. ";
    m_Sim.NextReply("login3", 200, R"({"result":"false","message":")" + flood + R"("})");
    Dialog& dialog = Open();
    // The real box, in its own modal loop, as the customer gets it.
    ModalPrompt::ScopedHandlers realBoxes({}, [](wxDialog&) { return wxID_CANCEL; });

    // Every 20 ms the GUI thread notes how long it worked since its last
    // tick, and while the box is up how long before a call it posted ran.
    int ticksWithBox = 0;
    std::string shownText;
    // The check runs from a timer because LogIn is stuck in the box's modal loop and cannot look
    // for itself. After ten ticks with the box up it closes the box; without that, LogIn would not
    // return. A few more ticks may see the box before it is gone, hence the test for exactly 10
    // here and for at least 10 later.
    GuiThreadAnswer watch(
        [&](GuiThreadAnswer& answer)
        {
            const std::vector<ShownMessageBox> boxes = ShownMessageBoxes();
            if (boxes.empty())
                return;
            shownText = boxes.front().text;
            answer.Post();
            if (++ticksWithBox == 10)
                ModalPrompt::EndInnermostMessage();
        });
    LogIn("demo01", "Tickora#01");
    watch.Stop();

    using std::chrono::milliseconds;
    // Unbounded, the text kept the GUI thread at work for seconds (4.5 s in an
    // optimised build); bounded it takes tens of milliseconds there, and a
    // thread-sanitized build, several times slower, stays well under a second.
    const milliseconds busiest(1000);
    EXPECT_GE(ticksWithBox, 10) << "the box came up";
    EXPECT_LT(watch.LongestWorkBetweenTicks(), busiest)
        << std::chrono::duration_cast<milliseconds>(watch.LongestWorkBetweenTicks()).count() << " ms";
    EXPECT_LT(watch.LongestWorkBeforePosted(), busiest)
        << std::chrono::duration_cast<milliseconds>(watch.LongestWorkBeforePosted()).count() << " ms";
    // rfind with position 0 asks whether the text starts with the phrase: the beginning of the
    // message is kept and the end is cut.
    EXPECT_EQ(shownText.rfind("Sistem sedang dalam pemeliharaan", 0), 0u);
    EXPECT_LT(shownText.size(), 4000u);
    EXPECT_THAT(shownText, HasSubstr(" more characters not shown]"));
    EXPECT_FALSE(dialog.LoginSucceeded());
}

TEST_F(LoginDialogTest, TheAutomaticLoginFillsTheFieldsAndLogsInAfterHalfASecond)
{
    Dialog& dialog = Open();
    // Fills the fields at once but starts the login from a timer. No events are pumped before the
    // check for an empty request list, so the timer cannot have fired yet, however slow the
    // machine is.
    dialog.StartAutoLogin("demo01", "Tickora#01");
    EXPECT_EQ(dialog.m_UserText->GetValue(), "demo01");
    EXPECT_EQ(dialog.m_PasswordText->GetValue(), "Tickora#01");
    EXPECT_THAT(Logins(), IsEmpty()) << "not before the timer";

    ASSERT_TRUE(PumpUntil([this] { return Ended(); }));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(Logins().size(), 1u);
    EXPECT_THAT(m_Host.m_Steps, ElementsAre("InitAfterLogin", "CreateMainForm"));
}

TEST_F(LoginDialogTest, TheServerChoiceFollowsTheConfiguredHost)
{
    // The main host's second name selects "Main Server"; a login then stores
    // its first name. The blank password stops the login after that.
    m_Config.Update([](AppConfig::Values& values)
                    { values.m_Server = DeploymentHosts::MainTradingHostAlias; });
    // Opened after the configuration was changed, because the painted choice is set up from it
    // when the dialog is built. The same goes for the second Open below.
    Open();
    LogIn("demo01", "");
    EXPECT_EQ(Server(), DeploymentHosts::MainTradingHost);
    // The line breaks around the entry make sure that a whole line matches, not a longer key
    // ending in "Server" or a longer host name.
    EXPECT_THAT(ReadFileBytes("Tickora.ini"),
                HasSubstr(std::string("\nServer=") + DeploymentHosts::MainTradingHost + "\n"));
    EXPECT_EQ(m_Engine.GetServerSettings().m_Server, DeploymentHosts::MainTradingHost);

    // A host of no choice is used as configured ...
    m_Config.Update([](AppConfig::Values& values) { values.m_Server = "10.1.2.3"; });
    Dialog& dialog = Open();
    LogIn("demo01", "");
    EXPECT_EQ(Server(), "10.1.2.3");
    // ... until a painted choice is clicked: its upper, middle and lower third.
    const wxRect servers = dialog.m_ServerArea->GetRect();
    // The area holds three choices on top of each other, and a click goes to the middle of one.
    // With a height of 90, third is 30, and the choices 1, 2 and 0 are clicked 45, 75 and 15 below
    // the top. Ending with 0 sets up the check after the loop.
    const int third = servers.height / 3;
    for (int choice : {1, 2, 0})
    {
        ReleaseMouse(&dialog, wxPoint(servers.x + 40, servers.y + choice * third + third / 2));
        // The click alone changes only the dialog's choice. The login attempt writes it to the
        // configuration before it looks at the password, so a blank one is enough to see the host
        // without sending anything.
        LogIn("demo01", "");
        EXPECT_EQ(Server(), DeploymentHosts::TradingHosts[choice]) << choice;
    }
    // A click on no painted control changes nothing.
    ReleaseMouse(&dialog, CentreOf(dialog.m_VersionArea));
    LogIn("demo01", "");
    EXPECT_EQ(Server(), DeploymentHosts::TradingHosts[0]);
    EXPECT_THAT(Logins(), IsEmpty());
}

TEST_F(LoginDialogTest, TheSettingsDecideTheServerAgainAndForgotPasswordOpensTheReset)
{
    Dialog& dialog = Open();
    // Picks a painted server that has not been stored yet, as no login follows. The settings
    // dialog therefore still shows "Custom", and saving there has to win over this click.
    ReleaseMouse(&dialog,
                 wxPoint(dialog.m_ServerArea->GetRect().x + 20, dialog.m_ServerArea->GetRect().y + 30));
    // The user picks a custom server in the real settings dialog and saves it.
    m_Capture.OnDialog(
        [this](wxDialog& settings)
        {
            m_Opened.push_back(Describe(settings));
            // Queued before ShowModal below and run by its modal loop. Called directly, the steps
            // would come before the dialog is running; placed after ShowModal, they would wait for
            // a dialog nobody closes.
            settings.CallAfter(
                [&settings]
                {
                    auto* grid = Find<wxPropertyGrid>(&settings);
                    ASSERT_NE(grid, nullptr);
                    EXPECT_EQ(grid->GetPropertyValueAsString("Server"), "Custom");
                    // ChangePropertyValue acts like an edit by the user, with the grid's
                    // validation and change events. Setting the value silently would skip the
                    // dialog's handlers for it.
                    grid->ChangePropertyValue("Server", 8);
                    grid->ChangePropertyValue("Custom Server", wxString("10.9.9.9"));
                    auto* save = dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel("Save", &settings));
                    ASSERT_NE(save, nullptr);
                    wxCommandEvent click(wxEVT_BUTTON, save->GetId());
                    click.SetEventObject(save);
                    save->ProcessWindowEvent(click);
                });
            return settings.ShowModal();
        });
    Click(dialog.m_SettingsButton);
    EXPECT_THAT(m_Opened, ElementsAre("SettingsDialogProp Settings"));
    EXPECT_EQ(Server(), "10.9.9.9");
    // The backup server clicked before no longer holds: the saved host does.
    LogIn("demo01", "");
    EXPECT_EQ(Server(), "10.9.9.9");

    m_Opened.clear();
    m_Capture.OnDialog(
        [this](wxDialog& reset)
        {
            m_Opened.push_back(Describe(reset));
            return wxID_CANCEL;
        });
    Click(dialog.m_ForgotPasswordButton);
    EXPECT_THAT(m_Opened, ElementsAre("PasswordResetDlg2"));
    EXPECT_FALSE(Ended());
}

TEST_F(LoginDialogTest, ThePaintedCheckBoxTogglesTheIdleLogout)
{
    Dialog& dialog = Open();
    EXPECT_FALSE(m_Config.Get().m_LogoutAfterIdle);
    ReleaseMouse(&dialog, CentreOf(dialog.m_CheckArea));
    EXPECT_TRUE(m_Config.Get().m_LogoutAfterIdle);
    // Anywhere in the area, the label included.
    const wxRect check = dialog.m_CheckArea->GetRect();
    // One pixel inside the right edge and on the top row, still part of the area, so the setting
    // flips back. The last click, 3 pixels below the bottom edge, is outside and must leave it
    // alone.
    ReleaseMouse(&dialog, wxPoint(check.GetRight() - 1, check.y));
    EXPECT_FALSE(m_Config.Get().m_LogoutAfterIdle);
    ReleaseMouse(&dialog, wxPoint(check.x + 5, check.GetBottom() + 3));
    EXPECT_FALSE(m_Config.Get().m_LogoutAfterIdle);
}

TEST_F(LoginDialogTest, BannersRotateAndOnlyWebLinksOpen)
{
    std::vector<std::string> opened;
    const WebLink::ScopedLauncher browser(
        [&opened](const std::string& url)
        {
            opened.push_back(url);
            return true;
        });
    Dialog& dialog = Open();
    EXPECT_FALSE(dialog.m_BannerBitmap->IsShown());
    dialog.TickBanner();
    EXPECT_FALSE(dialog.m_BannerBitmap->IsShown()) << "no banners: no picture";
    ReleaseMouse(dialog.m_BannerBitmap, wxPoint(10, 10));
    EXPECT_THAT(opened, IsEmpty());

    // One banner: the same picture is read again at every tick.
    std::map<int, BannerItem>& banners = m_Engine.GetDisplay().GetLoginBanners();
    WritePicture("banner/one.png", *wxRED);
    banners[0] = Banner("banner/one.png", "https://broker.example/promo");
    dialog.TickBanner();
    EXPECT_TRUE(dialog.m_BannerBitmap->IsShown());
    EXPECT_EQ(ColourOf(dialog.m_BannerBitmap), *wxRED);
    EXPECT_EQ(dialog.m_BannerBitmap->GetBitmap().GetSize(), dialog.m_BannerBitmap->GetSize())
        << "scaled to the banner's place";
    WritePicture("banner/one.png", *wxBLUE);
    dialog.TickBanner();
    EXPECT_EQ(ColourOf(dialog.m_BannerBitmap), *wxBLUE);
    ReleaseMouse(dialog.m_BannerBitmap, wxPoint(10, 10));

    // Links from the downloaded list open only when they are web pages; a
    // picture that cannot be read leaves the one shown before.
    banners[1] = Banner("banner/missing.png", "javascript:alert(1)");
    banners[2] = Banner("banner/one.png", "HTTP://broker.example/upper");
    banners[3] = Banner("banner/one.png", "file:///etc/passwd");
    banners[4] = Banner("banner/one.png", "ftp://broker.example/x");
    // Traced from banner 0: tick 1 goes to the missing picture with the script link, 2 to the
    // upper-case HTTP address, 3 to the file link, 4 to the ftp link, and 5 wraps round to banner
    // 0. Blue stays visible throughout, and of the five clicks only the second and the fifth open
    // something.
    for (int i = 1; i <= 5; ++i)
    {
        dialog.TickBanner();
        EXPECT_EQ(ColourOf(dialog.m_BannerBitmap), *wxBLUE);
        ReleaseMouse(dialog.m_BannerBitmap, wxPoint(10, 10));
    }
    EXPECT_THAT(opened, ElementsAre("https://broker.example/promo", "HTTP://broker.example/upper",
                                    "https://broker.example/promo"));
}

TEST_F(LoginDialogTest, CancelEndsWith16AndItsLoginNeverCompletes)
{
    // Built by hand instead of by Open, which would already show it: this test needs the real
    // modal loop to see the return code. It is still kept in m_Dialog, so WaitBox, Ended and the
    // final Close work as usual.
    m_Dialog = new Dialog(m_Host, nullptr, wxID_ANY);
    Dialog& dialog = *m_Dialog;
    m_Sim.DelayNext("login3", std::chrono::milliseconds(3000));
    // Runs inside the modal loop started below. Cancel is clicked right after "Login", well within
    // the three seconds the answer is held back, so the attempt is certainly still out.
    dialog.CallAfter(
        [&dialog]
        {
            dialog.m_UserText->SetValue("demo01");
            dialog.m_PasswordText->SetValue("Tickora#01");
            Click(dialog.m_LoginButton);
            Click(dialog.m_CancelButton);
        });
    EXPECT_EQ(dialog.ShowModal(), 16);
    EXPECT_FALSE(WaitBox()->IsShown());

    // Shown again, the dialog logs in; the cancelled attempt did nothing.
    dialog.Show();
    // The condition also acts: it clicks "Login" whenever the button is ready, since the cancelled
    // attempt may still be winding down when the dialog comes back.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // Once ended, the dialog is hidden with its button enabled again:
            // a click then would start a login no user could start.
            if (Ended())
                return true;
            if (dialog.m_LoginButton->IsEnabled())
                Click(dialog.m_LoginButton);
            return false;
        }));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    // A late completion of the cancelled attempt would add its own entries here, so the exact list
    // proves that just the second login went through.
    EXPECT_THAT(m_Host.m_Steps, ElementsAre("InitAfterLogin", "CreateMainForm"));
    EXPECT_THAT(Messages(), IsEmpty()) << "the cancelled transfer is no failure to report";
}

TEST_F(LoginDialogTest, TheLoadingAfterALoginNamesEachStepKeepsTheEventLoopAndCancelEndsIt)
{
    using namespace std::chrono_literals;
    m_Host.m_RealLoading = true;
    // The fixture sets only m_SecurePort for the login. The requests of the loading need this port
    // as well to reach the simulator.
    m_Config.Update([this](AppConfig::Values& values)
                    { values.m_DefaultHttpsPort = std::to_string(m_Sim.HttpsPort()); });
    // Only a cancelled transfer ends before the test's own time-out.
    TransferSettings patient = m_Engine.GetTransferSettings();
    // With the normal limit, a transfer could end by timing out and look as if it had been
    // cancelled. Ten minutes rules that out, because the test allows ten seconds for the cancel.
    patient.timeout = std::chrono::minutes(10);
    m_Engine.SetTransferSettings(patient);
    // Every loader answers late; the broker list not at all until the test's end.
    for (const char* loader : {"brokerAccountId", "stockInit", "etfInitList", "stockInitOneDay"})
        m_Sim.DelayNext(loader, 2s);
    m_Sim.HoldNext("brokerInit");

    // The test's own timer: it only fires while the event loop runs.
    int ticks = 0;
    std::vector<std::pair<std::string, int>> seen; // each step text, with the ticks up to it
    CallbackTimer heartbeat([&] { ++ticks; });
    heartbeat.Start(20);
    Dialog& dialog = Open();
    dialog.m_UserText->SetValue("demo01");
    dialog.m_PasswordText->SetValue("Tickora#01");
    Click(dialog.m_LoginButton);
    // Called from the wait loop, so it samples the box rather than being told of changes. A text
    // is added when it differs from the last one, with the tick count at that moment. A very short
    // step can fall between two samples, which is why the steps are compared as a superset.
    const auto record = [&]
    {
        const std::string step = WaitBox()->GetStep().utf8_string();
        if (WaitBox()->IsShown() && !step.empty() && (seen.empty() || seen.back().first != step))
            seen.emplace_back(step, ticks);
    };
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            record();
            // Both conditions are needed: the request has arrived and is being held, and the box
            // already names its step. Recording comes first, so the last step is in the list when
            // the wait ends.
            return m_Sim.Held("brokerInit") == 1 && WaitBox()->GetStep() == "Loading the broker list";
        },
        60s));
    std::vector<std::string> steps;
    for (const auto& [step, at] : seen)
        steps.push_back(step);
    EXPECT_THAT(steps, ::testing::IsSupersetOf(
                           {"Loading the accounts", "Loading the stock list", "Loading the broker list"}));
    EXPECT_EQ(steps.front(), "Loading the accounts");
    // The tick count at which a step was first seen, or -1 for a step that was not.
    const auto tickAt = [&](const std::string& step)
    {
        for (const auto& [text, at] : seen)
            if (text == step)
                return at;
        return -1;
    };
    // The stock list is two seconds late and the timer fires every 20 ms, so a free event loop
    // gives about 100 ticks between the two steps. Asking for more than 5 leaves room for slow
    // machines and still fails if the GUI thread was blocked.
    EXPECT_GT(tickAt("Loading the broker list") - tickAt("Loading the stock list"), 5)
        << "the test's timer kept firing while the stock list was two seconds out";
    EXPECT_TRUE(WaitBox()->IsShown());
    EXPECT_FALSE(Ended()) << "the dialog waits for the loading";
    EXPECT_TRUE(dialog.IsFinishingLogin());
    EXPECT_TRUE(dialog.m_CancelButton->IsEnabled()) << "and stays cancellable";

    // Cancel ends the login at once; the held transfer is cancelled, so the
    // worker is joined long before the server would ever answer.
    const auto cancelled = std::chrono::steady_clock::now();
    Click(dialog.m_CancelButton);
    EXPECT_TRUE(Ended());
    // This is the message-box flag wxCANCEL, whose value is the 16 expected in the cancel test
    // above. It is not wxID_CANCEL, the usual return code of a dialog.
    EXPECT_EQ(dialog.GetReturnCode(), wxCANCEL);
    EXPECT_FALSE(dialog.LoginSucceeded());
    EXPECT_FALSE(WaitBox()->IsShown());
    Close(); // joins the loading's worker
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, 10s) << "about a second, with a wide margin";
    heartbeat.Stop();
    EXPECT_THAT(m_Host.m_Steps, IsEmpty()) << "nothing after the loading ran";
    // These two loaders come after the broker list in the loading order, so a request for either
    // would mean that the loading went on after the cancel.
    for (const SimRequest& request : m_Sim.Received())
    {
        EXPECT_NE(request.name, "etfInitList") << "no step starts after a cancel";
        EXPECT_NE(request.name, "stockInitOneDay");
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(LoginDialogTest, ALoadingThatRunsToItsEndFinishesTheLogin)
{
    m_Host.m_RealLoading = true;
    m_Config.Update([this](AppConfig::Values& values)
                    { values.m_DefaultHttpsPort = std::to_string(m_Sim.HttpsPort()); });
    Dialog& dialog = Open();
    LogIn("demo01", "Tickora#01");
    ASSERT_TRUE(PumpUntil([this] { return Ended(); }, std::chrono::seconds(60)));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_THAT(m_Host.m_Steps, ElementsAre("InitAfterLogin", "CreateMainForm"));
    std::vector<std::string> loaders;
    for (const SimRequest& request : m_Sim.Received())
        if (request.name != "login3")
            loaders.push_back(request.name);
    // An exact list in order: the steps run one after another, each loader once. The test that
    // cancels during "brokerInit" relies on this order.
    EXPECT_THAT(loaders,
                ElementsAre("brokerAccountId", "stockInit", "brokerInit", "etfInitList", "stockInitOneDay"));
    EXPECT_GT(m_Engine.GetReference().GetStockListTable().GetRowCount(), 0);
    EXPECT_GT(m_Engine.GetAccounts().GetAccountTable().GetRowCount(), 0);
}

TEST_F(LoginDialogTest, AStepThatFailsIsSaidByNameAndTheStepsAfterItStillRun)
{
    std::vector<std::string> ran;
    // Makes a step that either notes its label or throws. It ignores the cancel flag it is given.
    // The labels are string literals, so keeping the bare pointer is enough. ran is written by the
    // loading and read only after the dialog has ended.
    const auto step = [&ran](const char* label, bool fails)
    {
        return WorkStep{label, [&ran, label, fails](const std::atomic<bool>&)
                        {
                            if (fails)
                                throw std::runtime_error("the disk is full");
                            ran.push_back(label);
                        }};
    };
    // Failures in the second and fourth place, each followed by a step that works. This shows that
    // loading continues after a failure more than once, and that both are gathered into a single
    // message in their order.
    m_Host.m_OwnLoading = {step("Loading the accounts", false), step("Loading the stock list", true),
                           step("Loading the broker list", false), step("Loading the ETF list", true),
                           step("Loading the one-day list", false)};
    Dialog& dialog = Open();
    LogIn("demo01", "Tickora#01");
    ASSERT_TRUE(PumpUntil([this] { return Ended(); }));
    EXPECT_THAT(ran,
                ElementsAre("Loading the accounts", "Loading the broker list", "Loading the one-day list"));
    EXPECT_THAT(Messages(), ElementsAre("Not everything could be loaded after the login:\n"
                                        "Loading the stock list: the disk is full\n"
                                        "Loading the ETF list: the disk is full | Message"));
    // The login holds with what did load.
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_THAT(m_Host.m_Steps, ElementsAre("InitAfterLogin", "CreateMainForm"));
}

TEST_F(LoginDialogTest, AStockNameOfMegabytesIsCutTheRestOfTheLoadingRunsAndNoFileStays)
{
    m_Host.m_RealLoading = true;
    m_Config.Update([this](AppConfig::Values& values)
                    { values.m_DefaultHttpsPort = std::to_string(m_Sim.HttpsPort()); });
    const std::string realName = "Bank Central Asia Tbk.";
    for (const std::size_t megabytes : {1u, 10u})
    {
        SCOPED_TRACE(megabytes);
        // Clears what the simulator received in the previous round; otherwise the exact loader
        // list further down would hold both rounds.
        m_Sim.Reset();
        std::string name = realName + " ";
        // The dash is three bytes long in UTF-8 and comes back again and again, so a cut made by
        // bytes alone can land inside a character. The check of the stored name below looks for
        // just that.
        while (name.size() < megabytes * 1024 * 1024)
            name += "Bank Central Asia \xE2\x80\x94 ";
        // One stock record as a line of its own. The reply is two of these: the huge name first
        // and a normal one after it, to see that the record behind the flood is still read.
        const auto line = [](const std::string& code, const std::string& stockName)
        {
            return R"({"data":[")" + code + R"(","RG",")" + stockName +
                   R"(",9875,1,"Bank",true,true,100,123275050000,null]})" + "\n";
        };
        m_Sim.NextReply("stockInit", 200,
                        line("BBCA", name) + line("BBRI", "Bank Rakyat Indonesia (Persero) Tbk."));
        // Measured after the long name has been built, so the memory the test itself uses for it
        // is already part of the starting value.
        const std::size_t before = ResidentKilobytes();

        GuiThreadAnswer watch([](GuiThreadAnswer& answer) { answer.Post(); });
        Dialog& dialog = Open();
        LogIn("demo01", "Tickora#01");
        ASSERT_TRUE(PumpUntil([this] { return Ended(); }, std::chrono::seconds(120)));
        watch.Stop();
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
        EXPECT_THAT(Messages(), IsEmpty());
        std::vector<std::string> loaders;
        for (const SimRequest& request : m_Sim.Received())
            if (request.name != "login3")
                loaders.push_back(request.name);
        EXPECT_THAT(loaders, ElementsAre("brokerAccountId", "stockInit", "brokerInit", "etfInitList",
                                         "stockInitOneDay"));

        DataTable& stocks = m_Engine.GetReference().GetStockListTable();
        {
            // Held while the row pointer is in use, since the row belongs to the table. The block
            // ends the lock before the search database is asked.
            DataTable::ScopedLock lock(stocks);
            const DataRow* bbca = stocks.FindRow("BBCA");
            ASSERT_NE(bbca, nullptr);
            std::string stored;
            bbca->GetString(StockListColumn::Name, stored);
            EXPECT_LE(stored.size(), ReferenceListParser::LongestName);
            EXPECT_EQ(stored.rfind(realName, 0), 0u);
            // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so the round trip
            // returns the same text only if no character was cut in two.
            EXPECT_TRUE(wxString::FromUTF8(stored).utf8_string() == stored) << "cut between characters";
        }
        EXPECT_THAT(m_Engine.GetReference().GetStockSearchDb().Retrieve("BBRI", SearchDatabase::Overlap, 1.0),
                    ElementsAre("BBRI"));
        // Only the finished databases are left, of their real size.
        std::uintmax_t bytes = 0;
        for (const auto& file : fs::directory_iterator("cdb"))
        {
            // A file with this mark in its name is one still being rebuilt; none may be left
            // behind. The total below 1 MiB also holds for the 10 MB round, so the long name
            // cannot have gone into the search files.
            EXPECT_EQ(file.path().string().find(".rebuild"), std::string::npos) << file.path();
            bytes += file.file_size();
        }
        EXPECT_LT(bytes, 1024u * 1024u);

        std::cout << "[ figures  ] stock name of " << megabytes
                  << " MB: " << GuiAndMemoryFigures(watch, before) << "; search files " << bytes / 1024
                  << " kB" << std::endl;
    }
}

TEST_F(LoginDialogTest, ABannerListThatComesLateFillsTheShownDialog)
{
    ApplyServerSettings(m_Config.Get(), m_Engine.GetServers());
    m_Engine.SetBannerListUrl(m_Sim.Url("/banners/tikopro3desktop.json"));
    // Held before the loader starts, so the list cannot arrive before the test has seen the dialog
    // without banners.
    m_Sim.HoldNext("/banners/tikopro3desktop.json");
    std::map<int, wxAnimation> animations;
    BannerLoader banners(m_Engine.GetServers(), m_Engine.GetDisplay(), animations);
    Dialog& dialog = Open();
    bool loaded = false;
    // As the application does: the dialog is up before the list is asked for an answer.
    banners.Start(
        [&]
        {
            loaded = true;
            dialog.ShowArrivedBanners();
        });
    // Waits until the request is really out. Only then does a dialog without a picture mean that
    // it is not waiting for the list.
    ASSERT_TRUE(PumpUntil([this] { return m_Sim.Held("/banners/tikopro3desktop.json") == 1; }));
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_FALSE(dialog.m_BannerBitmap->IsShown()) << "no banners yet";
    EXPECT_TRUE(banners.IsLoading());

    m_Sim.Release("/banners/tikopro3desktop.json");
    ASSERT_TRUE(PumpUntil([&] { return loaded; }, std::chrono::seconds(30)));
    EXPECT_EQ(m_Engine.GetDisplay().GetLoginBanners().size(), 3u);
    EXPECT_TRUE(dialog.m_BannerBitmap->IsShown()) << "the first banner shows at once";
    const wxImage first(wxString::FromUTF8(m_Engine.GetDisplay().GetLoginBanners().at(0).ImageFile));
    ASSERT_TRUE(first.IsOk());
    // The expected picture is scaled here to the same size and with the same quality as the one
    // shown. One pixel is then compared, so a different scaling method in the dialog could fail
    // this although the right banner is visible.
    wxImage expected = first;
    expected.Rescale(dialog.m_BannerBitmap->GetSize().x, dialog.m_BannerBitmap->GetSize().y,
                     wxIMAGE_QUALITY_NORMAL);
    const wxImage shown = dialog.m_BannerBitmap->GetBitmap().ConvertToImage();
    EXPECT_EQ(wxColour(shown.GetRed(5, 5), shown.GetGreen(5, 5), shown.GetBlue(5, 5)),
              wxColour(expected.GetRed(5, 5), expected.GetGreen(5, 5), expected.GetBlue(5, 5)));
}

TEST_F(LoginDialogTest, DestroyingTheDialogCancelsTheLoginAndGivesTheLogBack)
{
    wxLog* const before = wxLog::GetActiveTarget();
    Dialog& dialog = Open();
    EXPECT_NE(wxLog::GetActiveTarget(), before);
    // Only the cancelled transfer can end before the test's own time-out.
    TransferSettings patient = m_Engine.GetTransferSettings();
    patient.timeout = std::chrono::minutes(10);
    m_Engine.SetTransferSettings(patient);
    m_Sim.DelayNext("login3", std::chrono::minutes(10));
    dialog.m_UserText->SetValue("demo01");
    dialog.m_PasswordText->SetValue("Tickora#01");
    Click(dialog.m_LoginButton);
    // The request must have reached the simulator before the dialog goes, or the test would
    // destroy a dialog whose transfer had not begun.
    ASSERT_TRUE(PumpUntil([this] { return !Logins().empty(); }));

    // Also the measure of the cancel: with the answer and the time-out both ten minutes away, a
    // transfer that was merely waited for would hold the test up that long.
    Close();
    EXPECT_EQ(wxLog::GetActiveTarget(), before);
    EXPECT_THAT(m_Host.m_Steps, IsEmpty());
}

TEST_F(LoginDialogTest, TheLogTargetKeepsErrorsAndInformationInTheHiddenBox)
{
    Dialog& dialog = Open();
    wxLogError("error line");
    // wxWidgets drops information messages unless verbose logging is on, so this line reaches the
    // box only while verbose logging is enabled.
    wxLogInfo("information line");
    wxLogWarning("warning line");
    wxLogMessage("plain line");
    wxLogStatus("status line");
    wxLogDebug("debug line");
    // Read without pumping events: messages logged on the GUI thread go to the active target
    // directly.
    const std::string log = dialog.m_LogText->GetValue().utf8_string();
    EXPECT_FALSE(dialog.m_LogText->IsShown());
    EXPECT_THAT(log, HasSubstr("error line\n"));
    EXPECT_THAT(log, HasSubstr("information line\n"));
    for (const char* dropped : {"warning line", "plain line", "status line", "debug line"})
        EXPECT_THAT(log, Not(HasSubstr(dropped)));
}

TEST_F(LoginDialogTest, ConstructionPresetsTheUserSwapsTheLauncherAndTheEyeShowsThePassword)
{
    // The literal is split after \x7f because E and F are hexadecimal digits and would be taken
    // into the escape. The length 7 is given explicitly, and 57 zero bytes bring the file to 64.
    const std::string program = std::string("\x7f"
                                            "ELF\x02\x01\x01",
                                            7) +
                                std::string(57, '\0');
    WriteFileBytes("QUIRTALauncher", "old launcher");
    WriteFileBytes("_QUIRTALauncher", program);
    fs::permissions("_QUIRTALauncher", fs::perms::owner_all);
    m_Config.Update([](AppConfig::Values& values) { values.m_DefaultUser = "demo01"; });

    Dialog& dialog = Open();
    EXPECT_EQ(dialog.m_UserText->GetValue(), "demo01");
    // With a user name preset the focus goes to the password; in the first test, without one, it
    // goes to the user field.
    EXPECT_TRUE(IsFocusInWindow(dialog.m_PasswordText));
    EXPECT_EQ(dialog.GetClientSize(), wxSize(960, 600));
    // The swap may finish after the dialog is up, so the test waits for the new launcher's file to
    // disappear under its temporary name. Its bytes must then be found under the real one.
    ASSERT_TRUE(PumpUntil([] { return !fs::exists("_QUIRTALauncher"); }));
    EXPECT_EQ(ReadFileBytes("QUIRTALauncher"), program);

    dialog.m_PasswordText->SetValue("Tickora#01");
    EXPECT_FALSE(IsPasswordShown(*dialog.m_PasswordText));
    Toggle(dialog.m_ShowPasswordToggle);
    EXPECT_TRUE(IsPasswordShown(*dialog.m_PasswordText));
    Toggle(dialog.m_ShowPasswordToggle);
    EXPECT_FALSE(IsPasswordShown(*dialog.m_PasswordText));
}

TEST_F(LoginDialogTest, ScreenOfTheLoginDialog)
{
    m_Config.Update(
        [](AppConfig::Values& values)
        {
            // A host that one of the painted choices stands for, so the picture shows a selected
            // server. Nothing is sent, as no login is started.
            values.m_Server = DeploymentHosts::MainTradingHost;
            values.m_DefaultUser = "demo01";
            values.m_LogoutAfterIdle = true;
        });
    Dialog& dialog = Open();
    dialog.m_PasswordText->SetValue("Tickora#01");
    dialog.Move(40, 40);
    dialog.Raise();
    PumpEvents(10);
    const std::string path = SaveScreenshot(&dialog, "login-dialog");
    const wxImage screen(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(screen.IsOk()) << path;
    // Only the size is checked. Everything else in the picture is left to whoever looks at the
    // saved file.
    EXPECT_EQ(screen.GetSize(), wxSize(960, 600));
}

// Needs neither the simulator nor the login dialog, so it uses a plain frame as the owner and no
// fixture.
TEST(LoginWaitBox, HiddenBeforeTheDisplayMappedItStaysHiddenAndShowsAgain)
{
    auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner");
    owner->Show();
    auto* box = new WaitDlgUI(owner);
    // A reply that comes at once: the box goes before the display saw it come.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        // Show and Hide follow each other without events in between, so the display's answer to
        // the Show arrives during PumpEvents, after the Hide. Both the toolkit's flag and the real
        // mapping are checked, since that late answer could change either.
        box->Show();
        box->Hide();
        PumpEvents();
        EXPECT_FALSE(box->IsShown()) << attempt;
        EXPECT_FALSE(gtk_widget_get_mapped(box->GetHandle())) << attempt;
    }
    box->Show();
    // The repeated hiding must not leave the box hidden for good. Mapping needs the display's
    // answer, hence the wait rather than an immediate check.
    EXPECT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(box->GetHandle()) != FALSE; }));
    EXPECT_TRUE(box->IsShown());
    box->Destroy();
    owner->Destroy();
    PumpEvents();
}
