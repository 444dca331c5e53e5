// The main window's margin banners and its daily customer data-update check,
// against the simulated broker.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "app/AdsDlg.h"
#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/OpenModalDialogs.h"
#include "app/ScaledAnimationCtrl.h"
#include "app/core/MarginBanner.h"
#include "app/core/StartAccount.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/session/Session.h"
#include "login/RequiresPengkinianDlg.h"
#include "settings/AppConfig.h"
#include "settings/DataUpdateCheck.h"
#include "tests/app/TestPictures.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/InputPinDlg.h"
#include "ui/core/WebLink.h"

namespace main_form_margin_test
{
// Number format with a dot between thousands and a comma before decimals. The fixture gives it to
// the engine's display, and the margin tooltip's "500.000.000" depends on it.
class DotGrouping : public std::numpunct<char>
{
protected:
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    // The grouping string holds the byte value 3, not the digit '3'. The last size in it repeats,
    // so 500000000 is split as 500.000.000 rather than just once from the right.
    std::string do_grouping() const override { return "\3"; }
};

// Host with plain public members in place of the running application, so a test can set the user
// flags, banners and pictures directly. WriteConfig does nothing, so configuration changes stay in
// memory.
class MarginHost : public MainFormHost
{
public:
    AppConfig& GetConfig() override { return m_Config; }
    void WriteConfig() override {}
    void SetGridFont(const wxFont&) override {}
    TIKOProClass& GetEngine() override { return m_Engine; }
    bool IsSyariahUser() const override { return m_Syariah; }
    bool IsMarginUser() const override { return m_Margin; }
    const std::map<int, wxAnimation>& GetTickerAnimations() const override { return m_Animations; }
    LoginDialog2* GetLoginDialog() override { return nullptr; }
    // Stops the engine's thread when the window reports its end. The host must therefore still
    // exist when the form is destroyed; see the fixture's destructor.
    void OnMainFormDestroyed() override { m_Engine.StopThread(); }

    AppConfig m_Config;
    TIKOProClass m_Engine;
    // Tests set these flags before Open(), so the window is built for the right kind of user.
    bool m_Syariah = false;
    bool m_Margin = false;
    std::map<int, wxAnimation> m_Animations;
};

/// The window with its timers held: the tests tick it themselves.
class MarginForm : public MainForm
{
public:
    explicit MarginForm(MainFormHost& host)
        : MainForm(host, nullptr, wxID_ANY, wxPoint(30, 30), wxSize(900, 500))
    {
        // Without these stops a real timer could tick with the real clock during PumpEvents and
        // send requests of its own, upsetting the exact request counts in the tests.
        m_MarginBannerTimer.Stop();
        m_DataUpdateCheckTimer.Stop();
        SetHeartbeatTimerRunning(false);
    }

    // The id is the banner's position in the toolbar (0, 1, 2), not its key in the ticker map (0,
    // 10, 20). The result is null when there is no such control, and Tip and Click use it
    // unchecked, so they need an id that exists.
    wxControl* Banner(int id) { return m_BannerToolBar->FindControl(id); }
    std::string Tip(int id) { return Banner(id)->GetToolTipText().utf8_string(); }
    // Calls the handler directly with a left-button release that carries the banner as its object
    // and id, so neither the pointer nor window focus matters.
    void Click(int id)
    {
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(Banner(id));
        up.SetId(id);
        OnBannerClick(up);
    }
};

struct Banner
{
    const char* title;
    const char* target;
};

class MainFormMarginTest : public SimBrokerTest
{
protected:
    // Points the engine at the simulator on the local machine: its certificate file lets the HTTPS
    // connections verify, and its port serves both as server port and as default HTTPS port. This
    // has to be done before LogIn, which loads the accounts through the engine.
    MainFormMarginTest()
    {
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        m_Host.m_Engine.SetTransferSettings(transfer);
        const std::string port = std::to_string(m_Sim.HttpsPort());
        m_Host.m_Engine.SetServerSettings("127.0.0.1", "", port, "/tk2/tickoraData", "/tk2/oltOrder",
                                          "/tk2/orderStatus", "", "");
        m_Host.m_Engine.SetDefaultHttpsPort(port);
        // The locale takes ownership of the facet and deletes it with its last copy, so the bare
        // new needs no matching delete.
        m_Host.m_Engine.GetDisplay().SetNumberLocale(std::locale(std::locale::classic(), new DotGrouping));
        m_Host.m_Config.Update([](AppConfig::Values& values)
                               { values.m_DataUpdateUrl = "https://site.example/pengkinian"; });
    }

