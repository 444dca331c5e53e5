// The main window against the simulated broker: its layout, life cycle,
// tool menus, skins and grid font.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <typeinfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/fontdlg.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/ScaledAnimationCtrl.h"
#include "app/core/MainCommands.h"
#include "app/core/MarginBanner.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/servers/ServerSettings.h"
#include "engine/session/Session.h"
#include "engine/session/SessionState.h"
#include "engine/stream/StreamConnection.h"
#include "settings/AppConfig.h"
#include "stream/StreamRecordType.h"
#include "tables/DataTable.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/TestPictures.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SentSubscriptions.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/StreamLogin.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WindowManager.h"
#include "transport/HttpTransport.h"
#include "ui/CustomAUIDockArt.h"
#include "ui/CustomAUIMaterialTabArt.h"
#include "ui/CustomAUITabArt.h"
#include "ui/CustomAUIToolbarArt.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/MenuPopup.h"
#include "ui/core/WebLink.h"

namespace main_form_test
{
// Opens the main window on a host made for the tests, works it by menu events, real pointer input
// and direct calls, and checks what the user sees, what the broker received and what the host was
// told. The host holds the settings, engine and banner pictures the window reads, and records
// settings writes, the grid font and each window's end. Settings, accounts and banners that shape
// a new window are put in place before it is built. Ending a window takes a pump of the event
// loop, after which the host has counted it.
class Host : public MainFormHost
{
public:
    AppConfig& GetConfig() override { return m_Config; }
    // Nothing goes to disk. The length of the list is the number of writes, which the font test
    // uses too, although no skin changes there.
    void WriteConfig() override { m_WrittenSkins.push_back(m_Config.Get().m_Skin); }
    void SetGridFont(const wxFont& font) override { m_GridFont = font; }
    TIKOProClass& GetEngine() override { return m_Engine; }
    bool IsSyariahUser() const override { return m_Syariah; }
    const std::map<int, wxAnimation>& GetTickerAnimations() const override { return m_Animations; }
    // The tests log in through the engine directly, so there is no login window to hand out.
    LoginDialog2* GetLoginDialog() override { return nullptr; }
    void OnMainFormDestroyed() override
    {
        ++m_Destroyed;
        // Stopped only when the window reports its end, so that the feed releases it sends while
        // going still find the engine thread running. The market feed test depends on this.
        m_Engine.StopThread();
    }

    AppConfig m_Config;
    TIKOProClass m_Engine;
    bool m_Syariah = false;
    int m_Destroyed = 0;
    /// The Skin setting at each write of the settings file.
    std::vector<std::string> m_WrittenSkins;
    wxFont m_GridFont;
    // Keyed like the engine's ticker banners. A banner whose key is absent here has no picture and
    // is not shown.
    std::map<int, wxAnimation> m_Animations;
};

/// The window with its layout's members in reach of the tests.
class Probe : public MainForm
{
public:
    using MainForm::MainForm;
    using MainFrameUI::m_AboutTool;
    using MainFrameUI::m_AboutToolBar;
    using MainFrameUI::m_AccountMenu;
    using MainFrameUI::m_BannerToolBar;
    using MainFrameUI::m_BuySellToolBar;
    using MainFrameUI::m_CentrePanel;
    using MainFrameUI::m_ContextMenu;
    using MainFrameUI::m_DefaultWorkspaceSettingsItem;
    using MainFrameUI::m_DisplayMenu;
    using MainFrameUI::m_DisplayToolBar;
    using MainFrameUI::m_ExitItem;
    using MainFrameUI::m_FloatOrderItem;
    using MainFrameUI::m_FontTool;
    using MainFrameUI::m_InformationMenu;
    using MainFrameUI::m_MainToolBar;
    using MainFrameUI::m_Manager;
    using MainFrameUI::m_MarketMenu;
    using MainFrameUI::m_NewWorkspaceItem;
    using MainFrameUI::m_Notebook;
    using MainFrameUI::m_OpenWorkspaceItem;
    using MainFrameUI::m_SaveWorkspaceAsItem;
    using MainFrameUI::m_SaveWorkspaceItem;
    using MainFrameUI::m_ShortcutTool;
    using MainFrameUI::m_SkinDarkItem;
    using MainFrameUI::m_SkinDefaultItem;
    using MainFrameUI::m_SkinMaterialItem;
    using MainFrameUI::m_SkinMenu;
    using MainFrameUI::m_StatusBar;
    using MainFrameUI::m_StocksMenu;

    /// Runs a tool's command as a click on it does.
    void ClickTool(wxAuiToolBar& toolbar, int toolId)
    {
        // ProcessEvent runs the handler before it returns, so a menu the tool opens has already
        // been closed, or recorded by a test's handler, when this method ends.
        wxCommandEvent click(wxEVT_MENU, toolId);
        click.SetEventObject(&toolbar);
        toolbar.GetEventHandler()->ProcessEvent(click);
    }
};

/// What one pop-up showed.
struct Popup
{
    wxMenu* menu = nullptr;
    // Relative to the main window's client area, not to the screen.
    wxPoint position;
    // Taken while the menu is up, because the tool is released again as soon as the menu closes.
    bool toolSticky = false;
    std::vector<bool> checks; ///< of the menu's check items, in order
};

// Prepares the engine but opens no window. A test first fills the host, then calls Open, and has
// to end each window it opened, by Close or by ending the session, before the host that the window
// refers to is destroyed with the fixture.
class MainFormTest : public SimBrokerTest
{
protected:
    /// The banners take the toolbar row's room left by the other toolbars.
    static inline const wxSize WideEnoughForBanners{1500, 600};

    MainFormTest() { PrepareMainFormTest(m_Host.m_Engine, m_Sim, m_Dir.Path()); }

    // The window is on the heap and belongs to the toolkit, so nobody deletes it directly. The
    // fixed position (40, 30) matters to the tests that look at the screen beside the window or
    // click at a remembered place.
    Probe* Open(const wxSize& size = wxSize(800, 500))
    {
        auto* form = new Probe(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), size);
        form->Show();
        PumpEvents();
        return form;
    }

    // Destroys the window without sending a close event, so the "Are you sure?" question is not
    // asked. Tests about quitting call the window's own Close instead.
    static void Close(wxWindow* form)
    {
        form->Destroy();
        PumpEvents();
    }

    // Counts requests that reached the simulator, answered or not: a logout it is still holding
    // counts as one. The comparison adds 0 or 1 for each request.
    int Logouts() const
    {
        int count = 0;
        for (const SimRequest& request : m_Sim.Received())
            count += request.name == "logout";
        return count;
    }

    void AddAccount(const std::string& id)
    {
        DataTable& accounts = m_Host.m_Engine.GetAccounts().GetAccountTable();
        // Held from BeginRow until after CommitRow, since the lock is released only at the end of
        // the method. Another user of the lock cannot meet a half-filled row.
        DataTable::ScopedLock lock(accounts);
        DataRow* row = accounts.BeginRow();
        row->SetString(AccountColumn::Id, id);
        row->SetString(AccountColumn::Type, "R");
        accounts.CommitRow();
    }

    /// Ticker banners in the engine's map under keys 0, 1, ... with these
    /// audiences, all with a loadable picture.
    void AddTickerBanners(const std::vector<int>& audiences)
    {
        WriteGif("banner/ticker.gif", wxSize(200, 80), {{Red}, {Blue}}, 100);
        wxAnimation animation = ScaledAnimationCtrl::CreateCompatibleAnimation();
        // A fatal assertion in a helper leaves only the helper. The test that called it goes on,
        // without banners, and fails there as well.
        ASSERT_TRUE(animation.LoadFile("banner/ticker.gif", wxANIMATION_TYPE_GIF));
        for (size_t key = 0; key < audiences.size(); ++key)
        {
            BannerItem banner;
            // -1 shows the banner to everybody, 1 to syariah users only and 0 to the other users
            // only.
            banner.Sharia = audiences[key];
            // Red is the low byte: the audience test expects 0x0000FF to appear as plain red, not
            // blue.
            banner.BackColour = 0x0000FF;
            m_Host.m_Engine.GetDisplay().GetTickerBanners()[static_cast<int>(key)] = banner;
            // The same key ties the banner to its picture, and it becomes the window id of the
            // banner's control, which is what BannerIds returns.
            m_Host.m_Animations[static_cast<int>(key)] = animation;
        }
    }

