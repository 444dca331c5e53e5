// The program as a user starts it: the real executable against the simulated
// broker, in a working directory of its own, on the test's display.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <X11/keysym.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/AccountWindowsLayout.h"
#include "tests/app/TickoraProcessFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WindowManager.h"

namespace
{
using namespace tickora_process;

/// Puts a folder holding "taken" in `file`'s place in one step: the
/// program's settings saver, which may be writing at that moment, has either
/// replaced the file before or fails on the folder. A removal and a new
/// folder would leave it a moment to write the file in between.
void PutAFolderInThePlaceOf(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path() / "folder-for-the-place";
    std::filesystem::create_directories(folder / "taken");
    ASSERT_EQ(::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE), 0)
        << std::strerror(errno);
}
} // namespace

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

TEST_F(TickoraProcessTest, LogsInFromTheCommandLineLoadsInOrderAndQuitsCleanly)
{
    TickoraProcess tickora(m_Dir.Path(), {DemoUser, DemoPassword});
    ASSERT_TRUE(tickora.Started());

    ASSERT_TRUE(WaitFor([&] { return StreamLoggedIn(); }, 60s))
        << "no stream login; requests: " << ::testing::PrintToString(RequestNames()) << "\n"
        << tickora.Output();

    // The banners before the login, the loaders after it, one at a time and in order.
    std::vector<std::string> names = RequestNames();
    // The heartbeat's requests may come at any time once the main window is up.
    std::erase_if(names, [](const std::string& name) { return name == "isLogin" || name == "idxTime"; });
    auto login = std::find(names.begin(), names.end(), "login3");
    ASSERT_NE(login, names.end());
    EXPECT_THAT(std::vector<std::string>(names.begin(), login), Contains("/banners/tikopro3desktop.json"));
    // The banner pictures load on their own worker and may come between the loaders.
    std::vector<std::string> afterLogin(login, names.end());
    std::erase_if(afterLogin, [](const std::string& name) { return name.starts_with("/banners/"); });
    EXPECT_THAT(afterLogin, ElementsAre("login3", "brokerAccountId", "stockInit", "brokerInit", "etfInitList",
                                        "stockInitOneDay"));

    // The desktop session ends the program: settings written, every thread joined.
    tickora.Signal(SIGTERM);
    EXPECT_EQ(tickora.WaitForExit(kEndLimit), 0) << tickora.Output();
    const std::string settings = ReadFileBytes(SettingsFile());
    EXPECT_THAT(settings, HasSubstr("DefaultUser=demo01"));
    EXPECT_THAT(settings, HasSubstr("[Positions]"));
    EXPECT_THAT(settings, Not(HasSubstr(DemoPassword)));
    EXPECT_THAT(tickora.Output(), Not(HasSubstr(DemoPassword)));
    EXPECT_TRUE(Received("logout")) << "quitting ends the trading session";
    // The trace a person reads shows the same, and no secret.
    const std::string trace = m_Sim.ActivityLog();
    EXPECT_THAT(trace, HasSubstr("https POST /tk2/tickoraData login3"));
    EXPECT_THAT(trace, HasSubstr("stream #1 login"));
    EXPECT_THAT(trace, Not(HasSubstr(DemoPassword)));
}

TEST_F(TickoraProcessTest, SettingsThatCannotBeWrittenAtTheEndSayWhereAndWhy)
{
    TickoraProcess tickora(m_Dir.Path(), {RegularUser, RegularPassword});
    ASSERT_TRUE(tickora.Started());
    ASSERT_TRUE(WaitFor([&] { return StreamLoggedIn(); }, 60s)) << tickora.Output();

    // The settings file's place is taken by a folder: the end's write fails.
    PutAFolderInThePlaceOf(SettingsFile());
    tickora.Signal(SIGTERM);
    EXPECT_EQ(tickora.WaitForExit(kEndLimit), 0) << "a signal's end waits for nobody's answer\n"
                                                 << tickora.Output();
    EXPECT_THAT(tickora.Output(),
                HasSubstr("Save failed!\n\n" + SettingsFile().string() + ": Is a directory"));
    EXPECT_TRUE(std::filesystem::exists(SettingsFile() / "taken"));
}