    // Destroy() may put off the deletion of a top-level window until events are handled, hence the
    // pump. Doing it here matters because the form refers to m_Host, and members are destroyed
    // only after this body has run.
    ~MainFormMarginTest() override
    {
        if (m_Form != nullptr)
        {
            m_Form->Destroy();
            PumpEvents();
        }
    }

    /// A session of `user` in the engine, its accounts loaded, the first one current.
    void LogIn(const std::string& user, const std::string& password, const std::string& account = "")
    {
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        login.body = R"({"user":")" + user + R"(","password":")" + password + R"("})";
        login.captureCookies = true;
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        const HttpReply reply = PerformTransfer(login, transfer);
        ASSERT_EQ(reply.status, 200);
        std::string sessionId;
        // The session id is what follows the last tab of the cookie line: "...\tJSESSIONID\tABC"
        // gives ABC. If several lines match, the last one wins.
        for (const std::string& line : reply.cookies)
            if (line.find("JSESSIONID") != std::string::npos)
                sessionId = line.substr(line.rfind('\t') + 1);
        ASSERT_FALSE(sessionId.empty());
        m_SessionId = sessionId;
        m_Host.m_Engine.GetSession().Begin(user, reply.cookies, sessionId);
        ASSERT_EQ(m_Host.m_Engine.LoadAccList(), 1);
        m_Account = account.empty()
                        ? ChooseStartAccount(m_Host.m_Engine.GetAccounts().GetAccountTable()).m_Account
                        : account;
        ASSERT_FALSE(m_Account.empty());
        m_Host.m_Engine.SetCurrentAccount(m_Account);
    }

    // Fills the banner map and the animation map under the same keys, with one small two-frame GIF
    // shared by all banners. Tests call it before Open() so both maps are ready when the window is
    // built.
    void AddBanners(const std::vector<Banner>& banners)
    {
        WriteGif("banner/ticker.gif", wxSize(200, 80), {{Red}, {Blue}}, 100);
        wxAnimation animation = ScaledAnimationCtrl::CreateCompatibleAnimation();
        ASSERT_TRUE(animation.LoadFile("banner/ticker.gif", wxANIMATION_TYPE_GIF));
        for (size_t key = 0; key < banners.size(); ++key)
        {
            BannerItem banner;
            banner.Title = banners[key].title;
            banner.Target = banners[key].target;
            banner.Sharia = -1;
            banner.FirstUpdate = 1;
            // Keys go up in tens, so the second banner has key 10 but toolbar id 1. A test that
            // mixed up key and position would fail.
            m_Host.m_Engine.GetDisplay().GetTickerBanners()[static_cast<int>(key) * 10] = banner;
            m_Host.m_Animations[static_cast<int>(key) * 10] = animation;
        }
    }

    // Creates the window with a bare new; the fixture's destructor destroys it. Call it once per
    // test, as a second call would overwrite the only pointer to the first window.
    MarginForm& Open()
    {
        m_Form = new MarginForm(m_Host);
        m_Form->Show();
        PumpEvents();
        return *m_Form;
    }

    // Matches on either name or path because the margin query is looked up by its request name and
    // the data-update calls by their path. The result is a copy in the order the simulator lists
    // them, so back() is the latest match.
    std::vector<SimRequest> Received(const std::string& nameOrPath) const
    {
        std::vector<SimRequest> found;
        for (const SimRequest& request : m_Sim.Received())
            if (request.name == nameOrPath || request.path == nameOrPath)
                found.push_back(request);
        return found;
    }

    /// Ticks at `now` until the margin reply is taken.
    void TickUntilTaken(MarginForm& form, std::chrono::steady_clock::time_point now)
    {
        // Each round ticks with the same `now`, so however long the reply takes, the banner's own
        // clock stands still and the next 61-second period cannot begin inside the loop.
        EXPECT_TRUE(PumpUntil(
            [&]
            {
                form.MarginBannerTick(now);
                return !form.IsMarginRequestOut();
            }));
    }