    // Keeps only the animation controls among the toolbar's children. Their ids are the banners'
    // keys, so {0, 2} means that the first and third banner added are on show.
    static std::vector<int> BannerIds(Probe& form)
    {
        std::vector<int> ids;
        for (wxWindow* child : form.m_BannerToolBar->GetChildren())
            if (dynamic_cast<ScaledAnimationCtrl*>(child))
                ids.push_back(child->GetId());
        return ids;
    }

    TempWorkDir m_Dir;
    Host m_Host;
};

// Spares the colour tables a cast for each channel. Arguments have to lie in 0 to 255, as a larger
// one wraps: 256 would become 0.
wxColour Colour(int r, int g, int b)
{
    return wxColour(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                    static_cast<unsigned char>(b));
}
} // namespace main_form_test

using namespace main_form_test;

TEST_F(MainFormTest, TitleNamesSyariahSessions)
{
    MainForm* regular = Open();
    EXPECT_EQ(regular->GetTitle(), "TIKO Pro 3.4.0.28");
    EXPECT_EQ(regular->GetMinSize(), wxSize(640, 480));
    regular->Destroy();
    PumpEvents();

    // Changed between the two windows, because the title is expected to follow the kind of user at
    // the time a window is built.
    m_Host.m_Syariah = true;
    MainForm* syariah = Open();
    EXPECT_EQ(syariah->GetTitle(), "TIKO Pro Syariah 3.4.0.28");
    syariah->Destroy();
    PumpEvents();
    // One report for each of the two windows. Destroy with a pump is enough for the host to hear
    // of it, without a logout or a question.
    EXPECT_EQ(m_Host.m_Destroyed, 2);
}

TEST_F(MainFormTest, ClosingAsksAndOnYesLogsOutAndKeepsThePlace)
{
    MessageBoxCapture prompts;
    MainForm* form = Open();
    // Kept for its address alone. After the window is deleted, it is only looked up in the list of
    // top-level windows and never followed.
    wxWindow* const window = form;

    // Queued before Close, because the question is raised and answered while the close is being
    // handled.
    prompts.QueueAnswer(wxNO);
    form->Close();
    PumpEvents();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Are you sure?");
    EXPECT_EQ(prompts.Messages()[0].caption, "Quit?");
    EXPECT_TRUE(wxTopLevelWindows.Find(window)) << "No keeps the window";
    EXPECT_EQ(Logouts(), 0);
    EXPECT_EQ(m_Host.m_Destroyed, 0);
    EXPECT_EQ(form->GetSessionCheckEnabled(), 1) << "No lets the next heartbeat check the session";
    EXPECT_EQ(form->GetSessionCheckTicks(), 10);

    // Read while the window still exists. The settings keep the outer position but the client
    // size, so these two are what must be compared.
    const wxPoint position = form->GetPosition();
    const wxSize size = form->GetClientSize();
    prompts.QueueAnswer(wxYES);
    form->Close();
    // The window goes only after its logout has run, so the test waits for the host's report
    // instead of expecting the end right after Close.
    PumpUntil([&] { return m_Host.m_Destroyed == 1; });
    EXPECT_EQ(m_Host.m_Destroyed, 1);
    EXPECT_EQ(Logouts(), 1);
    EXPECT_FALSE(wxTopLevelWindows.Find(window));

    const AppConfig::Values kept = m_Host.m_Config.Get();
    // 0 stands for a window in its normal state. The maximised test below expects 1.
    EXPECT_EQ(kept.m_Status, 0);
    EXPECT_EQ(wxPoint(kept.m_PosX, kept.m_PosY), position);
    EXPECT_EQ(wxSize(kept.m_SizeX, kept.m_SizeY), size);
}

TEST_F(MainFormTest, QuittingWhileMaximisedKeepsTheMaximisedPlace)
{
    // Only a window manager maximises a window.
    WindowManager windowManager;
    MessageBoxCapture prompts;
    Probe* form = Open();
    form->Maximize();
    // Both conditions are needed, since the maximised state can be reported before the new size
    // arrives. The window opens 800 pixels wide, so more than 1000 shows that it has really grown.
    ASSERT_TRUE(
        PumpUntil([&] { return form->IsMaximized() && form->GetSize().x > 1000; }, std::chrono::seconds(60)))
        << form->IsMaximized() << " " << form->GetSize().x;
    PumpEvents();
    const wxPoint position = form->GetPosition();
    const wxSize size = form->GetClientSize();

    prompts.QueueAnswer(wxYES);
    form->Close();
    ASSERT_TRUE(PumpUntil([&] { return m_Host.m_Destroyed == 1; }));
    EXPECT_EQ(Logouts(), 1) << "the trading server sees request=logout";
    const AppConfig::Values kept = m_Host.m_Config.Get();
    EXPECT_EQ(kept.m_Status, 1);
    // The place kept is that of the maximised window itself, not the one it would return to when
    // restored.
    EXPECT_EQ(wxPoint(kept.m_PosX, kept.m_PosY), position);
    EXPECT_EQ(wxSize(kept.m_SizeX, kept.m_SizeY), size);
}

TEST_F(MainFormTest, AClosedSessionStillEndsWhenTheServerIsGone)
{
    // Nothing listens there: the logout fails at once and the window still goes.
    m_Host.m_Engine.SetServerSettings("127.0.0.1", "80", "1", "/tk2/tickoraData", "/tk2/oltOrder",
                                      "/tk2/orderStatus", "", "");
    MainForm* form = Open();
    // Ends the session without asking, unlike Close, so no answer is queued in this test.
    form->EndSession();
    PumpUntil([&] { return m_Host.m_Destroyed == 1; });
    EXPECT_EQ(m_Host.m_Destroyed, 1);
}

TEST_F(MainFormTest, AStalledLogoutHidesTheWindowAtOnceAndEndsItWithinTheBound)
{
    // The server never answers the logout while the test runs.
    m_Sim.HoldNext("logout");
    // With the ordinary transfer limit raised to ten minutes, a timeout of the request itself
    // cannot be what ends the wait. Only the window's own bound on the logout can do so within the
    // test.
    TransferSettings patient = m_Host.m_Engine.GetTransferSettings();
    patient.timeout = std::chrono::minutes(10);
    m_Host.m_Engine.SetTransferSettings(patient);
    MainForm* form = Open();
    wxWindow* const window = form;
    form->EndSession();
    EXPECT_FALSE(form->IsShown()) << "out of sight before the logout is sent";
    // Also stops when the window is already gone, so that a logout which was never held is not
    // waited for in vain.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("logout") == 1 || m_Host.m_Destroyed == 1; }));
    form->EndSession(); // a second end while the first runs changes nothing
    // Measured from the moment the server is known to hold the request, not from EndSession, so
    // the time to send it is left out.
    const auto held = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] { return m_Host.m_Destroyed == 1; }, std::chrono::seconds(30)))
        << "the logout is bounded, whatever the server does";
    // The seven seconds on top of the bound are room for the transfer to be given up and the
    // events to be pumped on a busy machine. The 30 seconds above only keep a failing test from
    // hanging.
    EXPECT_LT(std::chrono::steady_clock::now() - held, MainForm::LogoutBound + std::chrono::seconds(7));
    EXPECT_FALSE(wxTopLevelWindows.Find(window));
    EXPECT_EQ(Logouts(), 1);
    EXPECT_EQ(m_Sim.Held("logout"), 1) << "the server still holds it: the bound ended the wait";
}