TEST_F(TickoraProcessTest, AMessageBoxStillOpenDoesNotHoldTheEndOfTheSession)
{
    // The login's reply is held, so the main window, whose first save fails
    // and tells it in a message box, cannot come before the file's place is
    // taken; the failure's box is open when the session ends.
    m_Sim.HoldNext("login3");
    TickoraProcess tickora(m_Dir.Path(), {RegularUser, RegularPassword});
    ASSERT_TRUE(tickora.Started());
    const bool held = WaitFor([&] { return m_Sim.Held("login3") == 1; }, 60s);
    if (held)
        PutAFolderInThePlaceOf(SettingsFile());
    m_Sim.Release("login3");
    ASSERT_TRUE(held) << tickora.Output();
    ASSERT_TRUE(WaitFor([&] { return tickora.Output().find("Save failed!") != std::string::npos; }, 60s))
        << tickora.Output();
    tickora.Signal(SIGTERM);
    EXPECT_EQ(tickora.WaitForExit(kEndLimit), 0) << tickora.Output();
}

TEST_F(TickoraProcessTest, ASessionTheServerEndedBringsTheLoginBackAndTheStreamStops)
{
    TickoraProcess tickora(m_Dir.Path(), {DemoUser, DemoPassword});
    ASSERT_TRUE(tickora.Started());
    ASSERT_TRUE(WaitFor([&] { return StreamLoggedIn(); }, 60s)) << tickora.Output();
    // The heartbeat's first server-time request and session check, on its own clock.
    ASSERT_TRUE(WaitFor([&] { return Received("idxTime") && Received("isLogin"); }, 60s))
        << ::testing::PrintToString(RequestNames());
    EXPECT_FALSE(Received("logoutPin"));

    m_Sim.EndSessions();
    ASSERT_TRUE(WaitFor([&] { return Received("logoutPin") && Received("logout"); }, 60s))
        << ::testing::PrintToString(RequestNames());
    EXPECT_TRUE(WaitFor([&] { return m_Sim.EndedStreamConnections() >= 1; }, 30s)) << "the stream stops";

    // The login dialog is up again; the desktop's end closes it, then the program.
    tickora.Signal(SIGTERM);
    EXPECT_EQ(tickora.WaitForExit(kEndLimit), 0) << tickora.Output();
}

TEST_F(TickoraProcessTest, AnAbandonedLoginEndsTheProgramWithoutWritingSettings)
{
    TickoraProcess tickora(m_Dir.Path(), {});
    ASSERT_TRUE(tickora.Started());
    // The banner list is fetched just before the login dialog is shown.
    ASSERT_TRUE(WaitFor([&] { return Received("/banners/tikopro3desktop.json"); }, 60s)) << tickora.Output();
    std::this_thread::sleep_for(1s);

    const auto closed = Clock::now();
    tickora.Signal(SIGTERM);
    const int status = tickora.WaitForExit(kEndLimit);
    EXPECT_NE(status, -1) << "still running";
    EXPECT_NE(status, 0) << "no login is no successful start";
    EXPECT_LT(Clock::now() - closed, 10s);
    EXPECT_FALSE(Received("login3"));
    EXPECT_EQ(m_Sim.StreamConnections(), 0);
    // Only the start-up's own correction of the update server reaches the file.
    EXPECT_THAT(ReadFileBytes(SettingsFile()), Not(HasSubstr("DefaultUser")));
    EXPECT_THAT(ReadFileBytes(SettingsFile()), Not(HasSubstr("[Positions]")));
}