    // Declared first and so destroyed last of these members: the directory outlasts the host and
    // engine that work with files in it.
    TempWorkDir m_Dir;
    MarginHost m_Host;
    MessageBoxCapture m_Capture;
    MarginForm* m_Form = nullptr;
    std::string m_Account;
    std::string m_SessionId;
    std::vector<std::string> m_Opened;
    // Records the links instead of starting a browser, and returns true to report a successful
    // launch. It is declared after m_Opened so that it is gone before the vector it writes to.
    WebLink::ScopedLauncher m_Browser{[this](const std::string& url)
                                      {
                                          m_Opened.push_back(url);
                                          return true;
                                      }};
};

// The order fixes the toolbar ids used in the test: 0 is a plain link, 1 the margin banner, 2 a
// link that must not open.
const std::vector<Banner> kBanners = {
    {"Promo Reksa Dana", "https://www.example.co.id/promo"},
    {"Fasilitas Margin", "https://www.example.co.id/margin"},
    {"Unduh", "file:///etc/passwd"},
};

TEST_F(MainFormMarginTest, AVerifiedMarginBannerShowsTheLimitEvery61Seconds)
{
    // The account is named here instead of being left to ChooseStartAccount, since the test needs
    // this particular one.
    LogIn("demo02", "Tickora#02", "0022M0003");
    m_Host.m_Margin = true;
    AddBanners(kBanners);
    MarginForm& form = Open();
    EXPECT_EQ(form.Tip(0), MarginBanner::MoreInfoTip);
    EXPECT_EQ(form.Tip(1), MarginBanner::PinFirstTip);
    EXPECT_EQ(form.Tip(2), MarginBanner::MoreInfoTip);

    // Not verified: the margin banner asks for the PIN instead of opening.
    int prompts = 0;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            // Adds 1 for a PIN dialog and 0 for any other. Cancelling leaves the account
            // unverified for the next steps.
            prompts += dynamic_cast<InputPinDlg*>(&dialog) != nullptr;
            return static_cast<int>(wxID_CANCEL);
        });
    const auto start = std::chrono::steady_clock::now();
    form.MarginBannerTick(start);
    EXPECT_FALSE(form.IsMarginRequestOut()) << "no query before the PIN";
    form.Click(1);
    EXPECT_EQ(prompts, 1);
    // The click is counted even though the PIN prompt was cancelled. Key 10 is the banner with
    // toolbar id 1.
    EXPECT_EQ(m_Host.m_Engine.GetDisplay().GetTickerBanners().at(10).Clicked, 1);
    form.Click(0);
    form.Click(2);
    EXPECT_EQ(m_Opened, std::vector<std::string>{kBanners[0].target}) << "a file: link opens nothing";

    ASSERT_EQ(m_Host.m_Engine.StorePin(m_Account, "135790"), 1);
    // Uses the same time as the tick before the PIN. That a query goes out now shows that the
    // unverified tick did not use up the 61-second period.
    form.MarginBannerTick(start);
    EXPECT_TRUE(form.IsMarginRequestOut()) << "asked on the first tick";
    TickUntilTaken(form, start);
    const std::string expected =
        "Anda memiliki Rekening Margin dan limit Anda saat ini adalah Rp. 500.000.000";
    EXPECT_EQ(form.Tip(1), expected);
    EXPECT_EQ(form.Tip(0), MarginBanner::MoreInfoTip);
    std::vector<SimRequest> asked = Received("marginPortf");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].query, "request=marginPortf&custId=" + m_Account + "&brokerAccountId=" + m_Account);
    EXPECT_EQ(asked[0].Cookie("JSESSIONID"), m_SessionId);

    // The times are computed from `start` and passed in, so a minute goes by without waiting. At
    // 60 s the period is still running; at 61 s the second query goes out.
    form.MarginBannerTick(start + std::chrono::seconds(60));
    EXPECT_FALSE(form.IsMarginRequestOut()) << "not yet after 60 s";
    form.MarginBannerTick(start + std::chrono::seconds(61));
    EXPECT_TRUE(form.IsMarginRequestOut());
    TickUntilTaken(form, start + std::chrono::seconds(61));
    EXPECT_EQ(Received("marginPortf").size(), 2u);
    EXPECT_EQ(form.Tip(1), expected);

    // Verified: the click opens the link.
    form.Click(1);
    EXPECT_EQ(m_Opened.back(), kBanners[1].target);
    EXPECT_EQ(prompts, 1);
}