TEST_F(MainFormTest, TheSessionEndsOnlyOnceAToolMenuOpenAtThatMomentHasClosed)
{
    Probe* form = Open();
    wxWindow* const window = form;
    bool returned = false;
    bool askedInside = false;
    bool shownWhenAsked = false;
    // The desktop's end comes while the real menu runs its own loop.
    wxTimer end;
    // Runs inside the menu's own event loop. It records the state at that moment in plain flags,
    // which are checked after the menu has closed.
    end.Bind(wxEVT_TIMER,
             [&](wxTimerEvent&)
             {
                 // `returned` is set only after ClickTool comes back, so while it is still false
                 // the menu's handler is on the call stack.
                 askedInside = !returned;
                 form->EndSession();
                 shownWhenAsked = form->IsShown();
             });
    end.StartOnce(300);
    // Without a close the menu would stay up for good.
    bool rescued = false;
    wxTimer rescue;
    // Notes whether a menu was still open when the rescue fired. If so, ending the session had not
    // closed it and the test fails instead of hanging.
    rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { rescued = MenuPopup::DismissShown(); });
    rescue.StartOnce(20000);
    // Blocks until the menu closes. Both timers have to be started before this line, as nothing
    // after it runs while the menu is up.
    form->ClickTool(*form->m_MainToolBar, MainFrameUI::DisplayToolId);
    returned = true;
    rescue.Stop();

    ASSERT_TRUE(askedInside) << "the menu was up when the session was ended";
    EXPECT_FALSE(rescued) << "ending the session closes the menu";
    EXPECT_TRUE(shownWhenAsked) << "nothing of the window goes while the menu's handler still runs";
    EXPECT_TRUE(wxTopLevelWindows.Find(window));
    // Only now, with the tool's handler finished, can the postponed end go ahead, and it needs the
    // event loop to do so.
    ASSERT_TRUE(PumpUntil([&] { return m_Host.m_Destroyed == 1; }, std::chrono::seconds(30)));
    EXPECT_FALSE(wxTopLevelWindows.Find(window));
    EXPECT_EQ(Logouts(), 1);
}

TEST_F(MainFormTest, TickerBannersShowForTheirAudience)
{
    // Everybody, syariah accounts only, other accounts only, and one whose picture did not load.
    AddTickerBanners({-1, 1, 0, -1});
    // Takes away the picture but leaves the banner in the engine's map, which is the state after a
    // failed load.
    m_Host.m_Animations.erase(3);

    // Opens a fresh window for the given kind of user, checks each banner on it and returns their
    // ids. The flag is set before Open because the choice of banners is made for the window being
    // built.
    const auto shown = [this](bool syariah)
    {
        m_Host.m_Syariah = syariah;
        Probe* form = Open(WideEnoughForBanners);
        for (wxWindow* child : form->m_BannerToolBar->GetChildren())
        {
            if (auto* control = dynamic_cast<ScaledAnimationCtrl*>(child))
            {
                // At this scale the 200 by 80 picture is drawn 75 by 30, which fits in the control
                // of 140 by 40 checked below.
                EXPECT_DOUBLE_EQ(control->GetScale(), 0.375);
                EXPECT_TRUE(control->IsPlaying());
                EXPECT_EQ(control->GetBackgroundColour(), *wxRED);
                EXPECT_EQ(control->GetSize(), wxSize(140, 40));
            }
        }
        const std::vector<int> ids = BannerIds(*form);
        Close(form);
        return ids;
    };
    // Key 0 is for everybody, 1 for syariah users, 2 for the others, and 3 has lost its picture.
    // Regular users therefore get 0 and 2, syariah users 0 and 1.
    EXPECT_THAT(shown(false), ::testing::ElementsAre(0, 2));
    EXPECT_THAT(shown(true), ::testing::ElementsAre(0, 1));
}

TEST_F(MainFormTest, TickerBannersDrawNothingOnTheScreenOutsideTheWindow)
{
    AddTickerBanners({-1, -1});
    // The window opens at (40, 30): the corner above and left of it is the bare screen.
    const wxRect corner(0, 0, 40, 30);
    // Taken before the window exists, as the reference for the comparison. The corner is 40 by 30
    // pixels and so ends exactly where the window begins.
    const wxImage bare = CaptureScreen(corner);
    Probe* form = Open(WideEnoughForBanners);
    // Without banners on show, an untouched corner would prove nothing.
    ASSERT_EQ(BannerIds(*form).size(), 2u);
    PumpEvents(20);
    EXPECT_EQ(DifferentPixels(CaptureScreen(corner), bare), 0);
    Close(form);
}

TEST_F(MainFormTest, TheWindowIsDrawnBeforeItsTickerBannersAndABannerClickedAtOnceOpensItsLink)
{
    AddTickerBanners({-1, -1});
    const std::vector<std::string> links = {"https://www.example.co.id/promo",
                                            "https://www.example.co.id/reksa"};
    // The banners have the keys 0 and 1, which serve directly as indexes into the list of links.
    for (auto& [key, banner] : m_Host.m_Engine.GetDisplay().GetTickerBanners())
        banner.Target = links[static_cast<std::size_t>(key)];
    std::vector<std::string> opened;
    WebLink::ScopedLauncher browser(
        [&](const std::string& url)
        {
            opened.push_back(url);
            return true;
        });

    // What the toolbars hold when the customer first sees them.
    auto* form = new Probe(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), WideEnoughForBanners);
    // Stays empty until the first paint, so a count of zero banners can be told from a toolbar
    // that was never drawn.
    std::optional<std::size_t> bannersAtFirstDrawing;
    // Bound before the window is shown, which is why the window is not made with Open. Skip passes
    // the event on to the toolbar's own painting; without it the toolbar would not be drawn.
    form->m_MainToolBar->Bind(wxEVT_PAINT,
                              [&](wxPaintEvent& event)
                              {
                                  event.Skip();
                                  if (!bannersAtFirstDrawing)
                                      bannersAtFirstDrawing = BannerIds(*form).size();
                              });
    ASSERT_TRUE(ShowOnScreen(*form));
    ASSERT_TRUE(PumpUntil([&] { return bannersAtFirstDrawing && BannerIds(*form).size() == 2; }));
    EXPECT_EQ(*bannersAtFirstDrawing, 0u) << "the window is there without waiting for its banners";

    // Each clicked as soon as it is there, the second first.
    for (const int id : {1, 0})
    {
        // The control is found by its id, which is the banner's key.
        wxWindow* banner = form->m_BannerToolBar->FindControl(id);
        ASSERT_NE(banner, nullptr);
        CustomerInput::ClickAt(banner->GetScreenRect().GetPosition() + banner->GetSize() / 2);
        // The second banner, id 1, is clicked first and must bring the count to one; id 0 then
        // brings it to two. Waiting after each click keeps the order of the links certain.
        ASSERT_TRUE(PumpUntil([&] { return opened.size() == (id == 1 ? 1u : 2u); }));
    }
    EXPECT_EQ(opened, (std::vector<std::string>{links[1], links[0]}));
    EXPECT_EQ(form->m_BannerToolBar->FindControl(0)->GetToolTipText().utf8_string(),
              MarginBanner::MoreInfoTip);
    Close(form);
}