TEST_F(TickoraProcessTest, AFrozenBannerHostDoesNotKeepTheLoginDialogFromShowing)
{
    WindowManager desktop;
    const std::string list = "/banners/tikopro3desktop.json";
    m_Sim.HoldNext(list);
    TickoraProcess tickora(m_Dir.Path(), {});
    ASSERT_TRUE(tickora.Started());
    // The dialog is up while the list is still held: nothing waited for it.
    ASSERT_TRUE(WaitFor(
        [&] {
            return m_Sim.Held(list) == 1 &&
                   Titled(desktop.Windows(tickora.Pid()), LoginDialogTitle) != nullptr;
        },
        60s))
        << tickora.Output();
    EXPECT_EQ(m_Sim.Held(list), 1);
    const auto pictures = [&]
    {
        int count = 0;
        for (const std::string& name : RequestNames())
            count += name.ends_with(".png") || name.ends_with(".gif");
        return count;
    };
    EXPECT_EQ(pictures(), 0);

    // The list comes late; its pictures follow while the dialog stays up.
    m_Sim.Release(list);
    EXPECT_TRUE(WaitFor([&] { return pictures() > 0; }, 60s)) << tickora.Output();
    EXPECT_NE(Titled(desktop.Windows(tickora.Pid()), LoginDialogTitle), nullptr);

    tickora.Signal(SIGTERM);
    EXPECT_NE(tickora.WaitForExit(kEndLimit), -1) << "still running";
}

TEST_F(TickoraProcessTest, EndingTheSessionAgainstAStalledServerHidesTheWindowAndEndsWithinTheBound)
{
    WindowManager desktop;
    TickoraProcess tickora(m_Dir.Path(), {RegularUser, RegularPassword});
    ASSERT_TRUE(tickora.Started());
    ASSERT_TRUE(
        WaitFor([&] { return Titled(desktop.Windows(tickora.Pid()), MainWindowTitle) != nullptr; }, 60s))
        << tickora.Output();

    // The server takes the logout and never answers it.
    m_Sim.HoldNext("logout");
    const auto ended = Clock::now();
    tickora.Signal(SIGTERM);
    // Out of sight while the logout is still held: the window did not wait for it.
    EXPECT_TRUE(WaitFor(
        [&] {
            return m_Sim.Held("logout") == 1 &&
                   Titled(desktop.Windows(tickora.Pid()), MainWindowTitle) == nullptr;
        },
        30s))
        << tickora.Output();
    EXPECT_EQ(tickora.WaitForExit(kEndLimit), 0) << "the program ends although the server never answers\n"
                                                 << tickora.Output();
    // The bound is 3 s; the margin is for a loaded machine.
    EXPECT_LT(Clock::now() - ended, 15s);
    EXPECT_EQ(m_Sim.Held("logout"), 1) << "the server still held the logout when the program was gone";
    EXPECT_THAT(ReadFileBytes(SettingsFile()), HasSubstr("[Positions]")) << "the settings were written";
}

TEST_F(TickoraProcessTest, ThePasswordLeavesTheCommandLineOnceTheLoginDialogIsUp)
{
    TickoraProcess tickora(m_Dir.Path(), {DemoUser, DemoPassword});
    ASSERT_TRUE(tickora.Started());
    // The login dialog sends the login; by then the argument area was read.
    ASSERT_TRUE(WaitFor([&] { return Received("login3"); }, 60s)) << tickora.Output();

    const std::string commandLine = ReadFileBytes("/proc/" + std::to_string(tickora.Pid()) + "/cmdline");
    EXPECT_THAT(commandLine, HasSubstr(DemoUser));
    EXPECT_THAT(commandLine, Not(HasSubstr(DemoPassword)));
    EXPECT_THAT(commandLine, Not(HasSubstr("Tickora#"))) << "not even a part of it";

    ASSERT_TRUE(WaitFor([&] { return StreamLoggedIn(); }, 60s)) << "the login still used it\n"
                                                                << tickora.Output();
    tickora.Signal(SIGTERM);
    EXPECT_EQ(tickora.WaitForExit(kEndLimit), 0) << tickora.Output();
}