TEST_F(MainFormMarginTest, ASyariahUserGetsNothing)
{
    LogIn("demo01", "Tickora#01");
    m_Host.m_Syariah = true;
    AddBanners({{"Fasilitas Margin", "https://www.example.co.id/margin"}});
    // AddBanners sets this to -1; here the single banner, with key 0, is marked 1 instead.
    m_Host.m_Engine.GetDisplay().GetTickerBanners().begin()->second.Sharia = 1;
    MarginForm& form = Open();
    ASSERT_NE(form.Banner(0), nullptr);
    // With the PIN stored, a missing PIN cannot be the reason why the tick sends nothing.
    ASSERT_EQ(m_Host.m_Engine.StorePin(m_Account, "246810"), 1);
    form.MarginBannerTick(std::chrono::steady_clock::now());
    EXPECT_FALSE(form.IsMarginRequestOut());
    form.Click(0);
    EXPECT_TRUE(m_Opened.empty());
}

/// What the data-update prompt's handler does: press a button (0: the close box).
int AnswerPrompt(wxDialog& dialog, int press, int& shown)
{
    // Other dialogs are cancelled and not counted, so `shown` counts data-update prompts alone.
    auto* prompt = dynamic_cast<RequiresPengkinianDlg*>(&dialog);
    if (prompt == nullptr)
        return wxID_CANCEL;
    ++shown;
    if (press == 0)
        prompt->Close();
    else
    {
        // Sends the button's event to the button itself, so the dialog's own handler runs as on a
        // real press. `press` must be the id of a window in the prompt: the cases use 1000 for
        // "update now" and 1001 for "no changes".
        wxCommandEvent click(wxEVT_BUTTON, press);
        click.SetEventObject(prompt->FindWindow(press));
        prompt->FindWindow(press)->ProcessWindowEvent(click);
    }
    // Passes on the code that the dialog's own handling has set, so the caller sees the result of
    // the press or close.
    return prompt->GetReturnCode();
}

TEST_F(MainFormMarginTest, TheDataUpdateCheckAsksOnceADay)
{
    LogIn("demo03", "Tickora#03");
    MarginForm& form = Open();
    const std::filesystem::path marker = "pengkinian/demo03cache.log";

    // One server reply and one customer answer, with what must follow: prompts shown, "no changes"
    // reports sent and links opened.
    struct Case
    {
        const char* what;
        int status; // 0: the sim's own reply
        const char* reply;
        int press;
        int shown;
        size_t reports;
        std::vector<std::string> opened;
    };
    // The first two replies bring up no prompt, so their `press` goes unused. The others keep the
    // simulator's own reply, which does ask. "Update now" opens the configured address with token,
    // session and source appended; "no changes" opens nothing but sends one report.
    const Case cases[] = {
        {"server error", 500, "oops", 1001, 0, 0, {}},
        {"not asked", 200, "{\"requires_pengkinian\":false}\n", 1001, 0, 0, {}},
        {"close box", 0, "", 0, 1, 0, {}},
        {"update now",
         0,
         "",
         1000,
         1,
         0,
         {"https://site.example/pengkinian?token=PGK-7F3A91&session=" + m_SessionId + "&source=5"}},
        {"no changes", 0, "", 1001, 1, 1, {}},
    };
    for (const Case& c : cases)
    {
        m_Opened.clear();
        // The previous case left today's date in the marker, which would make this check end
        // without a request.
        std::filesystem::remove(marker);
        // The simulator's list grows through the whole test, so each case compares against the
        // counts taken before it.
        const size_t reportsBefore = Received(DataUpdateCheck::NoChangesPath).size();
        const size_t checksBefore = Received(DataUpdateCheck::RequiresPath).size();
        if (c.status != 0)
            m_Sim.NextReply(DataUpdateCheck::RequiresPath, c.status, c.reply);
        int shown = 0;
        // The handler holds a reference to this round's `shown`, so it has to be set anew in each
        // round.
        m_Capture.OnDialog([&](wxDialog& dialog) { return AnswerPrompt(dialog, c.press, shown); });
        form.RunDataUpdateCheck();
        ASSERT_TRUE(form.IsDataUpdateOut()) << c.what;
        // The check counts as out until the prompt is answered and any report has its reply, so
        // the assertions below can read the final state without further waiting.
        ASSERT_TRUE(PumpUntil([&] { return !form.IsDataUpdateOut(); })) << c.what;
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(m_Opened, c.opened) << c.what;
        // The marker is written in each case, the server error and the close box included, so a
        // failed or dismissed check is not repeated that day either.
        EXPECT_EQ(ReadFileBytes(marker), DataUpdateCheck::Today()) << c.what;
        const std::vector<SimRequest> checks = Received(DataUpdateCheck::RequiresPath);
        ASSERT_EQ(checks.size(), checksBefore + 1) << c.what;
        EXPECT_EQ(checks.back().body, "{\"user_id\":\"demo03\",\"platform_source\":\"5\"}");
        EXPECT_EQ(checks.back().Header("Content-Type"), "application/json");
        EXPECT_EQ(checks.back().Cookie("JSESSIONID"), m_SessionId);
        const std::vector<SimRequest> reports = Received(DataUpdateCheck::NoChangesPath);
        ASSERT_EQ(reports.size(), reportsBefore + c.reports) << c.what;
        if (c.reports != 0)
        {
            EXPECT_EQ(reports.back().body, "{\"user_id\":\"demo03\",\"platform_source\":\"5\"}");
            EXPECT_EQ(reports.back().Cookie("JSESSIONID"), m_SessionId);
            EXPECT_EQ(m_Host.m_Engine.GetDataUpdateToken(), "false") << "the report's reply was read";
        }
    }

    // Today's date in the marker: no request the same day.
    const size_t checks = Received(DataUpdateCheck::RequiresPath).size();
    form.RunDataUpdateCheck();
    EXPECT_FALSE(form.IsDataUpdateOut());
    EXPECT_EQ(Received(DataUpdateCheck::RequiresPath).size(), checks);
}