TEST_F(MainFormTest, WhatDoesNotFitTheToolbarRowGoesToTheNextRow)
{
    AddTickerBanners({-1, -1});
    Probe* form = Open(WideEnoughForBanners);
    // A toolbar counts as whole when it lies within the client width, is at least as wide as it
    // asks to be and is visible. A bar squeezed to fit fails on the second condition.
    const auto whole = [form](wxAuiToolBar* bar)
    {
        const wxRect rect = bar->GetRect();
        return rect.GetLeft() >= 0 && rect.GetRight() < form->GetClientSize().x &&
               rect.GetWidth() >= bar->GetBestSize().x && bar->IsShownOnScreen();
    };
    // Toolbars in the same row share their top edge, so a larger value means a lower row.
    const auto row = [form](wxAuiToolBar* bar)
    {
        return bar->GetPosition().y;
    };
    struct Case
    {
        // The widths go down and then back to 1500, so the toolbars must also return to a single
        // row when there is room again.
        int width;
        /// Below the main toolbar: the display toolbar, the banners.
        bool displayLower, bannersLower;
    };
    // One row is about 1,300 pixels wide with two banners; the display
    // toolbar alone about 250, the banners 280.
    for (const Case& c :
         std::vector<Case>{{1500, false, false}, {1024, true, true}, {800, true, true}, {1500, false, false}})
    {
        SCOPED_TRACE(c.width);
        form->SetClientSize(c.width, 600);
        PumpEvents();
        for (wxAuiToolBar* bar : {form->m_AboutToolBar, form->m_MainToolBar, form->m_BuySellToolBar,
                                  form->m_DisplayToolBar, form->m_BannerToolBar})
            EXPECT_TRUE(whole(bar)) << bar->GetRect().GetLeft() << ".." << bar->GetRect().GetRight() << " in "
                                    << form->GetClientSize().x << ", " << bar->GetSize().x << " of "
                                    << bar->GetBestSize().x << " shown " << bar->IsShownOnScreen();
        // At 1500 pixels all share one row and the comparison is false. At 1024 the roughly 1300
        // pixels do not fit, so the display toolbar and the banners must lie lower than the main
        // toolbar.
        EXPECT_EQ(row(form->m_DisplayToolBar) > row(form->m_MainToolBar), c.displayLower);
        EXPECT_EQ(row(form->m_BannerToolBar) > row(form->m_MainToolBar), c.bannersLower);
        // The toolbar being visible is not enough, since a tool can lack room inside it. An empty
        // rectangle would mean that this one has no place.
        const wxRect shortcut = form->m_DisplayToolBar->GetToolRect(form->m_ShortcutTool->GetId());
        EXPECT_FALSE(shortcut.IsEmpty());
        EXPECT_LE(shortcut.GetRight(), form->m_DisplayToolBar->GetClientSize().x);
    }
    Close(form);
}

TEST_F(MainFormTest, ASyariahUserSeesTheTitleAndOnlyTheBannersMeantForThem)
{
    // Three banners, the second for other accounts only.
    AddTickerBanners({-1, 0, 1});
    m_Host.m_Syariah = true;
    Probe* form = Open(WideEnoughForBanners);
    EXPECT_EQ(form->GetTitle(), "TIKO Pro Syariah 3.4.0.28");
    // The second banner has key 1 and audience 0, so it is the one left out.
    EXPECT_THAT(BannerIds(*form), ::testing::ElementsAre(0, 2));
    Close(form);
}

TEST_F(MainFormTest, WithoutTradingAccountsOrderToolsAreDisabled)
{
    struct Case
    {
        int accounts;
        bool enabled;
    };
    // The case without accounts has to come first. An account once added stays in the fixture's
    // engine, so the opposite order would leave no empty state to test.
    for (const Case& c : {Case{0, false}, Case{1, true}})
    {
        SCOPED_TRACE(c.accounts);
        if (c.accounts > 0)
            AddAccount("0001");
        Probe* form = Open();
        wxAuiToolBar& orders = *form->m_BuySellToolBar;
        // With an account, a tool is as available as the window it opens.
        const auto expected = [form, &c](const char* handler)
        {
            // Both parts must hold, so having an account does not enable a tool whose window is
            // unavailable. The lookup result is dereferenced unchecked: the name given has to be
            // that of a known command.
            return c.enabled && form->IsCommandAvailable(*FindMainCommand(handler));
        };
        EXPECT_EQ(orders.GetToolEnabled(MainFrameUI::BuyToolId), expected("OnBuyTool"));
        EXPECT_EQ(orders.GetToolEnabled(MainFrameUI::SellToolId), expected("OnSellTool"));
        EXPECT_EQ(orders.GetToolEnabled(MainFrameUI::PortfolioToolId), expected("OnPortfolioTool"));
        // Unlike the order tools, the Account tool stays enabled in both cases, even with no
        // account at all.
        EXPECT_TRUE(form->m_MainToolBar->GetToolEnabled(MainFrameUI::AccountToolId));
        for (int id : {MainFrameUI::BuyToolId, MainFrameUI::SellToolId, MainFrameUI::PortfolioToolId})
            EXPECT_TRUE(orders.FindTool(id)->GetDisabledBitmapBundle().IsOk()) << id;
        Close(form);
    }
}

TEST_F(MainFormTest, StatusLabelsShowTheConnectionOnTheirFields)
{
    // Set before the window is built, because the labels are expected to show these names as soon
    // as it is open.
    m_Host.m_Config.Update(
        [](AppConfig::Values& values)
        {
            values.m_Server = "trade.example.co.id";
            values.m_StreamServer = "stream.example.co.id";
        });
    Probe* form = Open();
    form->SetClientSize(900, 520);
    PumpEvents();
    // One text for each field in order: account, connection, trading server, stream server and
    // clock. The account is blank because none was loaded.
    const wxString texts[] = {"", "Online", "trade.example.co.id", "stream.example.co.id", ""};
    for (int field = 0; field < MainForm::StatusFieldCount; ++field)
    {
        SCOPED_TRACE(field);
        wxStaticText* label = form->GetStatusLabel(field);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetParent(), form->m_StatusBar);
        EXPECT_EQ(label->GetLabel(), texts[field]);
        wxRect rect;
        form->m_StatusBar->GetFieldRect(field, rect);
        EXPECT_EQ(label->GetRect(), rect) << "each label lies on its own field";
    }
    // The widths are proportional, 60 : 200 : 100 : 100 : 100.
    wxRect account;
    wxRect connection;
    form->m_StatusBar->GetFieldRect(0, account);
    form->m_StatusBar->GetFieldRect(1, connection);
    // 60 to 200 is 0.3, so a connection field of 300 pixels goes with an account field of 90. The
    // tolerance of three pixels allows for rounding and borders.
    EXPECT_NEAR(connection.width * 60.0 / 200.0, account.width, 3.0);
    Close(form);
}

TEST_F(MainFormTest, TheAccountFieldNamesTheLoginsAccountWholeFromTheStartAtTheFirstWidth)
{
    // The login's work: the accounts loaded and the start account chosen
    // (the first syariah account), before the main window is built.
    TIKOProClass& engine = m_Host.m_Engine;
    // Logging in with accounts and choosing the current one have to come before Open, as the field
    // is expected to be right without any later update.
    ASSERT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, "demo01", "Tickora#01"));
    engine.GetAccounts().SetCurrentAccount("0011S0002");
    Probe* form = Open(wxSize(1024, 700));
    PumpEvents();
    const wxString account = "0011S0002 - BUDI SANTOSO (SYARIAH)";
    wxStaticText* label = form->GetStatusLabel(MainForm::AccountStatusField);
    EXPECT_EQ(label->GetLabel(), account);
    EXPECT_TRUE(m_Sim.Received("isLogin").empty()) << "shown before any session check";
    wxRect field;
    form->m_StatusBar->GetFieldRect(MainForm::AccountStatusField, field);
    EXPECT_EQ(label->GetRect(), field);
    // A plain share of 60 in 560 would be only about 110 pixels of a bar 1024 wide, so the field
    // has to grow to fit its text.
    EXPECT_GE(field.width, label->GetTextExtent(account).x) << "the name is not cut";
    // The other fields keep their shares of what is left, the clock whole.
    wxRect clock;
    form->m_StatusBar->GetFieldRect(4, clock);
    EXPECT_GE(clock.width, label->GetTextExtent("25 Dec 2026 15:41:35").x);
    Close(form);
}