TEST_F(TickoraProcessTest, APasswordFromTheEnvironmentLogsInAndIsGoneFromIt)
{
    std::optional<TickoraProcess> tickora;
    {
        // A scripted start gives the user alone; the password is in no command line.
        const ScopedEnv password("TICKORA_PASSWORD", DemoPassword);
        tickora.emplace(m_Dir.Path(), std::vector<std::string>{DemoUser});
    }
    ASSERT_TRUE(tickora->Started());
    ASSERT_TRUE(WaitFor([&] { return StreamLoggedIn(); }, 60s)) << tickora->Output();

    const std::string proc = "/proc/" + std::to_string(tickora->Pid());
    EXPECT_THAT(ReadFileBytes(proc + "/cmdline"), Not(HasSubstr("Tickora#")));
    EXPECT_THAT(ReadFileBytes(proc + "/environ"), Not(HasSubstr("Tickora#")))
        << "the bytes the program started with are overwritten too";
    tickora->Signal(SIGTERM);
    EXPECT_EQ(tickora->WaitForExit(kEndLimit), 0) << tickora->Output();
}

TEST_F(TickoraProcessTest, TheMainWindowKeepsItsSizeOverTenStarts)
{
    // Frame decorations only exist with a window manager.
    WindowManager desktop;
    WriteFileBytes(SettingsFile(),
                   m_Settings + "[Positions]\nStatus=0\nPosX=120\nPosY=90\nSizeX=900\nSizeY=600\n");
    std::vector<WindowManager::Rect> shown;
    for (int start = 1; start <= 10; ++start)
    {
        SCOPED_TRACE("start " + std::to_string(start));
        TickoraProcess tickora(m_Dir.Path(), {RegularUser, RegularPassword});
        ASSERT_TRUE(tickora.Started());
        const WindowManager::Window* main = nullptr;
        std::vector<WindowManager::Window> windows;
        ASSERT_TRUE(WaitFor(
            [&]
            {
                windows = desktop.Windows(tickora.Pid());
                main = Titled(windows, MainWindowTitle);
                return main != nullptr;
            },
            60s))
            << tickora.Output();
        shown.push_back(main->client);

        tickora.Signal(SIGTERM);
        ASSERT_EQ(tickora.WaitForExit(kEndLimit), 0) << tickora.Output();
        // The position is left out: a frame quit within moments of being
        // mapped may not have learnt its decorations yet, which no user does.
        EXPECT_EQ(Setting("SizeX"), "900");
        EXPECT_EQ(Setting("SizeY"), "600");
        EXPECT_EQ(Setting("Status"), "0");
    }
    for (const WindowManager::Rect& client : shown)
    {
        EXPECT_EQ(client.width, shown.front().width) << "the window on the screen is as wide at every start";
        EXPECT_EQ(client.height, shown.front().height) << "and as high";
    }
}

TEST_F(TickoraProcessTest, ThePromotionOpensAboveTheMainWindowWithoutHoldingTheLoginAndEscClosesIt)
{
    WindowManager desktop;
    TickoraProcess tickora(m_Dir.Path(), {RegularUser, RegularPassword});
    ASSERT_TRUE(tickora.Started());
    // The promotion has no title and holds a picture of 625 x 521.
    const auto promotion =
        [](const std::vector<WindowManager::Window>& windows) -> const WindowManager::Window*
    {
        const auto found =
            std::find_if(windows.begin(), windows.end(),
                         [](const WindowManager::Window& w)
                         { return w.title.empty() && w.client.width >= 625 && w.client.height >= 521; });
        return found == windows.end() ? nullptr : &*found;
    };

    std::vector<WindowManager::Window> windows;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            windows = desktop.Windows(tickora.Pid());
            return Titled(windows, MainWindowTitle) != nullptr && promotion(windows) != nullptr;
        },
        60s))
        << tickora.Output();
    // The login is over while the promotion is still open: no dialog is left
    // waiting behind it for input it cannot get.
    EXPECT_TRUE(WaitFor(
        [&]
        {
            windows = desktop.Windows(tickora.Pid());
            return Titled(windows, LoginDialogTitle) == nullptr;
        },
        15s));
    ASSERT_NE(promotion(windows), nullptr);
    const WindowManager::Window ads = *promotion(windows);
    const WindowManager::Window main = *Titled(windows, MainWindowTitle);
    EXPECT_EQ(windows.back().id, ads.id) << "the promotion is the top window of the program";
    EXPECT_EQ(ads.transientFor, main.id) << "and stays above the main window";

    desktop.Activate(ads.id);
    desktop.PressKey(XK_Escape);
    EXPECT_TRUE(WaitFor([&] { return promotion(desktop.Windows(tickora.Pid())) == nullptr; }, 15s))
        << "Esc closes it";
    EXPECT_NE(Titled(desktop.Windows(tickora.Pid()), MainWindowTitle), nullptr);

    tickora.Signal(SIGTERM);
    EXPECT_EQ(tickora.WaitForExit(kEndLimit), 0) << tickora.Output();
}

