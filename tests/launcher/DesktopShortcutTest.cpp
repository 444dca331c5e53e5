// The update worker's desktop shortcut and its handling of folders it cannot
// write, in whole runs against the simulated update server: the applications
// folder is a temporary one (XDG_DATA_HOME) and the working directory's path
// holds a space. The test answers the worker's messages as the dialog does.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "launcher/UpdaterThread.h"
#include "platform/FolderAccess.h"
#include "tests/launcher/LauncherUpdateFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WaitFor.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;

namespace desktop_shortcut_test
{
constexpr const char* kPath = "/tk2/Updater/Tickora";
const std::string kIconBytes = "an icon, as far as this test cares";

class DesktopShortcutTest : public ::testing::Test
{
protected:
    // The working directory is a subfolder of the temporary one, while the data home lies beside
    // it. Checks that the working directory is empty are therefore not disturbed by the entry's
    // folder.
    DesktopShortcutTest()
    {
        // The icon is listed before news.txt, and the tests rely on this order: news.txt present
        // shows that the run went on after the shortcut, and absent that it ended there.
        m_Updates.Serve({{"tiko.ico", kIconBytes}, {"news.txt", "The market opens at nine.\n"}});
        fs::create_directory("TIKO Pro");
        fs::current_path("TIKO Pro");
        m_Folder = fs::current_path();
    }

    fs::path Entry() const { return m_DataHome / "applications" / "tiko-pro.desktop"; }

    /// The entry as a first run writes it for this working directory.
    std::string ExpectedEntry() const
    {
        // Exec alone wraps its value in quotes, since the blank in the folder's name would
        // otherwise split the command; Path and Icon take the folder as it is.
        const std::string folder = m_Folder.string();
        std::string text = "[Desktop Entry]\nType=Application\nPath=";
        text += folder;
        text += "\nExec=\"";
        text += folder;
        text += "/QUIRTALauncher\"\nName=TIKO Pro\nComment=TIKO Pro\nIcon=";
        text += folder;
        text += "/tiko.ico\nTerminal=false\n";
        return text;
    }

    /// One whole run; every message the worker shows is answered and kept.
    void Run()
    {
        ASSERT_TRUE(m_Updater.StartUpdate("127.0.0.1", std::to_string(m_Sim.UpdatePort()), kPath));
        // Each poll plays the dialog's part: it takes a waiting prompt, keeps its text, and
        // answers with the prompt's number so that the worker can go on. Without the answer the
        // worker would wait until the time limit.
        const bool ended = WaitFor(
            [this]
            {
                if (const std::optional<WorkerPrompt> prompt = m_Updater.GetPendingPrompt())
                {
                    m_Messages.push_back(prompt->Compose().utf8_string());
                    m_Updater.PromptShown(prompt->number);
                }
                return !m_Updater.IsRunning();
            },
            120s);
        // Stopping comes before the assertion, so a run that exceeded its limit is ended too and
        // does not go on into the teardown.
        m_Updater.StopUpdate();
        ASSERT_TRUE(ended) << "the run never ended";
    }

    /// A fresh run of the same folder that finds the icon new again.
    void RunWithTheIconGone()
    {
        // The shortcut step belongs to a newly installed icon, so a second run over an unchanged
        // folder would not reach it. The updater itself is kept, along with a folder check set
        // earlier.
        fs::remove("tiko.ico");
        m_Messages.clear();
        Run();
    }