TEST_F(MainFormTest, AnAccountNameOfAHundredAndSixtyCharactersKeepsToItsOwnField)
{
    // The broker's display text for the account: its id and a name of 160 characters.
    std::string name = "PT ";
    // Each round adds 14 characters to the first 3, so the loop ends at 171 and the resize cuts
    // the name to exactly 160.
    while (name.size() < 160)
        name += "SENTOSA ABADI ";
    name.resize(160);
    const std::string display = "0011S0002 - " + name;
    // Queued before the login, which is what fetches the accounts. The reply has one JSON array on
    // each line, and the second one holds the long name.
    m_Sim.NextReply("brokerAccountId", 200,
                    R"(["0011D0001","R","0011D0001 - BUDI SANTOSO","budi.santoso@example.co.id"])"
                    "\n"
                    R"(["0011S0002","S",")" +
                        display + R"(","budi.santoso@example.co.id"])" + "\n");
    TIKOProClass& engine = m_Host.m_Engine;
    ASSERT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, "demo01", "Tickora#01"));
    engine.GetAccounts().SetCurrentAccount("0011S0002");
    m_Host.m_Config.Update(
        [](AppConfig::Values& values)
        {
            values.m_Server = "trade.example.co.id";
            values.m_StreamServer = "stream.example.co.id";
        });
    Probe* form = Open(wxSize(1024, 700));
    PumpEvents();
    wxStaticText* account = form->GetStatusLabel(MainForm::AccountStatusField);
    // A status line keeps 160 characters of what a server named, cut with "…".
    const std::string kept = display.substr(0, 160) + "\xE2\x80\xA6";
    // The id and separator take 12 characters, so the display text is 172 long. Cutting it to 160
    // drops the last 12 of the name before the ellipsis is added. The text before it is plain
    // ASCII, so bytes and characters agree.
    EXPECT_EQ(account->GetLabel().utf8_string(), kept);
    EXPECT_EQ(account->GetToolTipText().utf8_string(), kept) << "all of it in its tooltip";
    // Starts at (0, 0) because field rectangles are relative to the status bar, not to the window.
    wxRect bar(wxPoint(0, 0), form->m_StatusBar->GetClientSize());
    // Every field keeps room for its own text, the clock at its widest.
    const wxString texts[] = {"", "Online", "trade.example.co.id", "stream.example.co.id",
                              "25 Dec 2026 15:41:35"};
    for (int field = 0; field < MainForm::StatusFieldCount; ++field)
    {
        SCOPED_TRACE(field);
        wxRect rect;
        form->m_StatusBar->GetFieldRect(field, rect);
        wxStaticText* label = form->GetStatusLabel(field);
        EXPECT_EQ(label->GetRect(), rect) << "each label lies on its own field";
        EXPECT_TRUE(bar.Contains(rect)) << "within the bar";
        // The account field is left out, as its text is meant to be wider than the field. The
        // checks after the loop deal with it.
        if (field != MainForm::AccountStatusField)
        {
            EXPECT_GE(rect.width, label->GetTextExtent(texts[field]).x);
        }
    }
    EXPECT_EQ(form->GetStatusLabel(1)->GetLabel(), "Online");
    // The name ends in "…" on its field: the label draws no wider than it.
    wxRect field;
    form->m_StatusBar->GetFieldRect(MainForm::AccountStatusField, field);
    // Shows that the shortened text still does not fit, so the ellipsis at the end of the label,
    // and not only the cut at 160 characters, is needed here.
    EXPECT_LT(field.width, account->GetTextExtent(account->GetLabel()).x);
    EXPECT_TRUE(account->HasFlag(wxST_ELLIPSIZE_END));
    Close(form);
}

TEST_F(MainFormTest, ToolMenusPopUpUnderTheirTools)
{
    std::vector<Popup> popups;
    wxAuiToolBar* popupBar = nullptr;
    int popupTool = 0;
    // Receives the menu instead of letting it open on the screen, so ClickTool returns at once and
    // no one has to close anything.
    MenuPopup::ScopedHandler recorder(
        [&](wxWindow&, wxMenu& menu, const wxPoint& position)
        {
            // Uses the toolbar and tool noted by the loop below. They have to be set before each
            // click, since the toolbar pointer starts out null.
            Popup popup{&menu, position, popupBar->GetToolSticky(popupTool), {}};
            for (wxMenuItem* item : menu.GetMenuItems())
                if (item->IsCheckable())
                    popup.checks.push_back(item->IsChecked());
            popups.push_back(popup);
        });
    Probe* form = Open();

    struct Case
    {
        wxAuiToolBar* toolbar;
        int tool;
        wxMenu* menu;
        bool sticky;
    };
    const Case cases[] = {
        {form->m_MainToolBar, MainFrameUI::MarketToolId, form->m_MarketMenu.get(), false},
        {form->m_MainToolBar, MainFrameUI::StocksToolId, form->m_StocksMenu.get(), true},
        {form->m_MainToolBar, MainFrameUI::InformationToolId, form->m_InformationMenu.get(), true},
        {form->m_MainToolBar, MainFrameUI::AccountToolId, form->m_AccountMenu.get(), true},
        {form->m_MainToolBar, MainFrameUI::DisplayToolId, form->m_DisplayMenu.get(), false},
        {form->m_DisplayToolBar, MainFrameUI::SkinToolId, form->m_SkinMenu.get(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tool);
        popups.clear();
        popupBar = c.toolbar;
        popupTool = c.tool;
        form->ClickTool(*c.toolbar, c.tool);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].menu, c.menu);
        const wxRect tool = c.toolbar->GetToolRect(c.tool);
        // A tool at y 2 and 40 pixels high gives 41, its last pixel row. The point goes from
        // toolbar to screen to window coordinates because the menu's position is given relative to
        // the window.
        const wxPoint expected =
            form->ScreenToClient(c.toolbar->ClientToScreen(wxPoint(tool.x, tool.y + tool.height - 1)));
        EXPECT_EQ(popups[0].position, expected) << "the tool's bottom-left corner";
        EXPECT_EQ(popups[0].toolSticky, c.sticky);
        EXPECT_FALSE(c.toolbar->GetToolSticky(c.tool)) << "released once the menu is closed";
    }

    // A right press on the frame's own surface: the context menu, at the pointer.
    popups.clear();
    // Made by hand and sent straight to the frame, so the position is already in its client
    // coordinates and is expected back unchanged.
    wxMouseEvent press(wxEVT_RIGHT_DOWN);
    press.SetPosition(wxPoint(30, 40));
    press.SetEventObject(form);
    form->GetEventHandler()->ProcessEvent(press);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].menu, form->m_ContextMenu.get());
    EXPECT_EQ(popups[0].position, wxPoint(30, 40));
    EXPECT_EQ(form->m_ContextMenu->FindItemByPosition(0)->GetItemLabel(), "Reksadana");
    Close(form);
}

