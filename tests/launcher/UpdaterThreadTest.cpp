/*
 * Runs a real UpdaterThread against a simulated update server and checks what it fetched, what it
 * reported and what it left in the working folder. The fixture starts the simulator on a private
 * copy of the update files; a test changes that copy or scripts the simulator's next reply, then
 * calls Run, which starts the worker, waits for it and joins it. Requests, outcomes and files are
 * compared after the join. Two parameterised suites follow the same steps for refused downloads
 * and spoiled indexes, each case bringing its own setup function.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "launcher/FileCrc32.h"
#include "launcher/UpdaterThread.h"
#include "login/core/LauncherSwap.h"
#include "platform/ByteOrderMark.h"
#include "platform/FileVersion.h"
#include "platform/ProcessList.h"
#include "platform/ProgramNames.h"
#include "tests/launcher/TestZip.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WaitFor.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
constexpr const char* kPath = "/tk2/Updater/Tickora";
const std::string kIndex = std::string(kPath) + "/TIKO3Info.txt";
// On the server a file sits in a folder named after it without the dot, so login-00.png is under
// login-00png. For the two programs the folder comes from the listed .exe name but the file asked
// for is a zip: Tickora.exe becomes Tickoraexe/Tickora.zip.
const std::string kTickoraArchive = std::string(kPath) + "/Tickoraexe/Tickora.zip";
const std::string kLauncherArchive = std::string(kPath) + "/QUIRTALauncherexe/QUIRTALauncher.zip";
const std::string kPicture = std::string(kPath) + "/login-00png/login-00.png";
const std::string kIcon = std::string(kPath) + "/tikoico/tiko.ico";

std::string VersionText(const fs::path& path)
{
    const FileVersion v = ReadFileVersion(path);
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build) + "." +
           std::to_string(v.revision);
}

// Masks off the file type bits, so a regular file with mode 0100755 compares equal to 0755. When
// stat fails the expectation reports it and the zeroed struct gives 0.
mode_t ModeOf(const fs::path& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

/// A copy of the simulator's update folder for one test to change.
class UpdateFolder
{
public:
    UpdateFolder()
    {
        // mkdtemp writes the final name over the six X characters, so it needs a writable string,
        // which afterwards holds the path of the new folder.
        std::string pattern = (fs::temp_directory_path() / "tickora-updates-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create an update folder");
        m_Path = pattern;
        for (const auto& entry : fs::directory_iterator(TICKORA_SIM_UPDATE_DIR))
            fs::copy_file(entry.path(), m_Path / entry.path().filename());
    }
    ~UpdateFolder()
    {
        std::error_code ec;
        fs::remove_all(m_Path, ec);
    }
    // A copy would share the folder, and whichever object died first would delete it under the
    // other.
    UpdateFolder(const UpdateFolder&) = delete;
    UpdateFolder& operator=(const UpdateFolder&) = delete;

    const fs::path& Path() const { return m_Path; }
    std::string Read(const std::string& name) const { return ReadFileBytes(m_Path / name); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        WriteFileBytes(m_Path / name, bytes);
    }
    /// Replaces a manifest line's version and CRC columns, or adds a line.
    void List(const std::string& name, const std::string& rest) const
    {
        std::string manifest;
        bool found = false;
        std::istringstream lines(Read("manifest.txt"));
        for (std::string line; std::getline(lines, line);)
        {
            // The added space makes this a match of the whole first column: "tiko.ico" does not
            // hit a line that starts with "tiko.ico2". Every line with that name is replaced, so a
            // duplicate entry can't be made through this method.
            if (line.rfind(name + " ", 0) == 0)
            {
                line = name + " " + rest;
                found = true;
            }
            manifest += line + "\n";
        }
        if (!found)
            manifest += name + " " + rest + "\n";
        Write("manifest.txt", manifest);
    }

private:
    fs::path m_Path;
};

/// A program started from the working directory, ended with the test.
class RunningProgram
{
public:
    // The one argument, 600, suits a copy of /bin/sleep, which then stays alive for ten minutes
    // unless killed. Check Started before relying on it, as a failed spawn only leaves m_Pid at
    // -1.
    explicit RunningProgram(const fs::path& program)
    {
        std::string name = program.string();
        std::string seconds = "600";
        char* argv[] = {name.data(), seconds.data(), nullptr};
        if (::posix_spawn(&m_Pid, name.c_str(), nullptr, nullptr, argv, environ) != 0)
            m_Pid = -1;
    }
    ~RunningProgram()
    {
        // kill with a pid of -1 would signal every process this user may signal, so nothing but a
        // real child gets past here.
        if (m_Pid <= 0)
            return;
        ::kill(m_Pid, SIGKILL);
        // Collecting the exit status keeps the killed child from staying behind as a zombie.
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    bool Started() const { return m_Pid > 0; }

private:
    pid_t m_Pid = -1;
};
} // namespace

class UpdaterThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Records the icon names on the worker thread, without a lock, so tests read the list only
        // after Run has joined it.
        m_Updater.SetShortcutHook([this](const std::string& icon) { m_Shortcuts.push_back(icon); });
    }

    std::string Port() const { return std::to_string(m_Sim.UpdatePort()); }

    /// One whole run; the thread is joined when it returns.
    void Run(const UpdateLimits& limits = {}, const std::string& path = kPath)
    {
        // An ASSERT in a helper leaves only the helper, so after a failure here the test body
        // still goes on.
        ASSERT_TRUE(m_Updater.StartUpdate("127.0.0.1", Port(), path, limits));
        EXPECT_EQ(m_Updater.GetMessage(), "");
        ASSERT_TRUE(WaitFor([this] { return !m_Updater.IsRunning(); }, 120s)) << "the run never ended";
        m_Updater.StopUpdate();
    }

    // Covers every request since the start or the last m_Sim.Reset(), in the simulator's order, so
    // a test about a second run resets first.
    std::vector<std::string> Fetched() const
    {
        std::vector<std::string> paths;
        for (const SimRequest& request : m_Sim.Received())
            paths.push_back(request.path);
        return paths;
    }

    static std::set<std::string> FilesHere()
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator("."))
            names.insert(entry.path().filename().string());
        return names;
    }

    /// No temporary file, archive or staged download is left behind.
    static void ExpectNoLeftovers()
    {
        for (const std::string& name : FilesHere())
        {
            EXPECT_NE(name.front(), '.') << name;
            EXPECT_FALSE(name.ends_with(".zip")) << name;
            // The staged launcher is the one underscore name that may remain, as it waits for
            // SwapStagedLauncher.
            if (name.front() == '_')
            {
                EXPECT_EQ(name, ProgramFileName("_QUIRTALauncher.exe"));
            }
        }
    }

    // Order matters: the simulator's command line uses the path of m_Updates, so that member comes
    // first. Destruction runs backwards, which ends the updater before the shortcut list, the
    // working folder and the server it uses.
    UpdateFolder m_Updates;
    SimProcess m_Sim{std::vector<std::string>{"--update-dir", m_Updates.Path().string()}};
    TempWorkDir m_Work;
    /// Written on the worker, read once the run is joined.
    std::vector<std::string> m_Shortcuts;
    UpdaterThread m_Updater;
};

TEST_F(UpdaterThreadTest, ARunBringsTheFolderUpToDate)
{
    // Three starting states: an outdated picture, a TikoChart.dll identical to the server's, and a
    // launcher without a readable version. Tickora, the icon and the staged launcher are missing,
    // so they count as installed, not replaced.
    WriteFileBytes("login-00.png", "an old picture");
    WriteFileBytes("TikoChart.dll", m_Updates.Read("TikoChart.dll"));
    WriteFileBytes("QUIRTALauncher", "the launcher before versions were embedded");

    Run();

    // Five index entries, though six outcomes follow below, because Tickora.zip holds two programs
    // and each archive entry reports for itself.
    EXPECT_EQ(m_Updater.GetTotal(), 5);
    EXPECT_EQ(m_Updater.GetCurrent(), 5);
    EXPECT_EQ(m_Updater.GetCurrentFile(), "TikoChart.dll");
    EXPECT_EQ(m_Updater.GetMessage(), "");
    EXPECT_EQ(Fetched(),
              (std::vector<std::string>{kIndex, kTickoraArchive, kLauncherArchive, kPicture, kIcon}))
        << "the current TikoChart.dll is not fetched";
    // The launcher appears twice: Tickora.zip brings a copy that is staged as new, and the
    // launcher's own archive then replaces that staged copy.
    EXPECT_EQ(m_Updater.GetOutcomes(), (std::vector<UpdateOutcome>{
                                           {"Tickora", UpdateResult::Installed},
                                           {"_QUIRTALauncher", UpdateResult::Installed},
                                           {"_QUIRTALauncher", UpdateResult::Replaced},
                                           {"login-00.png", UpdateResult::Replaced},
                                           {"tiko.ico", UpdateResult::Installed},
                                           {"TikoChart.dll", UpdateResult::UpToDate},
                                       }));

    EXPECT_EQ(ReadFileBytes("login-00.png"), m_Updates.Read("login-00.png"));
    EXPECT_EQ(ReadFileBytes("tiko.ico"), m_Updates.Read("tiko.ico"));
    EXPECT_EQ(m_Shortcuts, std::vector<std::string>{"tiko.ico"});

    EXPECT_EQ(ReadFileBytes("Tickora"), ReadFileBytes(TICKORA_SAMPLE_TICKORA));
    EXPECT_EQ(ModeOf("Tickora"), 0755u);
    EXPECT_EQ(VersionText("Tickora"), "3.4.0.28");
    EXPECT_EQ(VersionText("_QUIRTALauncher"), "3.3.1.1");
    EXPECT_EQ(ModeOf("_QUIRTALauncher"), 0755u);
    EXPECT_EQ(FilesHere(), (std::set<std::string>{"QUIRTALauncher", "Tickora", "TikoChart.dll",
                                                  "_QUIRTALauncher", "login-00.png", "tiko.ico"}));

    // The trading program puts the staged launcher in place at its next start.
    EXPECT_EQ(SwapStagedLauncher(fs::current_path()), LauncherSwapResult::Swapped);
    EXPECT_EQ(VersionText("QUIRTALauncher"), "3.3.1.1");
    ExpectNoLeftovers();
}

TEST_F(UpdaterThreadTest, AnUpToDateFolderFetchesOnlyTheIndex)
{
    WriteFileBytes("QUIRTALauncher", "the launcher before versions were embedded");
    // The first run fills the folder, from another server path. Without the swap after it, the old
    // launcher with no version would still be in place, and the second run would have a reason to
    // fetch again.
    Run({}, "/tk2/NewUpdater/Tickora");
    ASSERT_EQ(SwapStagedLauncher(fs::current_path()), LauncherSwapResult::Swapped);
    const std::set<std::string> files = FilesHere();
    // Forget the first run's requests and shortcuts, so that the checks below see only the second.
    m_Sim.Reset();
    m_Shortcuts.clear();

    Run();

    EXPECT_EQ(Fetched(), std::vector<std::string>{kIndex});
    // Programs go by their version (NotNewer) and other files by their contents (UpToDate). With
    // no archive opened, the programs are reported under their listed names with .exe, not under
    // the local names as after an install.
    EXPECT_EQ(m_Updater.GetOutcomes(), (std::vector<UpdateOutcome>{
                                           {"Tickora.exe", UpdateResult::NotNewer},
                                           {"QUIRTALauncher.exe", UpdateResult::NotNewer},
                                           {"login-00.png", UpdateResult::UpToDate},
                                           {"tiko.ico", UpdateResult::UpToDate},
                                           {"TikoChart.dll", UpdateResult::UpToDate},
                                       }));
    EXPECT_TRUE(m_Shortcuts.empty());
    EXPECT_EQ(FilesHere(), files);
}

TEST_F(UpdaterThreadTest, AChangedIconIsReplacedWithoutAShortcut)
{
    // An icon already in place makes this a replacement; the shortcut hook is called for a first
    // install, as ARunBringsTheFolderUpToDate shows.
    WriteFileBytes("tiko.ico", "last year's icon");
    Run();
    EXPECT_EQ(ReadFileBytes("tiko.ico"), m_Updates.Read("tiko.ico"));
    EXPECT_TRUE(m_Shortcuts.empty());
}

TEST_F(UpdaterThreadTest, ARunningTradingProgramIsLeftAloneAndTheRestOfItsArchiveWritten)
{
    fs::copy_file("/bin/sleep", "Tickora");
    const std::string before = ReadFileBytes("Tickora");
    const RunningProgram running(fs::current_path() / "Tickora");
    ASSERT_TRUE(running.Started());
    const std::string path = (fs::current_path() / "Tickora").string();
    // The list given to the updater below is a snapshot; taken before the new process shows its
    // path, it would lack the program.
    ASSERT_TRUE(WaitFor(
        [&]
        {
            const auto programs = ListRunningExecutables();
            return std::find(programs.begin(), programs.end(), path) != programs.end();
        }));
    m_Updater.SetProcessLines(ListRunningExecutables());

    Run();

    EXPECT_EQ(ReadFileBytes("Tickora"), before);
    const std::vector<UpdateOutcome> outcomes = m_Updater.GetOutcomes();
    ASSERT_GE(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0], (UpdateOutcome{"Tickora", UpdateResult::SkippedRunning}));
    EXPECT_EQ(outcomes[1], (UpdateOutcome{"_QUIRTALauncher", UpdateResult::Installed}));
    EXPECT_EQ(VersionText("_QUIRTALauncher"), "3.3.1.1");
}

TEST_F(UpdaterThreadTest, OnlyTheTradingProgramOfThisFolderKeepsItsPlace)
{
    const std::string here = (fs::current_path() / "Tickora").string();
    struct Case
    {
        std::vector<std::string> lines;
        UpdateResult result;
    };
    // The first two rows match: the line is the path itself, or the path followed by a space and
    // arguments. Longer names such as Tickora-old, or the same name in another folder, must not
    // hold up the update, and neither must an empty list.
    const std::vector<Case> cases = {
        {{here}, UpdateResult::SkippedRunning},
        {{"/usr/bin/bash", here + " --profile"}, UpdateResult::SkippedRunning},
        {{here + "-old", here + ".bak"}, UpdateResult::Installed},
        {{"/elsewhere/Tickora"}, UpdateResult::Installed},
        {{}, UpdateResult::Installed},
    };
    for (const Case& c : cases)
    {
        // Removing the copy a previous case installed keeps the program due for download, and lets
        // the last check tell an install from a skip by the file's mere existence.
        fs::remove("Tickora");
        m_Updater.SetProcessLines(c.lines);
        Run();
        const std::vector<UpdateOutcome> outcomes = m_Updater.GetOutcomes();
        ASSERT_FALSE(outcomes.empty());
        EXPECT_EQ(outcomes.front(), (UpdateOutcome{"Tickora", c.result}))
            << ::testing::PrintToString(c.lines);
        EXPECT_EQ(fs::exists("Tickora"), c.result == UpdateResult::Installed);
    }
}

TEST_F(UpdaterThreadTest, ArchiveProgramsAreKnownByTheFileTheyBecome)
{
    // Spelt in other capitals, the two programs still become this folder's
    // "Tickora" and "QUIRTALauncher": the running ones stay, the launcher is
    // staged. A name that differs in more than its extension is its own file.
    fs::copy_file("/bin/sleep", "Tickora");
    const std::string before = ReadFileBytes("Tickora");
    WriteFileBytes("QUIRTALauncher", "the running launcher");
    const std::string launcher = ReadFileBytes(TICKORA_SAMPLE_LAUNCHER);
    // The first two names differ from the listed programs only in the capitals of .EXE. The last
    // has a small-letter base name, so on a case-sensitive file system it lands beside
    // QUIRTALauncher, unstaged.
    m_Updates.Write("Tickora.zip", MakeTestZip({{"Tickora.EXE", ReadFileBytes(TICKORA_SAMPLE_TICKORA), true},
                                                {"QUIRTALauncher.EXE", launcher, true},
                                                {"quirtalauncher.exe", launcher, true}}));
    m_Updater.SetProcessLines({(fs::current_path() / "Tickora").string()});

    Run();

    const std::vector<UpdateOutcome> outcomes = m_Updater.GetOutcomes();
    ASSERT_GE(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0], (UpdateOutcome{"Tickora", UpdateResult::SkippedRunning}));
    EXPECT_EQ(outcomes[1], (UpdateOutcome{"_QUIRTALauncher", UpdateResult::Installed}));
    EXPECT_EQ(outcomes[2], (UpdateOutcome{"quirtalauncher", UpdateResult::Installed}));
    EXPECT_EQ(ReadFileBytes("Tickora"), before);
    EXPECT_EQ(ReadFileBytes("QUIRTALauncher"), "the running launcher");
    EXPECT_EQ(ReadFileBytes("quirtalauncher"), launcher);
    EXPECT_EQ(ModeOf("quirtalauncher"), 0755u);
    ExpectNoLeftovers();
}

TEST_F(UpdaterThreadTest, AnIndexSavedWithAByteOrderMarkKeepsItsFirstEntry)
{
    // Fetches the index as the simulator would send it, so that the scripted reply differs by
    // nothing but the mark. The Reset after it drops this request, which makes fetched[0] the
    // run's own index request and fetched[1] its first file.
    const std::string index = m_Updater.FetchText("http://127.0.0.1:" + Port() + kIndex);
    ASSERT_FALSE(index.empty());
    m_Sim.Reset();
    m_Sim.NextReply(kIndex, 200, std::string(kUtf8ByteOrderMark) + index);

    Run();

    const std::vector<std::string> fetched = Fetched();
    ASSERT_GE(fetched.size(), 2u);
    EXPECT_EQ(fetched[1], kTickoraArchive);
    // A mark left on the text would become part of the first name, and its bytes EF BB BF would
    // show up percent-encoded in the request path.
    for (const std::string& path : fetched)
        EXPECT_EQ(path.find("%EF"), std::string::npos) << path;
    ASSERT_FALSE(m_Updater.GetOutcomes().empty());
    EXPECT_EQ(m_Updater.GetOutcomes().front(), (UpdateOutcome{"Tickora", UpdateResult::Installed}));
    EXPECT_EQ(ReadFileBytes("Tickora"), ReadFileBytes(TICKORA_SAMPLE_TICKORA));
}

TEST_F(UpdaterThreadTest, ANotFoundFileKeepsTheOldCopyAndTheRunGoesOn)
{
    WriteFileBytes("login-00.png", "the old picture");
    // The 404 has a body, which must not end up as the picture's contents.
    m_Sim.NextReply(kPicture, 404, "not here");
    Run();
    EXPECT_EQ(ReadFileBytes("login-00.png"), "the old picture");
    EXPECT_FALSE(fs::exists("_login-00.png"));
    EXPECT_EQ(ReadFileBytes("tiko.ico"), m_Updates.Read("tiko.ico"));
    ExpectNoLeftovers();
}

TEST_F(UpdaterThreadTest, ALeadingZeroInTheIndexFetchesEveryRunAndStillVerifies)
{
    // "0%X" puts a zero before the shortest form of the number, so a CRC of 0x1A2B is listed as
    // "01A2B". The value is the same but the text is not: the updater is expected to fetch again
    // on the difference in text, yet accept the download by value. Zero, eight digits and
    // terminator need at most 10 of the 16 bytes.
    char crc[16];
    std::snprintf(crc, sizeof crc, "0%X", FileCrc32(m_Updates.Path() / "login-00.png"));
    m_Updates.List("login-00.png", std::string("1_0_0_2 ") + crc);
    Run();
    // Makes the count of 1 below stand for the second run, when the right picture was already on
    // disk.
    m_Sim.Reset();
    Run();
    const std::vector<std::string> fetched = Fetched();
    EXPECT_EQ(std::count(fetched.begin(), fetched.end(), kPicture), 1);
    const std::vector<UpdateOutcome> outcomes = m_Updater.GetOutcomes();
    EXPECT_NE(
        std::find(outcomes.begin(), outcomes.end(), UpdateOutcome{"login-00.png", UpdateResult::Replaced}),
        outcomes.end());
    EXPECT_EQ(ReadFileBytes("login-00.png"), m_Updates.Read("login-00.png"));
}

TEST_F(UpdaterThreadTest, NamesAreTakenAsListedTwiceOrInCapitals)
{
    // "EXE" is no program: its CRC decides, and it is written as it is named.
    m_Updates.Write("README.EXE", "read me");
    m_Updates.List("README.EXE", "9_9_9_9");
    // List would overwrite the existing tiko.ico line, so the second one is appended by hand.
    std::string manifest = m_Updates.Read("manifest.txt");
    manifest += "tiko.ico 1_0_0_1\n";
    m_Updates.Write("manifest.txt", manifest);

    Run();

    // The usual five, plus README.EXE and the repeated tiko.ico.
    EXPECT_EQ(m_Updater.GetTotal(), 7);
    const std::vector<UpdateOutcome> outcomes = m_Updater.GetOutcomes();
    EXPECT_NE(
        std::find(outcomes.begin(), outcomes.end(), UpdateOutcome{"README.EXE", UpdateResult::Installed}),
        outcomes.end());
    EXPECT_EQ(ReadFileBytes("README.EXE"), "read me");
    EXPECT_EQ(ModeOf("README.EXE") & 0111, 0u);
    // The first listing installs the icon and the second finds it current, which is also why one
    // shortcut call is expected.
    EXPECT_EQ(
        std::count(outcomes.begin(), outcomes.end(), UpdateOutcome{"tiko.ico", UpdateResult::Installed}), 1);
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), UpdateOutcome{"tiko.ico", UpdateResult::UpToDate}),
              1);
    EXPECT_EQ(m_Shortcuts, std::vector<std::string>{"tiko.ico"});
}

namespace
{
/// A download that must not take the old file's place.
struct RefusedCase
{
    const char* name;
    // Spoils the update folder or scripts the simulator; the test calls it once, before the run
    // starts.
    std::function<void(const UpdateFolder&, const SimProcess&)> serve;
    /// The local file that must keep its old contents, and what the run reports for it.
    UpdateOutcome outcome;
    UpdateLimits limits;
};

// googletest finds this overload through the type's namespace and prints the case's name where it
// would otherwise dump the object's bytes.
void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string SampleTickora()
{
    return ReadFileBytes(TICKORA_SAMPLE_TICKORA);
}

// Changes a single byte and keeps the length, so the directory at the archive's end stays readable
// and the fault shows up when the entry is unpacked. at() throws if the archive has 2000 bytes or
// fewer.
std::string Damaged(const std::string& archive)
{
    // A copy returned by name: g++ 12 wrongly warns of an out-of-bounds write
    // when a changed by-value parameter is moved out.
    std::string damaged = archive;
    // Inside the first entry's packed data.
    damaged.at(2000) ^= 0x5A;
    return damaged;
}

const RefusedCase kRefusedCases[] = {
    {"a file without the index's CRC",
     [](const UpdateFolder& updates, const SimProcess&) { updates.List("login-00.png", "1_0_0_2 deadbeef"); },
     {"login-00.png", UpdateResult::RefusedCrc},
     {}},
    {"a file cut short",
     [](const UpdateFolder&, const SimProcess& sim) { sim.CutNext(kPicture, 1000); },
     {"login-00.png", UpdateResult::DownloadFailed},
     {}},
    {"a file whose server stops sending",
     [](const UpdateFolder&, const SimProcess& sim) { sim.StallNext(kPicture, 1000); },
     {"login-00.png", UpdateResult::DownloadFailed},
     {15s, 1s}},
    {"an archive entry that fails its CRC",
     [](const UpdateFolder& updates, const SimProcess&)
     { updates.Write("Tickora.zip", Damaged(updates.Read("Tickora.zip"))); },
     {"Tickora", UpdateResult::RefusedDamaged},
     {}},
    {"an entry that is no program",
     [](const UpdateFolder& updates, const SimProcess&) {
         // The test archive gets a correct CRC for this script, so nothing but its contents can
         // give it away.
         updates.Write("Tickora.zip",
                       MakeTestZip({{"Tickora.exe", "#!/bin/sh\necho not a program\n", true}}));
     },
     {"Tickora", UpdateResult::RefusedNotProgram},
     {}},
    {"a program of another version than listed",
     [](const UpdateFolder& updates, const SimProcess&) { updates.List("Tickora.exe", "3_4_0_30"); },
     {"Tickora", UpdateResult::RefusedVersion},
     {}},
    {"an archive that is none",
     [](const UpdateFolder& updates, const SimProcess&)
     { updates.Write("Tickora.zip", "<html>Service Unavailable</html>"); },
     {"Tickora.exe", UpdateResult::BadArchive},
     {}},
};
} // namespace

class UpdaterRefusalTest : public UpdaterThreadTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(UpdaterRefusalTest, TheOldFileStays)
{
    const RefusedCase& c = GetParam();
    WriteFileBytes("login-00.png", "the old picture");
    WriteFileBytes("Tickora", "the old program");
    // The simulator is already running on this folder, so a change must be in place before Run
    // asks for the index.
    c.serve(m_Updates, m_Sim);

    Run(c.limits);

    const std::vector<UpdateOutcome> outcomes = m_Updater.GetOutcomes();
    EXPECT_NE(std::find(outcomes.begin(), outcomes.end(), c.outcome), outcomes.end())
        << "outcome " << static_cast<int>(c.outcome.result) << " for " << c.outcome.file;
    // The case decides which side applies: a bad picture leaves the picture old and Tickora
    // updated, and a bad archive does the reverse.
    EXPECT_EQ(ReadFileBytes("login-00.png"),
              c.outcome.file == "login-00.png" ? "the old picture" : m_Updates.Read("login-00.png"));
    EXPECT_EQ(ReadFileBytes("Tickora"),
              c.outcome.file == "login-00.png" ? SampleTickora() : "the old program");
    EXPECT_FALSE(fs::exists("_login-00.png"));
    EXPECT_EQ(m_Updater.GetCurrent(), 5) << "the run goes on after a refusal";
    ExpectNoLeftovers();
}

INSTANTIATE_TEST_SUITE_P(Downloads, UpdaterRefusalTest, ::testing::ValuesIn(kRefusedCases));

TEST_F(UpdaterThreadTest, NamesThatLeaveTheFolderAreRefused)
{
    // Up a level, into a subfolder, with a backslash, absolute, and the parent folder itself. A
    // backslash is an ordinary character in a POSIX file name, but it is refused as well.
    for (const char* name : {"../evil.png", "sub/evil.png", "..\\evil.png", "/tmp/evil.png", ".."})
        m_Updates.List(name, "1_0_0_0 1234");
    const std::string program = SampleTickora();
    // The valid program comes last, so it is reached only if the refusals before it do not end the
    // archive.
    m_Updates.Write("Tickora.zip", MakeTestZip({{"../evil.exe", program, true},
                                                {"sub/evil.exe", program, true},
                                                {"..\\evil.exe", program, true},
                                                {"/tmp/evil.exe", program, true},
                                                {"sub/", "", false},
                                                {"Tickora.exe", program, true}}));
    const fs::path parent = fs::current_path().parent_path();
    // A file of that name already in the parent folder would say nothing about this run, so the
    // checks there are then left out.
    const bool evilBefore = fs::exists(parent / "evil.png") || fs::exists(parent / "evil.exe");

    Run();

    EXPECT_EQ(m_Updater.GetTotal(), 10);
    const std::vector<UpdateOutcome> outcomes = m_Updater.GetOutcomes();
    for (const char* name : {"../evil.png", "sub/evil.png", "..\\evil.png", "/tmp/evil.png", "..",
                             "../evil.exe", "sub/evil.exe", "..\\evil.exe", "/tmp/evil.exe", "sub/"})
        EXPECT_NE(std::find(outcomes.begin(), outcomes.end(), UpdateOutcome{name, UpdateResult::RefusedName}),
                  outcomes.end())
            << name;
    // Names from the index are refused before any request is made for them.
    for (const std::string& path : Fetched())
        EXPECT_EQ(path.find("evil"), std::string::npos) << path;
    EXPECT_EQ(ReadFileBytes("Tickora"), program) << "the archive's plain entry is still written";
    EXPECT_FALSE(fs::exists("sub"));
    if (!evilBefore)
    {
        EXPECT_FALSE(fs::exists(parent / "evil.png"));
        EXPECT_FALSE(fs::exists(parent / "evil.exe"));
    }
    ExpectNoLeftovers();
}

namespace
{
/// An index that is none: how the server spoils it.
struct IndexCase
{
    const char* name;
    std::function<void(const SimProcess&, const std::string& index)> serve;
    // Index entries the run should count; 0 means the whole index is thrown away, not just its bad
    // part.
    int total;
    UpdateLimits limits;
};

void PrintTo(const IndexCase& c, std::ostream* out)
{
    *out << c.name;
}

// The first two rows sit on either side of the size limit: 1,048,575 bytes is one below 2^20 and
// passes, 1,048,576 is refused. The error row sends a good index with status 500, so the status
// alone must decide. The bytes FF and FE occur nowhere in valid UTF-8.
const IndexCase kIndexCases[] = {
    {"the longest accepted index",
     [](const SimProcess& sim, const std::string&) { sim.PadNext(kIndex, 1'048'575); },
     5,
     {}},
    {"one byte longer",
     [](const SimProcess& sim, const std::string&) { sim.PadNext(kIndex, 1'048'576); },
     0,
     {}},
    {"an index with an error status",
     [](const SimProcess& sim, const std::string& index) { sim.NextReply(kIndex, 500, index); },
     0,
     {}},
    {"not found", [](const SimProcess& sim, const std::string&) { sim.NextReply(kIndex, 404, ""); }, 0, {}},
    {"not UTF-8",
     [](const SimProcess& sim, const std::string& index)
     { sim.NextReply(kIndex, 200, index + "\xff\xfe.png\r\n"); },
     0,
     {}},
    {"cut short", [](const SimProcess& sim, const std::string&) { sim.CutNext(kIndex, 40); }, 0, {}},
    {"a server that stops sending",
     [](const SimProcess& sim, const std::string&) { sim.StallNext(kIndex, 40); },
     0,
     {15s, 1s}},
};
} // namespace

class UpdateIndexReplyTest : public UpdaterThreadTest, public ::testing::WithParamInterface<IndexCase>
{
};

TEST_P(UpdateIndexReplyTest, OnlyAWholeIndexCounts)
{
    // Taken first, since serve needs the text; Reset then clears this request so that the run's
    // requests can be compared exactly.
    const std::string index = m_Updater.FetchText("http://127.0.0.1:" + Port() + kIndex);
    ASSERT_FALSE(index.empty());
    m_Sim.Reset();
    GetParam().serve(m_Sim, index);

    Run(GetParam().limits);

    EXPECT_EQ(m_Updater.GetTotal(), GetParam().total);
    EXPECT_EQ(m_Updater.GetCurrent(), GetParam().total);
    EXPECT_FALSE(m_Updater.IsRunning());
    if (GetParam().total == 0)
    {
        EXPECT_EQ(Fetched(), std::vector<std::string>{kIndex});
        EXPECT_TRUE(FilesHere().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, UpdateIndexReplyTest, ::testing::ValuesIn(kIndexCases));

TEST_F(UpdaterThreadTest, NoServerMeansAnEmptyRun)
{
    // A port that was free a moment ago: nothing listens there.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the system choose a free one, which getsockname then reports. listen is
    // never called, and the number is kept after the socket is closed.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string closedPort = std::to_string(ntohs(address.sin_port));
    ::close(socket);

    const std::vector<std::vector<std::string>> cases = {{"127.0.0.1", closedPort, kPath},
                                                         {"", Port(), kPath},
                                                         {"127.0.0.1", "", kPath},
                                                         {"127.0.0.1", Port(), ""}};
    for (const auto& c : cases)
    {
        // StartUpdate accepts these values too; that nothing works shows only as a run with no
        // entries.
        ASSERT_TRUE(m_Updater.StartUpdate(c[0], c[1], c[2]));
        ASSERT_TRUE(WaitFor([this] { return !m_Updater.IsRunning(); }));
        m_Updater.StopUpdate();
        EXPECT_EQ(m_Updater.GetTotal(), 0) << c[0] << ":" << c[1] << c[2];
        EXPECT_TRUE(m_Updater.GetOutcomes().empty());
    }
    // The simulator was up the whole time, so an empty list means that the incomplete addresses
    // led to no request.
    EXPECT_TRUE(m_Sim.Received().empty());
    EXPECT_TRUE(FilesHere().empty());
}

TEST_F(UpdaterThreadTest, AStopEndsAStalledTransferAtOnce)
{
    m_Sim.StallNext(kTickoraArchive, 1000);
    // Limits far beyond the test's patience: only the stop can end this transfer.
    ASSERT_TRUE(m_Updater.StartUpdate("127.0.0.1", Port(), kPath, {60s, 600s}));
    // Stopping before the request is out would test a run that has not reached the transfer.
    ASSERT_TRUE(WaitFor(
        [this]
        {
            const std::vector<std::string> fetched = Fetched();
            return std::find(fetched.begin(), fetched.end(), kTickoraArchive) != fetched.end();
        },
        30s, 20ms));

    // A steady clock, so a change of the system time cannot distort the measurement.
    const auto asked = std::chrono::steady_clock::now();
    m_Updater.StopUpdate();
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
    RecordProperty("stop_ms", static_cast<int>(waited.count()));
    std::printf("the stop ended the stalled run after %lld ms\n", static_cast<long long>(waited.count()));

    EXPECT_FALSE(m_Updater.IsRunning());
    // Generous for a loaded machine; without the stop the transfer would hang for ten minutes.
    EXPECT_LT(waited, 20s);
    // An entry counts from when it is begun, so the interrupted first one gives 1.
    EXPECT_EQ(m_Updater.GetCurrent(), 1) << "no entry after the stop";
    EXPECT_TRUE(FilesHere().empty()) << "no partial archive or program";
}

TEST_F(UpdaterThreadTest, TheTradingProgramCarriesItsVersion)
{
    // Reads the program at TICKORA_PROGRAM, not the sample that the archive holds; both are
    // expected to carry the same version.
    EXPECT_EQ(VersionText(TICKORA_PROGRAM), "3.4.0.28");
}