TEST_F(TickoraProcessTest, ASavedPagesAccountWindowsAskForThePinOnTopOnceTheLoginIsGone)
{
    // The default page: a portfolio, an order list and a trade list of 0011D0001.
    WriteFileBytes(m_Dir.Path() / "accounts.kxw", AccountWindowsLayout("0011D0001"));
    WriteFileBytes(SettingsFile(), m_Settings + "[Display]\nDefaultWorkspace=accounts.kxw\n");
    WindowManager desktop;
    TickoraProcess tickora(m_Dir.Path(), {DemoUser, DemoPassword});
    ASSERT_TRUE(tickora.Started());

    // The prompt comes to stand above every window of the program (the
    // syariah splash goes by itself), with no login dialog left under it:
    // the customer can answer it at once.
    std::vector<WindowManager::Window> windows;
    EXPECT_TRUE(WaitFor(
        [&]
        {
            windows = desktop.Windows(tickora.Pid());
            return !windows.empty() && windows.back().title == "Input PIN";
        },
        60s))
        << tickora.Output();
    EXPECT_EQ(Titled(windows, LoginDialogTitle), nullptr);

    tickora.Signal(SIGTERM);
    EXPECT_EQ(tickora.WaitForExit(kEndLimit), 0) << tickora.Output();
}

TEST_F(TickoraProcessTest,
       AnotherUsersDefaultWorkspaceOpensNoWindowOfTheirsAsksNoPinAndSaysSoOverTheMainWindow)
{
    // Saved by demo01, whose account 0011D0001 the next user does not have.
    WriteFileBytes(
        m_Dir.Path() / "mine.kxw",
        R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":99,"Right":99,"Docked":true,"Orientation":1,"ALI":1,)"
        R"("Children":[{"Name":"","Top":0,"Left":0,"Bottom":99,"Right":99,"Docked":true,"Index":0,"ALI":1,)"
        R"("Windows":[{"WindowType":1,"Param":""},{"WindowType":20,"Param":"0011D0001[][]"},)"
        R"({"WindowType":18,"Param":"0011D0001[]"}]}]})"
        "\n\n");
    WriteFileBytes(SettingsFile(), m_Settings + "[Display]\nDefaultWorkspace=mine.kxw;\n");
    WindowManager desktop;
    TickoraProcess tickora(m_Dir.Path(), {"demo07", "Tickora#07"});
    ASSERT_TRUE(tickora.Started());

    // The line's box: a small window above the main window, beside the
    // promotion (625 x 521 at least).
    std::vector<WindowManager::Window> windows;
    const auto box = [&]() -> const WindowManager::Window*
    {
        const WindowManager::Window* main = Titled(windows, MainWindowTitle);
        for (const WindowManager::Window& window : windows)
            if (main != nullptr && window.transientFor == main->id && window.client.width < 625)
                return &window;
        return nullptr;
    };
    ASSERT_TRUE(WaitFor(
        [&]
        {
            windows = desktop.Windows(tickora.Pid());
            return box() != nullptr;
        },
        60s))
        <<
        [&]
    {
        std::string titles;
        for (const WindowManager::Window& window : windows)
            titles += "[" + window.title + " " + std::to_string(window.client.width) + "x" +
                      std::to_string(window.client.height) + " " + std::to_string(window.transientFor) + "]";
        return titles;
    }() << "\n"
        << tickora.Output();
    EXPECT_NE(box()->title, "Input PIN") << "no PIN is asked for";
    EXPECT_EQ(Titled(windows, LoginDialogTitle), nullptr)
        << "the login dialog is gone before anything is told";
    EXPECT_FALSE(Received("storePin")) << "no PIN is asked for another user's account";
    EXPECT_FALSE(Received("viewPortfolioAI1"));

    tickora.Signal(SIGTERM);
    EXPECT_EQ(tickora.WaitForExit(kEndLimit), 0) << tickora.Output();
}