TEST_F(MainFormTest, ARightClickAnywhereInTheToolbarAreaOfAMaximisedWindowOpensTheContextMenu)
{
    // Only a window manager maximises a window.
    WindowManager windowManager;
    AddTickerBanners({-1, -1});
    std::vector<Popup> popups;
    MenuPopup::ScopedHandler recorder(
        [&](wxWindow&, wxMenu& menu, const wxPoint& position) {
            popups.push_back(Popup{&menu, position, false, {}});
        });
    Probe* form = Open();
    form->Maximize();
    ASSERT_TRUE(
        PumpUntil([&] { return form->IsMaximized() && form->GetSize().x > 1000; }, std::chrono::seconds(60)))
        << form->IsMaximized() << " " << form->GetSize().x;
    PumpEvents(10);
    // The banners cover part of the area, so they must be present before the sweep starts.
    ASSERT_FALSE(BannerIds(*form).empty());

    // The toolbar area: the frame's width, down to the workspace pages.
    const wxRect client(form->ClientToScreen(wxPoint(0, 0)), form->GetClientSize());
    // The workspace begins here, so everything between the top of the client area and this line
    // belongs to the toolbars.
    const int bottom = form->m_CentrePanel->GetScreenRect().GetTop();
    ASSERT_GT(bottom, client.GetTop() + 20);
    const auto ownMenu = [form](const wxPoint& screen)
    {
        // "Buy" and "Sell" keep the menus of their own right click.
        wxAuiToolBar& bar = *form->m_BuySellToolBar;
        // The hit test wants coordinates of the toolbar itself. Points outside it, or on none of
        // its tools, are not exempt and are clicked like the rest.
        const wxPoint at = bar.ScreenToClient(screen);
        if (!bar.GetClientRect().Contains(at))
            return false;
        const wxAuiToolBarItem* tool = bar.FindToolByPosition(at.x, at.y);
        return tool != nullptr &&
               (tool->GetId() == MainFrameUI::BuyToolId || tool->GetId() == MainFrameUI::SellToolId);
    };
    int clicks = 0;
    const int height = bottom - client.GetTop();
    // A quarter and three quarters of the way down: with 80 pixels of height, 20 and 60. If the
    // toolbars take two rows, each row is swept.
    for (const int y : {client.GetTop() + height / 4, client.GetTop() + height * 3 / 4})
        for (int x = client.GetLeft() + 4; x < client.GetRight(); x += 130)
        {
            const wxPoint point(x, y);
            if (ownMenu(point))
                continue;
            // Noted for each point, so that exactly one new menu is required from each click.
            const std::size_t before = popups.size();
            CustomerInput::RightClickAt(point);
            ASSERT_TRUE(PumpUntil([&] { return popups.size() == before + 1; })) << x << "," << y;
            EXPECT_EQ(popups.back().menu, form->m_ContextMenu.get()) << x << "," << y;
            EXPECT_EQ(form->ClientToScreen(popups.back().position), point) << "at the pointer";
            ++clicks;
        }
    // Guards the sweep itself: if nearly all points were skipped, the checks inside the loops
    // would pass without having tested anything.
    EXPECT_GT(clicks, 15);
    // A banner too.
    for (wxWindow* child : form->m_BannerToolBar->GetChildren())
        if (dynamic_cast<ScaledAnimationCtrl*>(child) != nullptr && child->IsShownOnScreen())
        {
            const std::size_t before = popups.size();
            CustomerInput::RightClickAt(child->GetScreenRect().GetPosition() + wxPoint(7, 7));
            ASSERT_TRUE(PumpUntil([&] { return popups.size() == before + 1; }));
            EXPECT_EQ(popups.back().menu, form->m_ContextMenu.get());
        }
    EXPECT_EQ(form->m_ContextMenu->FindItemByPosition(0)->GetItemLabel(), "Reksadana");
    Close(form);
}

TEST_F(MainFormTest, TheProgramIconShowsOnTheFrameAndTheAboutTool)
{
    Probe* form = Open();
    // The desktop's icon comes once the window is up.
    ASSERT_TRUE(PumpUntil([&] { return form->GetIcons().GetIconCount() == 1u; }));
    const wxIcon icon = form->GetIcons().GetIconByIndex(0);
    EXPECT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), 251);
    EXPECT_EQ(icon.GetHeight(), 251);
    EXPECT_EQ(form->m_AboutTool->GetBitmapBundle().GetDefaultSize(), wxSize(32, 32));
    Close(form);
}

TEST_F(MainFormTest, TheDisplayMenuShowsTheThemePicturesHoweverSoonItIsOpened)
{
    // The items with a theme picture, and the picture each is to show.
    const auto picturedItems = [](Probe& form)
    {
        // Read from the window on each call instead of being stored, because the test works with
        // two windows, one after the other.
        return std::vector<std::pair<wxMenuItem*, wxArtID>>{
            {form.m_NewWorkspaceItem, wxART_NEW},
            {form.m_OpenWorkspaceItem, wxART_FILE_OPEN},
            {form.m_SaveWorkspaceItem, wxART_FILE_SAVE},
            {form.m_SaveWorkspaceAsItem, wxART_FILE_SAVE_AS},
            {form.m_DefaultWorkspaceSettingsItem, wxART_TICK_MARK},
            {form.m_ExitItem, wxART_QUIT},
        };
    };
    const auto wrongPictures = [&](Probe& form)
    {
        int wrong = 0;
        for (const auto& [item, art] : picturedItems(form))
        {
            const wxImage expected = wxArtProvider::GetBitmap(art, wxART_OTHER).ConvertToImage();
            // Validity is tested first, so an item with no bitmap counts as wrong and is never
            // converted. The result adds 0 or 1, which makes zero mean that all the pictures
            // match.
            wrong += !item->GetBitmap().IsOk() ||
                     DifferentPixels(item->GetBitmap().ConvertToImage(), expected) != 0;
        }
        return wrong;
    };
    // If the theme had no pictures, there would be nothing to compare the items with.
    ASSERT_TRUE(wxArtProvider::GetBitmap(wxART_NEW, wxART_OTHER).IsOk())
        << "the display's theme has pictures";

    std::vector<int> wrongAtPopup;
    MenuPopup::ScopedHandler recorder(
        [&](wxWindow& window, wxMenu& menu, const wxPoint&)
        {
            // Compared at the instant the menu would appear, since pictures added later would come
            // too late for the user. The cast holds because the windows opened in this test are
            // Probe objects.
            if (&menu == static_cast<Probe&>(window).m_DisplayMenu.get())
                wrongAtPopup.push_back(wrongPictures(static_cast<Probe&>(window)));
        });

    // Not opened at all: the window puts them in by itself shortly after it
    // shows; opened then, twice, its menu shows them.
    Probe* settled = Open();
    EXPECT_TRUE(PumpUntil([&] { return wrongPictures(*settled) == 0; }));
    const wxRect tool = settled->m_MainToolBar->GetToolRect(MainFrameUI::DisplayToolId);
    // Kept in screen coordinates and used again for the second window, which therefore has to open
    // at the same position and size as this one.
    const wxPoint toolCentre =
        settled->m_MainToolBar->ClientToScreen(tool.GetPosition() + tool.GetSize() / 2);
    for (int opening = 0; opening < 2; ++opening)
    {
        wrongAtPopup.clear();
        CustomerInput::ClickAt(toolCentre);
        ASSERT_TRUE(PumpUntil([&] { return !wrongAtPopup.empty(); }));
        EXPECT_EQ(wrongAtPopup[0], 0);
    }
    Close(settled);

    // Opened the moment the window is on the screen, as the customer's
    // first click after the login: the pointer waits over the tool's place
    // and presses as soon as the window is there.
    wxUIActionSimulator input;
    // The pointer is put in place before the window exists, so that nothing but the press itself
    // remains to be done once it appears.
    input.MouseMove(toolCentre);
    PumpEvents(3);
    wrongAtPopup.clear();
    // Not made with Open, whose pump would give the window time to fill in its pictures and hide
    // the case being tested.
    auto* first = new Probe(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), wxSize(800, 500));
    ASSERT_TRUE(ShowOnScreen(*first));
    input.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return !wrongAtPopup.empty(); }));
    EXPECT_EQ(wrongAtPopup[0], 0) << "every picture in as the menu pops up";
    Close(first);
}

