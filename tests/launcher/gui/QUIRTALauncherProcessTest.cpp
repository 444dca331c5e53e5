// The launcher program as a user starts it: the real executable in a working
// folder of its own, against the simulated update server, on the test's
// display, with a stand-in trading program beside it.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <X11/keysym.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/FileVersion.h"
#include "tests/launcher/gui/LauncherGuiFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/WindowManager.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace
{
/// QUIRTALauncher started in `folder` with no arguments; its output goes
/// beside the folder, so the update sees only its own files. Killed if a test
/// leaves it running.
class LauncherProcess : public ChildProcess
{
public:
    explicit LauncherProcess(const fs::path& folder)
        : ChildProcess(TICKORA_LAUNCHER_PATH, {}, folder,
                       folder.parent_path() / (folder.filename().string() + ".out"))
    {
    }
};

class QUIRTALauncherProcessTest : public LauncherGuiTest
{
protected:
    /// The launcher's window titled `title`, once the window manager lists it.
    static const WindowManager::Window* FindTitled(const std::vector<WindowManager::Window>& windows,
                                                   const std::string& title)
    {
        const auto found = std::find_if(windows.begin(), windows.end(),
                                        [&](const WindowManager::Window& w) { return w.title == title; });
        return found == windows.end() ? nullptr : &*found;
    }

    /// Waits for the window titled `title` of `pid`, gives it the focus and presses `key`.
    static bool PressKeyIn(const WindowManager& desktop, pid_t pid, const std::string& title,
                           unsigned long key)
    {
        WindowManager::Window window;
        const bool shown = WaitFor(
            [&]
            {
                const auto windows = desktop.Windows(pid);
                const WindowManager::Window* found = FindTitled(windows, title);
                if (found != nullptr)
                    window = *found;
                return found != nullptr;
            },
            60s, 20ms);
        if (!shown)
            return false;
        desktop.Activate(window.id);
        desktop.PressKey(key);
        return true;
    }
};
} // namespace

TEST(QUIRTALauncherProgramFile, CarriesItsVersionAndName)
{
    const FileVersion version = ReadFileVersion(TICKORA_LAUNCHER_PATH);
    EXPECT_EQ(version, (FileVersion{3, 3, 1, 1}));
    EXPECT_NE(ReadFileBytes(TICKORA_LAUNCHER_PATH).find("TIKO Pro Updater"), std::string::npos);
}

TEST_F(QUIRTALauncherProcessTest, UpdatesThenStartsTheTradingProgramASecondLaterAndEnds)
{
    LauncherProcess launcher(m_Dir.Path());
    ASSERT_TRUE(launcher.Started());
    ASSERT_EQ(launcher.WaitForExit(120s), 0) << launcher.Output();

    EXPECT_EQ(ReadFileBytes("news.txt"), "The market opens at nine.\n");
    ASSERT_TRUE(WaitFor([&] { return TradingProgramsEnded(); }));
    const auto starts = TradingStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_THAT(starts[0], MatchesRegex("[0-9]+ args=0 own-session=1 stdin-null=1"));
    const auto lastWrite = std::max(WrittenAt("news.txt"), WrittenAt("notes.txt"));
    EXPECT_GE(StartTime(starts[0]) - lastWrite, 1s);
    // Nothing but Save writes the settings.
    EXPECT_EQ(ReadFileBytes("Tickora.ini"), SettingsFor(m_Sim));
}

TEST_F(QUIRTALauncherProcessTest, EscapeDuringAStalledTransferEndsAtOnceAndStartsNothing)
{
    WindowManager desktop;
    const std::string good = ReadFileBytes("news.txt");
    m_Sim.StallNext(FileAddress("news.txt"), 8);
    LauncherProcess launcher(m_Dir.Path());
    ASSERT_TRUE(launcher.Started());
    ASSERT_TRUE(WaitFor([&] { return Asked(m_Sim, FileAddress("news.txt")); }, 60s)) << launcher.Output();

    ASSERT_TRUE(PressKeyIn(desktop, launcher.Pid(), "TIKO Pro Updater", XK_Escape));
    // Well within the worker's stall limit: the transfer was not waited out.
    EXPECT_EQ(launcher.WaitForExit(20s), 0) << launcher.Output();

    // Listed processes first: one that ended had written its line before.
    EXPECT_TRUE(TradingProgramsEnded());
    EXPECT_TRUE(TradingStarts().empty());
    EXPECT_EQ(ReadFileBytes("news.txt"), good);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_Dir.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("Tickora", "Tickora.ini", "news.txt"));
}