// The promotion is up when the day's check answers: its question waits for
// the promotion, closed with Esc as the customer does, and comes after it.
TEST_F(MainFormMarginTest, TheDataUpdateQuestionFollowsThePromotionClosedWithEsc)
{
    LogIn("demo03", "Tickora#03");
    const OpenModalDialogs modals;
    MarginForm& form = Open();
    ASSERT_TRUE(ShowOnScreen(form));
    WriteSolidPng("banner/Margin.png", wxSize(625, 521), Red);
    // The weak reference becomes null when the promotion window is destroyed, which is how the
    // test later sees that Esc closed it.
    const wxWeakRef<AdsDlg> ads = AdsDlg::ShowOver(m_Host.m_Engine.GetDisplay(), form, modals);
    ASSERT_TRUE(ads && ads->IsShown());
    int asked = 0;
    bool overThePromotion = false;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            if (dynamic_cast<RequiresPengkinianDlg*>(&dialog) != nullptr)
            {
                ++asked;
                // Noted at the moment the question appears, because by the end of the test the
                // promotion is gone in any case.
                overThePromotion = AdsDlg::IsShownOver(form);
            }
            return static_cast<int>(wxID_CANCEL);
        });
    form.RunDataUpdateCheck();
    // Waits for either outcome, so a question asked too early ends the wait at once and is
    // reported by the next check instead of by a timeout.
    ASSERT_TRUE(PumpUntil([&] { return asked > 0 || form.IsDataUpdateWaitingForPromotion(); }));
    EXPECT_EQ(asked, 0) << "not asked over the promotion";

    // Without a window manager the keyboard follows the pointer.
    wxUIActionSimulator pointer;
    // A point 20 pixels in from the promotion's top left corner, so the Esc that follows reaches
    // this window and not the main form.
    pointer.MouseMove(ads->GetScreenRect().GetPosition() + wxPoint(20, 20));
    PumpEvents();
    CustomerInput::Press(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !ads; })) << "Esc closes the promotion";
    EXPECT_TRUE(PumpUntil([&] { return asked == 1; })) << "the question follows";
    EXPECT_FALSE(overThePromotion);
    EXPECT_TRUE(PumpUntil([&] { return !form.IsDataUpdateOut(); }));
    // Cancelling the question still leaves today's date in the marker, so putting it off behind
    // the promotion does not lose the once-a-day rule.
    EXPECT_EQ(ReadFileBytes("pengkinian/demo03cache.log"), DataUpdateCheck::Today());
}
} // namespace main_form_margin_test