TEST_F(MainFormTest, MenusShowTheirChecksFromTheSettings)
{
    std::vector<Popup> popups;
    MenuPopup::ScopedHandler recorder(
        [&](wxWindow&, wxMenu& menu, const wxPoint& position)
        {
            Popup popup{&menu, position, false, {}};
            for (wxMenuItem* item : menu.GetMenuItems())
                if (item->IsCheckable())
                    popup.checks.push_back(item->IsChecked());
            popups.push_back(popup);
        });
    Probe* form = Open();

    // Default, Dark, New TIKO Pro, Toggle Full Screen; every skin item checked by hand before.
    struct Case
    {
        std::string skin;
        std::vector<bool> checks;
    };
    // Skin names are compared exactly: "material" in lower case and an empty name match none of
    // the named skins, so Default is the item checked.
    const Case cases[] = {
        {"Dark", {false, true, false, false}},    {"Material", {false, false, true, false}},
        {"Default", {true, false, false, false}}, {"material", {true, false, false, false}},
        {"", {true, false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skin);
        form->m_SkinDefaultItem->Check(true);
        form->m_SkinDarkItem->Check(true);
        form->m_SkinMaterialItem->Check(true);
        m_Host.m_Config.Update([&](AppConfig::Values& values) { values.m_Skin = c.skin; });
        popups.clear();
        form->ClickTool(*form->m_DisplayToolBar, MainFrameUI::SkinToolId);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].checks, c.checks);
    }

    for (bool floating : {true, false})
    {
        // Changed while the window is open, so the menu has to read the setting each time it pops
        // up.
        m_Host.m_Config.Update([&](AppConfig::Values& values) { values.m_FloatOrderRelatedMenu = floating; });
        popups.clear();
        form->ClickTool(*form->m_MainToolBar, MainFrameUI::DisplayToolId);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].checks, std::vector<bool>{floating}) << "the Float Order Related Menu item";
    }
    Close(form);
}

TEST_F(MainFormTest, SkinsColourTheWindowAndInstallTheirArts)
{
    struct Case
    {
        std::string skin;
        wxColour frame;
        wxColour centre;
        wxColour dockBase;
        wxColour toolbarBase;
        wxColour toolbarHighlight;
        // Points to the exact class expected. A dynamic cast alone would also accept a class
        // derived from it.
        const std::type_info* tabArt;
    };
    const Case cases[] = {
        {"Dark", Colour(32, 32, 32), Colour(48, 48, 48), Colour(48, 48, 48), Colour(48, 48, 48),
         Colour(32, 32, 32), &typeid(CustomAUITabArt)},
        {"Material", Colour(109, 110, 112), Colour(128, 128, 128), Colour(128, 128, 128),
         Colour(128, 128, 128), Colour(64, 64, 64), &typeid(CustomAUIMaterialTabArt)},
        {"Default", Colour(80, 80, 80), Colour(128, 128, 128), Colour(128, 128, 128), Colour(128, 128, 128),
         Colour(64, 64, 64), &typeid(CustomAUITabArt)},
        // Names are compared as they are written.
        {"material", Colour(80, 80, 80), Colour(128, 128, 128), Colour(128, 128, 128), Colour(128, 128, 128),
         Colour(64, 64, 64), &typeid(CustomAUITabArt)},
    };
    Probe* form = Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skin);
        // Emptied for each skin, so the single write expected at the end belongs to this ApplySkin
        // call.
        m_Host.m_WrittenSkins.clear();
        form->ApplySkin(c.skin);
        PumpEvents();
        EXPECT_EQ(form->GetBackgroundColour(), c.frame);
        EXPECT_EQ(form->m_StatusBar->GetBackgroundColour(), c.frame);
        EXPECT_EQ(form->m_CentrePanel->GetBackgroundColour(), c.centre);
        auto* dock = dynamic_cast<CustomAUIDockArt*>(form->m_Manager.GetArtProvider());
        ASSERT_NE(dock, nullptr);
        EXPECT_EQ(dock->GetBaseColour(), c.dockBase);
        EXPECT_EQ(dock->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR), c.dockBase);
        // Each toolbar is asked for its own art, so one that was missed when the skin changed
        // shows up here.
        for (wxAuiToolBar* toolbar : {form->m_MainToolBar, form->m_DisplayToolBar, form->m_BannerToolBar,
                                      form->m_BuySellToolBar, form->m_AboutToolBar})
        {
            auto* art = dynamic_cast<CustomAUIToolbarArt*>(toolbar->GetArtProvider());
            ASSERT_NE(art, nullptr);
            EXPECT_EQ(art->GetBaseColour(), c.toolbarBase);
            EXPECT_EQ(art->GetHighlightColour(), c.toolbarHighlight);
            EXPECT_TRUE(art->IsDarkPress());
        }
        wxAuiTabArt* tabs = form->m_Notebook->GetArtProvider();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(typeid(*tabs), *c.tabArt);
        // The name is kept as it was given, even for "material", which takes the colours of the
        // default skin.
        EXPECT_EQ(form->GetAppliedSkin(), c.skin);
        EXPECT_EQ(m_Host.m_WrittenSkins.size(), 1u) << "the settings file is written";
    }
    // Each skin label stays on its field with its text.
    EXPECT_EQ(form->GetStatusLabel(1)->GetLabel(), "Online");
    Close(form);
}

TEST_F(MainFormTest, ASkinChosenFromTheMenuIsKeptAfterTheFileIsWritten)
{
    m_Host.m_Config.Update([](AppConfig::Values& values) { values.m_Skin = "Material"; });
    Probe* form = Open();
    wxCommandEvent choose(wxEVT_MENU, MainFrameUI::SkinDarkId);
    form->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(form->GetAppliedSkin(), "Dark");
    // A program killed now finds the former skin in its file; the next write keeps the new one.
    EXPECT_THAT(m_Host.m_WrittenSkins, ::testing::ElementsAre("Material"));
    // The recorded write still says "Material" while the setting now says "Dark", so the file is
    // written before the new name is stored.
    EXPECT_EQ(m_Host.m_Config.Get().m_Skin, "Dark");
    Close(form);
}

/// The contrast ratio of two colours as the web's accessibility guidelines
/// measure it: 1 for equal colours, 21 for black on white.
double ContrastRatio(const wxColour& a, const wxColour& b)
{
    // Relative luminance runs from 0 for black to 1 for white. Green weighs most and blue least,
    // as the eye is most sensitive to green.
    const auto luminance = [](const wxColour& c)
    {
        const auto channel = [](unsigned char value)
        {
            const double v = value / 255.0;
            // Undoes the sRGB curve, which is straight near black and a power function above that.
            // A channel of 128 is 0.502 as stored but only about 0.216 in linear light.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.Red()) + 0.7152 * channel(c.Green()) + 0.0722 * channel(c.Blue());
    };
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    // White on mid grey (128) gives 1.05 / 0.266, or about 3.95, which is below the 4.5 the labels
    // must reach. Sorting the two luminances first makes the order of the arguments irrelevant.
    return (lighter + 0.05) / (darker + 0.05);
}

TEST_F(MainFormTest, TheDarkSkinsTabLabelsReadOnTheirTabs)
{
    Probe* form = Open();
    // Two pages give one active and one inactive tab, which are coloured separately, so both pairs
    // of colours are tested.
    for (int page = 0; page < 2; ++page)
    {
        wxCommandEvent add(wxEVT_MENU, form->m_NewWorkspaceItem->GetId());
        form->GetEventHandler()->ProcessEvent(add);
    }
    wxCommandEvent dark(wxEVT_MENU, MainFrameUI::SkinDarkId);
    form->GetEventHandler()->ProcessEvent(dark);
    PumpEvents(20);
    ASSERT_EQ(form->m_Notebook->GetPageCount(), 2u);
    auto* art = dynamic_cast<CustomAUITabArt*>(form->m_Notebook->GetArtProvider());
    ASSERT_NE(art, nullptr);
    EXPECT_TRUE(art->IsFlat());

    const std::vector<wxAuiTabCtrl*> bars = form->m_Notebook->GetTabControls();
    ASSERT_EQ(bars.size(), 1u);
    // The tab control draws with a copy of the notebook's art.
    const auto* drawing = dynamic_cast<CustomAUITabArt*>(bars[0]->GetArtProvider());
    ASSERT_NE(drawing, nullptr);
    // A picture of the tab bar alone, so that the tab rectangles, which are relative to the bar,
    // can be used on it directly as pixel positions.
    const wxImage shown = CaptureWindow(bars[0]);
    SaveScreenshot(form, "dark-skin-tabs");
    for (size_t page = 0; page < bars[0]->GetPageCount(); ++page)
    {
        const wxAuiNotebookPage& tab = bars[0]->GetPage(page);
        SCOPED_TRACE(tab.caption.utf8_string());
        const wxColour fill = drawing->TabColour(tab.active);
        const wxColour label = drawing->LabelColour(tab.active);
        EXPECT_GE(ContrastRatio(label, fill), 4.5);
        // What the tab shows: its fill beside the label, and the label's ink on it.
        const wxPoint beside(tab.rect.x + 4, tab.rect.y + tab.rect.height / 2);
        // Sampled four pixels in from the left edge at half height, where the tab shows its fill
        // and not the text. It ties the colours the art reports to what is really drawn.
        EXPECT_EQ(wxColour(shown.GetRed(beside.x, beside.y), shown.GetGreen(beside.x, beside.y),
                           shown.GetBlue(beside.x, beside.y)),
                  fill);
        // Counts pixels that contrast enough with the fill. The blended edges of letters mostly
        // fall short, so reaching 20 takes solid strokes and not just a faint trace of text.
        int ink = 0;
        for (int y = tab.rect.y; y < tab.rect.GetBottom(); ++y)
            for (int x = tab.rect.x; x < tab.rect.GetRight(); ++x)
            {
                const wxColour pixel(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y));
                ink += ContrastRatio(pixel, fill) >= 4.5 ? 1 : 0;
            }
        EXPECT_GE(ink, 20) << "the label stands out from its tab";
    }

    // The default skin keeps the generic art's look.
    wxCommandEvent plain(wxEVT_MENU, MainFrameUI::SkinDefaultId);
    form->GetEventHandler()->ProcessEvent(plain);
    auto* defaultArt = dynamic_cast<CustomAUITabArt*>(form->m_Notebook->GetArtProvider());
    ASSERT_NE(defaultArt, nullptr);
    EXPECT_FALSE(defaultArt->IsFlat());
    Close(form);
}