TEST_F(QUIRTALauncherProcessTest, WithoutTheTradingProgramAnErrorBoxComesBeforeTheEnd)
{
    WindowManager desktop;
    fs::remove(m_Dir.Path() / "Tickora");
    LauncherProcess launcher(m_Dir.Path());
    ASSERT_TRUE(launcher.Started());
    ASSERT_TRUE(PressKeyIn(desktop, launcher.Pid(), "Error", XK_Return)) << launcher.Output();
    EXPECT_EQ(launcher.WaitForExit(30s), 0) << launcher.Output();
}

// As a user installs it: the programs in a folder whose name holds a space,
// the application menu's entries in a folder of the test's own. The first
// run brings the icon and makes the entry; the desktop's own launcher (GLib's,
// as GTK menus use) then starts the launcher from that folder through it.
TEST_F(QUIRTALauncherProcessTest, ANewIconMakesTheMenuEntryThatStartsTheLauncherFromItsFolder)
{
    WindowManager desktop;
    const fs::path folder = m_Dir.Path() / "TIKO Pro";
    fs::create_directory(folder);
    fs::copy_file("Tickora", folder / "Tickora");
    fs::copy_file("Tickora.ini", folder / "Tickora.ini");
    fs::copy_file(TICKORA_LAUNCHER_PATH, folder / "QUIRTALauncher");
    m_Updates.Serve({{"tiko.ico", "an icon"}, {"news.txt", "The market opens at nine.\n"}});
    const fs::path dataHome = m_Dir.Path() / "data";
    const ScopedEnv data("XDG_DATA_HOME", dataHome.c_str());

    const auto starts = [&]
    {
        std::vector<std::string> lines;
        std::istringstream text(ReadFileBytes(folder / "trading-starts.txt"));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    };
    // Every launcher and stand-in of the folder has ended (each writes its line first).
    const auto folderQuiet = [&]
    {
        for (const std::string& running : ListRunningExecutables())
            if (running == (folder / "QUIRTALauncher").string() || running == (folder / "Tickora").string())
                return false;
        return true;
    };

    {
        ChildProcess launcher((folder / "QUIRTALauncher").string(), {}, folder, m_Dir.Path() / "first.out");
        ASSERT_TRUE(launcher.Started());
        // "Load failed!": GTK leaves a box with the toolkit's default caption untitled.
        ASSERT_TRUE(PressKeyIn(desktop, launcher.Pid(), "", XK_Return)) << launcher.Output();
        ASSERT_EQ(launcher.WaitForExit(120s), 0) << launcher.Output();
    }
    ASSERT_TRUE(WaitFor(folderQuiet, 60s));
    ASSERT_EQ(starts().size(), 1u);
    const fs::path entry = dataHome / "applications" / "tiko-pro.desktop";
    const std::string text = ReadFileBytes(entry);
    EXPECT_THAT(text, HasSubstr("\nExec=\"" + (folder / "QUIRTALauncher").string() + "\"\n"));
    EXPECT_THAT(text, HasSubstr("\nPath=" + folder.string() + "\n"));
    EXPECT_THAT(text, HasSubstr("\nName=TIKO Pro\n"));

    ChildProcess menu("/usr/bin/gio", {"launch", entry.string()}, m_Dir.Path(), m_Dir.Path() / "gio.out");
    ASSERT_EQ(menu.WaitForExit(60s), 0) << menu.Output();
    // That launcher finds the folder up to date, shows nothing and starts the program again.
    ASSERT_TRUE(WaitFor([&] { return starts().size() == 2; }, 120s));
    EXPECT_TRUE(WaitFor(folderQuiet, 60s));
    EXPECT_EQ(ReadFileBytes(folder / "news.txt"), "The market opens at nine.\n");
}