    // The order of these members matters: the simulator needs the update folder's path, the data
    // home needs the temporary directory, and the environment setting needs the data home. The
    // updater is last, so it is destroyed first, while the rest still stands.
    LauncherUpdateFolder m_Updates;
    SimProcess m_Sim{{"--update-dir", m_Updates.Path().string()}};
    TempWorkDir m_Work;
    fs::path m_DataHome = m_Work.Path() / "data home";
    ScopedEnv m_DataHomeSetting{"XDG_DATA_HOME", m_DataHome.c_str()};
    fs::path m_Folder;
    std::vector<std::string> m_Messages;
    UpdaterThread m_Updater;
};

TEST_F(DesktopShortcutTest, AFirstRunSaysLoadFailedOnceAndWritesTheEntry)
{
    Run();
    // The message reports that there was no entry to load yet; runs that find one show nothing.
    EXPECT_THAT(m_Messages, ElementsAre("Load failed!"));
    EXPECT_EQ(ReadFileBytes(Entry()), ExpectedEntry());
    struct stat st
    {
    };
    ASSERT_EQ(::stat(Entry().c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type. 0644 means the owner may write,
    // everyone may read, and no execute bit is set.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(ReadFileBytes("news.txt"), "The market opens at nine.\n")
        << "the run went on after the shortcut";

    // The single quotes are needed because the path contains "data home". The check also fails if
    // the validator is not installed, as the shell then returns a nonzero status.
    const std::string validate = "desktop-file-validate '" + Entry().string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(validate.c_str()), 0);
}

TEST_F(DesktopShortcutTest, AnEntryWithTheSameIconIsLeftAsItIs)
{
    Run();
    // The entry is dated an hour back so that a rewrite with identical bytes would still show in
    // its time.
    const auto written = fs::file_time_type::clock::now() - 1h;
    fs::last_write_time(Entry(), written);

    RunWithTheIconGone();
    EXPECT_TRUE(m_Messages.empty());
    EXPECT_EQ(ReadFileBytes(Entry()), ExpectedEntry());
    EXPECT_EQ(fs::last_write_time(Entry()), written);
}

TEST_F(DesktopShortcutTest, AnEntryWithAnotherIconIsRewrittenKeepingTheRest)
{
    WriteFileBytes(Entry(),
                   "[Desktop Entry]\nName=Old\nName[id]=Lama\nIcon=/elsewhere/tiko.ico\nX-Kept=yes\n");
    Run();
    EXPECT_TRUE(m_Messages.empty());
    const std::string folder = m_Folder.string();
    // Keys that exist are changed in place, so Name and Icon keep their positions, and the
    // translated name and the unknown key survive. Missing keys are appended at the end in the
    // order in which a first run writes them.
    std::string expected = "[Desktop Entry]\nName=TIKO Pro\nName[id]=Lama\nIcon=";
    expected += folder;
    expected += "/tiko.ico\nX-Kept=yes\nType=Application\nPath=";
    expected += folder;
    expected += "\nExec=\"";
    expected += folder;
    expected += "/QUIRTALauncher\"\nComment=TIKO Pro\nTerminal=false\n";
    EXPECT_EQ(ReadFileBytes(Entry()), expected);
}

TEST_F(DesktopShortcutTest, AnApplicationsFolderThatCannotBeWrittenIsSaidAndTheRunGoesOn)
{
    // The administrator writes wherever the bits say no: a file standing
    // where the folder should be stops everyone.
    WriteFileBytes(m_DataHome / "applications", "not a folder");
    Run();
    ASSERT_EQ(m_Messages.size(), 2u);
    EXPECT_EQ(m_Messages[0], "Load failed!");
    // Only the start is compared, because the reason after the colon is the system's own text.
    EXPECT_THAT(m_Messages[1],
                ::testing::StartsWith("Save failed!\n\n" + (m_DataHome / "applications").string() + ": "));
    EXPECT_EQ(ReadFileBytes(m_DataHome / "applications"), "not a folder");
    EXPECT_EQ(ReadFileBytes("news.txt"), "The market opens at nine.\n");

    // And where only the check says no, with the system's reason.
    fs::remove(m_DataHome / "applications");
    // Only the applications folder is refused; other folders still get the real test. The folder
    // itself is created, as the last check shows, but no entry is written into it.
    m_Updater.SetFolderCheck(
        [this](const fs::path& folder)
        {
            return folder == m_DataHome / "applications" ? std::make_error_code(std::errc::permission_denied)
                                                         : TestFolderWritable(folder);
        });
    RunWithTheIconGone();
    EXPECT_THAT(m_Messages,
                ElementsAre("Load failed!", "Save failed!\n\n" + (m_DataHome / "applications").string() +
                                                ": Permission denied"));
    EXPECT_TRUE(fs::is_empty(m_DataHome / "applications"));
}

TEST_F(DesktopShortcutTest, WithoutAFolderForTheEntryNothingIsSaved)
{
    // These settings cover the fixture's own until the test ends. A relative data home is not
    // used, and with no HOME to fall back on there is no place for the entry: loading fails, no
    // save is tried or reported, and the icon is still installed.
    const ScopedEnv data("XDG_DATA_HOME", "relative/data");
    const ScopedEnv home("HOME", nullptr);
    Run();
    EXPECT_THAT(m_Messages, ElementsAre("Load failed!"));
    EXPECT_FALSE(fs::exists(m_DataHome));
    EXPECT_FALSE(fs::exists("relative"));
    EXPECT_EQ(ReadFileBytes("tiko.ico"), kIconBytes);
}

TEST_F(DesktopShortcutTest, AValueTheEntryCannotHoldIsSaidByItsSetter)
{
    // A line break in the folder's name would end the entry's line.
    fs::create_directory("two\nlines");
    // The run now works in this inner folder, while m_Folder still names the outer one.
    fs::current_path("two\nlines");
    Run();
    // The three values that contain the folder are refused one by one, each with its own message.
    // The entry is still saved with the remaining keys, so Path, Exec and Icon are missing from
    // it.
    EXPECT_THAT(m_Messages, ElementsAre("Load failed!", "SetWorkingDirectory failed!", "SetPath failed!",
                                        "SetIconLocation failed!"));
    EXPECT_EQ(ReadFileBytes(Entry()), "[Desktop Entry]\nType=Application\nName=TIKO Pro\nComment=TIKO Pro\n"
                                      "Terminal=false\n");
}

TEST_F(DesktopShortcutTest, AWorkingDirectoryThatCannotBeWrittenIsSaidOnceAndNothingChanges)
{
    m_Updater.SetFolderCheck(
        [this](const fs::path& folder)
        {
            return folder == m_Folder ? std::make_error_code(std::errc::read_only_file_system)
                                      : TestFolderWritable(folder);
        });
    Run();
    EXPECT_THAT(m_Messages, ElementsAre("The folder " + m_Folder.string() +
                                        " cannot be written; the update was not installed.\n\n"
                                        "Read-only file system"));
    // The run ends at the first file it cannot install, so news.txt has no outcome at all. The
    // single request shows that the folder is tested before a file is downloaded.
    EXPECT_THAT(m_Updater.GetOutcomes(),
                ElementsAre(UpdateOutcome{"tiko.ico", UpdateResult::FolderNotWritable}));
    EXPECT_TRUE(fs::is_empty(m_Folder));
    EXPECT_FALSE(fs::exists(m_DataHome));
    ASSERT_EQ(m_Sim.Received().size(), 1u) << "the index only";

    // A folder already up to date needs no writing, so nobody is told.
    WriteFileBytes("tiko.ico", kIconBytes);
    WriteFileBytes("news.txt", "The market opens at nine.\n");
    m_Messages.clear();
    Run();
    EXPECT_TRUE(m_Messages.empty());
    // The refusing folder check is still set, yet both files count as up to date.
    EXPECT_THAT(m_Updater.GetOutcomes(), ElementsAre(UpdateOutcome{"tiko.ico", UpdateResult::UpToDate},
                                                     UpdateOutcome{"news.txt", UpdateResult::UpToDate}));
}

TEST_F(DesktopShortcutTest, AStopWhileAMessageWaitsEndsTheRunAtOnce)
{
    // Run() is not used here because it would answer the prompt, and this test needs it left
    // waiting.
    ASSERT_TRUE(m_Updater.StartUpdate("127.0.0.1", std::to_string(m_Sim.UpdatePort()), kPath));
    ASSERT_TRUE(WaitFor([this] { return m_Updater.GetPendingPrompt().has_value(); }, 60s));
    EXPECT_EQ(m_Updater.GetPendingPrompt()->Compose(), "Load failed!");

    // Nobody will show the box: only the stop can end the worker's wait.
    m_Updater.StopUpdate();
    // StopUpdate returns only when the worker has ended, and the unanswered prompt is withdrawn
    // with it.
    EXPECT_FALSE(m_Updater.IsRunning());
    EXPECT_FALSE(m_Updater.GetPendingPrompt());
    EXPECT_FALSE(fs::exists("news.txt")) << "no entry after the stop";
}
} // namespace desktop_shortcut_test