TEST_F(MainFormTest, TheGridFontFollowsTheSettingsAndTheFontDialog)
{
    // Style 0, the setting's default, gives a normal font; italic and slant stay.
    for (const auto& [style, expected] : std::vector<std::pair<int, wxFontStyle>>{{0, wxFONTSTYLE_NORMAL},
                                                                                  {93, wxFONTSTYLE_ITALIC},
                                                                                  {94, wxFONTSTYLE_SLANT},
                                                                                  {91, wxFONTSTYLE_NORMAL}})
    {
        SCOPED_TRACE(style);
        // Set before each window is built, because building it is what hands the font to the host.
        m_Host.m_Config.Update(
            [&](AppConfig::Values& values)
            {
                values.m_FontStyle = style;
                values.m_FontSize = 11;
                values.m_FontWeight = 700;
            });
        Probe* form = Open();
        ASSERT_TRUE(m_Host.m_GridFont.IsOk());
        EXPECT_EQ(m_Host.m_GridFont.GetStyle(), expected);
        EXPECT_EQ(m_Host.m_GridFont.GetPointSize(), 11);
        EXPECT_EQ(m_Host.m_GridFont.GetNumericWeight(), 700);
        Close(form);
    }

    MessageBoxCapture prompts;
    Probe* form = Open();
    const wxFont chosen(wxFontInfo(14).FaceName("DejaVu Serif").Italic().Bold());
    struct Case
    {
        int answer;
        bool kept;
    };
    // Cancel has to come first: it must leave the size at 11, which the handler checks again on
    // the second pass. After OK the size is 14, and that check would fail.
    for (const Case& c : {Case{wxID_CANCEL, false}, Case{wxID_OK, true}})
    {
        SCOPED_TRACE(c.answer);
        m_Host.m_WrittenSkins.clear();
        prompts.OnDialog(
            [&](wxDialog& dialog)
            {
                auto& fonts = dynamic_cast<wxFontDialog&>(dialog);
                EXPECT_EQ(fonts.GetFontData().GetInitialFont().GetPointSize(), 11);
                // A font is chosen in both cases, so only the dialog's answer decides whether it
                // is taken over.
                fonts.GetFontData().SetChosenFont(chosen);
                return c.answer;
            });
        wxCommandEvent click(wxEVT_MENU, form->m_FontTool->GetId());
        form->GetEventHandler()->ProcessEvent(click);
        const AppConfig::Values settings = m_Host.m_Config.Get();
        EXPECT_EQ(settings.m_FontSize, c.kept ? 14 : 11);
        EXPECT_EQ(m_Host.m_WrittenSkins.size(), c.kept ? 1u : 0u) << "OK writes the settings";
        EXPECT_EQ(m_Host.m_GridFont.GetPointSize(), c.kept ? 14 : 11);
        if (c.kept)
        {
            EXPECT_EQ(settings.m_FontName, chosen.GetFaceName());
            EXPECT_EQ(settings.m_FontStyle, 93);
            EXPECT_EQ(settings.m_FontWeight, 700);
            EXPECT_EQ(m_Host.m_GridFont.GetStyle(), wxFONTSTYLE_ITALIC);
        }
    }
    Close(form);
}

TEST_F(MainFormTest, TheWindowHoldsTheMarketFeedsWhileItLives)
{
    TIKOProClass& engine = m_Host.m_Engine;
    // The stream has to be running before the window is built, so that the requests made while it
    // opens reach the simulator.
    ASSERT_TRUE(StartEngineOnStream(engine, m_Sim.StreamPort(), "budi.santoso"));

    const auto sent = [this](std::uint8_t action)
    {
        std::vector<int> types;
        for (const SentSubscription& request : SentSubscriptions(
                 m_Sim.StreamReceived(),
                 {StreamRecordType::Indices, StreamRecordType::WorldIndices, StreamRecordType::Currencies}))
            if (request.Record.Action == action)
                types.push_back(request.Type);
        // Sorted because the order of sending does not matter. A feed requested twice would still
        // appear twice and make the comparison fail.
        std::sort(types.begin(), types.end());
        return types;
    };
    // Compared with a sorted list, so these have to stand in ascending order of their type
    // numbers.
    const std::vector<int> feeds = {StreamRecordType::Indices, StreamRecordType::WorldIndices,
                                    StreamRecordType::Currencies};

    Probe* form = Open();
    ASSERT_TRUE(PumpUntil([&] { return sent(1) == feeds; }, std::chrono::seconds(30)))
        << ::testing::PrintToString(sent(1));
    EXPECT_TRUE(sent(0).empty());

    Close(form);
    ASSERT_EQ(m_Host.m_Destroyed, 1);
    // The simulator receives the releases some time after the window is gone, so the test waits
    // for them instead of looking once.
    ASSERT_TRUE(PumpUntil([&] { return sent(0) == feeds; }, std::chrono::seconds(30)))
        << "released while the engine thread still ran: " << ::testing::PrintToString(sent(0));
}

TEST_F(MainFormTest, ScreenshotsOfTheThreeSkins)
{
    AddTickerBanners({-1, -1, -1});
    m_Host.m_Config.Update(
        [](AppConfig::Values& values)
        {
            values.m_Server = "127.0.0.1";
            values.m_StreamServer = "127.0.0.1";
        });
    AddAccount("0001");
    // The toolbars take some 950 pixels of a row that the banners share, so a
    // 1024-pixel window has no room left for them: show them on a wide screen.
    Probe* form = Open(wxSize(1440, 900));
    // Open sets the outer size. This makes the client area itself 1440 by 900, whatever the frame
    // takes.
    form->SetClientSize(1440, 900);
    for (const auto& [skin, name] :
         std::vector<std::pair<std::string, std::string>>{{"Default", "main-window-default"},
                                                          {"Dark", "main-window-dark"},
                                                          {"Material", "main-window-material"}})
    {
        // The same window goes through all three skins, and pumping afterwards lets it redraw
        // before the picture is saved. The pictures are for looking at: no colour is checked here.
        form->ApplySkin(skin);
        PumpEvents(20);
        SaveScreenshot(form, name);
    }
    Close(form);
}