// A page opened from the Display menu asks its account's PIN while it is
// being built; Return answers the prompt, and no key of the way there, nor
// one typed while the page fills, reaches a widget GTK has not made ready
// for it (GTK says so on standard error).
TEST_F(TickoraProcessTest, ReturnInThePinPromptOfAnOpenedPageLeavesGtkSilent)
{
    WriteFileBytes(m_Dir.Path() / "accounts.kxw", AccountWindowsLayout("0022M0003"));
    WindowManager desktop;
    TickoraProcess tickora(m_Dir.Path(), {RegularUser, RegularPassword});
    ASSERT_TRUE(tickora.Started());
    const auto topTitle = [&]
    {
        const std::vector<WindowManager::Window> windows = desktop.Windows(tickora.Pid());
        return windows.empty() ? std::string() : windows.back().title;
    };
    // The promotion (no title, a picture of 625 x 521) comes over the main
    // window after the login; the customer closes it first.
    const auto promotion = [&]() -> std::optional<unsigned long>
    {
        for (const WindowManager::Window& window : desktop.Windows(tickora.Pid()))
            if (window.title.empty() && window.client.width >= 625 && window.client.height >= 521)
                return window.id;
        return std::nullopt;
    };
    ASSERT_TRUE(WaitFor([&] { return promotion().has_value(); }, 60s)) << tickora.Output();
    desktop.Activate(*promotion());
    desktop.PressKey(XK_Escape);
    ASSERT_TRUE(WaitFor([&] { return !promotion().has_value(); }, 15s)) << tickora.Output();

    // Display > Open by its key, the file typed by name.
    ASSERT_TRUE(desktop.ActivateTitled(tickora.Pid(), MainWindowTitle));
    desktop.PressWithControl(XK_o);
    ASSERT_TRUE(WaitFor([&] { return desktop.ActivateTitled(tickora.Pid(), "Load Workspace"); }, 15s))
        << tickora.Output();
    desktop.Type("accounts.kxw");
    // GTK's file chooser lets a Return go by that comes within about a
    // tenth of a second of the last letter: a customer who sees the dialog
    // stay presses it again.
    for (int press = 0; press < 3 && topTitle() == "Load Workspace"; ++press)
    {
        desktop.PressKey(XK_Return);
        WaitFor([&] { return topTitle() != "Load Workspace"; }, 2s);
    }
    ASSERT_TRUE(WaitFor([&] { return topTitle() == "Input PIN"; }, 30s)) << tickora.Output();
    ASSERT_TRUE(desktop.ActivateTitled(tickora.Pid(), "Input PIN"));
    desktop.Type("135790");
    desktop.PressKey(XK_Return);
    // The customer's keys go on while the page fills: a Return held a
    // moment, the next keys typed. Each reaches the window in front, also
    // while the page's notebooks give the keyboard to windows just placed.
    const auto pageFilled = [&]
    {
        return Received("storePin") && Received("viewPortfolioAI1") && Received("viewTradeDone") &&
               topTitle() == MainWindowTitle;
    };
    // A key every few milliseconds, as a fast typist's, for at most half a minute.
    bool filled = false;
    for (int press = 0; press < 3000 && !filled; ++press)
    {
        desktop.PressKey(XK_Shift_L);
        filled = WaitFor(pageFilled, 10ms);
    }
    EXPECT_TRUE(filled) << ::testing::PrintToString(RequestNames());
    for (int press = 0; press < 50; ++press)
    {
        desktop.PressKey(XK_Shift_L);
        std::this_thread::sleep_for(10ms);
    }

    tickora.Signal(SIGTERM);
    EXPECT_EQ(tickora.WaitForExit(kEndLimit), 0) << tickora.Output();
    EXPECT_THAT(tickora.Output(), Not(HasSubstr("Gtk-"))) << "GTK complained on the program's standard error";
}
