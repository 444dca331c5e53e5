// Tickora.ini: defaults, a full file read and written back unchanged, every
// correction made on reading and writing, and damaged or unreadable files.
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/debug.h>

#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "platform/StagedFile.h"
#include "settings/AppConfig.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"

namespace
{
// The build supplies TICKORA_TEST_DATA_DIR as a string literal. The tests use relative names for
// their own files, so a relative value here would be resolved against the working directory of the
// moment of the read.
const std::filesystem::path DataDir = std::filesystem::path(TICKORA_TEST_DATA_DIR) / "config";

// Fixture bytes are compared whole, line ends included. EXPECT is used and not ASSERT, because the
// ASSERT macros return without a value and so cannot stand in a function that returns a string.
std::string Golden(const char* name)
{
    const std::string bytes = ReadFileBytes(DataDir / name);
    EXPECT_FALSE(bytes.empty()) << "missing fixture " << name;
    return bytes;
}

// The name is relative, so this reads the same file that an AppConfig constructed without a name
// uses.
std::string FileText()
{
    return ReadFileBytes("Tickora.ini");
}

// The line "Key=..." of the file, or "" when the key is not there.
std::string LineOf(const std::string& text, const std::string& key)
{
    // The newline in front ties the key to the start of a line, so "Port" does not match inside
    // "StreamPort=9017". Groups are ignored and the first match in the file wins.
    const std::string needle = "\n" + key + "=";
    // The text gets a newline in front too, so that its very first line can match. That one extra
    // character makes the position of the newline in the padded text equal to the position of the
    // key in the original: for "A=1\nB=2" and key "B" the match is at 4, and text[4] is 'B'.
    const auto pos = ("\n" + text).find(needle);
    if (pos == std::string::npos)
        return "";
    // On a last line without a newline this is npos, and substr then stops at the end of the text.
    const auto end = text.find('\n', pos);
    return text.substr(pos, end - pos);
}

// Replaces Tickora.ini and reads it with a new AppConfig, so no values from an earlier read can
// show through. The file stays behind afterwards, with whatever correction the read made in it,
// and callers may go on to use it.
AppConfig::Values ReadFrom(const std::string& contents)
{
    WriteFileBytes("Tickora.ini", contents);
    AppConfig config;
    config.Read();
    return config.Get();
}
} // namespace

// Every test here works on Tickora.ini by its relative name and the first one expects it to be
// missing, so the tests depend on the base class for a working directory free of another test's
// files.
class AppConfigTest : public TempWorkDirTest
{
};

TEST_F(AppConfigTest, NoFileGivesDefaultsAndTheFirstWriteCreatesTheFullFile)
{
    AppConfig config;
    // A missing file is a normal first start: the read has no result to check, and the values
    // simply stay at their defaults.
    config.Read();
    EXPECT_FALSE(std::filesystem::exists("Tickora.ini")) << "reading never writes a default";

    const AppConfig::Values v = config.Get();
    EXPECT_EQ(v.m_SizeX, 1024);
    EXPECT_EQ(v.m_Skin, "Material");
    EXPECT_EQ(v.m_FontStyle, 0);
    EXPECT_EQ(v.m_Server, "trade.tickora.example");
    EXPECT_EQ(v.m_DataServer, "chart.tickora.example");
    EXPECT_EQ(v.m_DataPath, "/api/v1/news");
    EXPECT_EQ(v.m_PresetVol[9], 1000);

    // The file lies in the working directory, not under $HOME; DataServer and
    // DataPath are never written, whatever their values.
    config.Update([](AppConfig::Values& values) { values.m_DataPath = "/api/v9/news"; });
    ASSERT_TRUE(config.Write());
    EXPECT_EQ(FileText(), Golden("defaults.ini"));
}

TEST_F(AppConfigTest, FullFileIsReadAndWrittenBackUnchanged)
{
    // ReadFrom leaves the fixture in place as Tickora.ini, and the second half of the test reads
    // that same file again through its own AppConfig.
    const AppConfig::Values v = ReadFrom(Golden("full.ini"));
    EXPECT_EQ(v.m_Status, 1);
    // A negative position is a valid number and must not be taken for garbage.
    EXPECT_EQ(v.m_PosY, -8);
    EXPECT_EQ(v.m_SizeY, 900);
    EXPECT_EQ(v.m_Skin, "Dark");
    EXPECT_EQ(v.m_FontName, "DejaVu Sans");
    EXPECT_EQ(v.m_FontStyle, 93);
    EXPECT_EQ(v.m_DefaultWorkspace, "Pagi.kxw;$HOME/ws/Siang.kxw;") << "no environment expansion";
    EXPECT_TRUE(v.m_FloatOrderRelatedMenu);
    EXPECT_EQ(v.m_DefaultUser, "budi.santoso");
    EXPECT_EQ(v.m_Server, "10.20.30.40");
    EXPECT_EQ(v.m_SecurePort, "8443");
    EXPECT_EQ(v.m_UpdateURL, "/tk2/Updater/Tickora");
    EXPECT_EQ(v.m_StreamServer, "Auto");
    EXPECT_EQ(v.m_StreamPort, "9017");
    EXPECT_EQ(v.m_TaxReportServer, "https://tax.example.test/TaxReport");
    EXPECT_EQ(v.m_PNServer, "https://pn.example.test");
    EXPECT_TRUE(v.m_LogoutAfterIdle);
    EXPECT_EQ(v.m_DataServer, "news.example.test");
    EXPECT_EQ(v.m_DataPath, "/api/v2/news");
    EXPECT_EQ(v.m_BannerListUrl, "https://127.0.0.1:9443/banners/tikopro3desktop.json");
    EXPECT_EQ(v.m_ShortcutSell, 344);
    EXPECT_EQ(v.m_CondOrderActiveDef, 1);
    EXPECT_EQ(v.m_FractionLimit[5], 50000);
    EXPECT_EQ(v.m_FractionValue[5], 50);
    EXPECT_EQ(v.m_FractionValue[6], -1);
    EXPECT_EQ(v.m_PresetVol[0], 5);
    EXPECT_EQ(v.m_DefaultVol, 3);

    // Comments, blank lines, another program's group and the read-only keys
    // all survive a write.
    AppConfig config;
    config.Read();
    // Checked before Write, because a read may itself change the file, as it does for a foreign
    // update server. Two reads have happened by now, the one in ReadFrom and the one just above.
    EXPECT_EQ(FileText(), Golden("full.ini")) << "nothing needed correcting, so reading wrote nothing";
    ASSERT_TRUE(config.Write());
    EXPECT_EQ(FileText(), Golden("full.ini"));
}

// One row of the table below: the file as found, what the values must be right after reading, and
// the line the file must hold after writing. Reading and writing are checked apart because some
// corrections happen in just one of the two steps.
struct Correction
{
    // Becomes part of the test's name, so googletest needs it to be unique and made of letters and
    // digits.
    const char* name;
    std::string fileLines; // under [Connection] unless they start a group
    // Runs between Read and Write, so it sees what reading alone has done.
    std::function<void(const AppConfig::Values&)> check;
    std::string lineAfterWrite; // a whole "Key=value" line, or "" when the key must be absent
};

// WithParamInterface is added to the existing fixture instead of deriving from TestWithParam,
// which would bring in a second ::testing::Test base. The class is separate from AppConfigTest so
// that the plain TEST_F tests need no parameter.
class AppConfigCorrectionTest : public AppConfigTest, public ::testing::WithParamInterface<Correction>
{
};

TEST_P(AppConfigCorrectionTest, AppliedOnReadAndWrite)
{
    const Correction& c = GetParam();
    // A row that starts with its own group, such as "[Display]", leaves an empty [Connection]
    // group above it, which the reader has to accept.
    WriteFileBytes("Tickora.ini", "[Connection]\n" + c.fileLines);
    AppConfig config;
    config.Read();
    // Must come before Write: the row with FontStyle=95 expects 95 here and 90 in the file.
    c.check(config.Get());
    ASSERT_TRUE(config.Write());
    const std::string key = c.lineAfterWrite.substr(0, c.lineAfterWrite.find('='));
    EXPECT_EQ(LineOf(FileText(), key), c.lineAfterWrite) << FileText();
}

// The rows fall into three kinds: values replaced whatever they are (OrderURL, ChartServer),
// values replaced only when retired or empty (Server, PNServer), and values that must pass through
// unchanged. The last argument names each test after its row, so a failure shows the case and not
// an index.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppConfigCorrectionTest,
    ::testing::Values(
        Correction{"RetiredAddressBecomesMainHost", "Server=192.0.2.10\n",
                   [](const auto& v) { EXPECT_EQ(v.m_Server, "trade.tickora.example"); },
                   "Server=trade.tickora.example"},
        Correction{"RetiredWebHostBecomesMainHost", "Server=www.tickora.example\n",
                   [](const auto& v) { EXPECT_EQ(v.m_Server, "trade.tickora.example"); },
                   "Server=trade.tickora.example"},
        Correction{"OtherServerIsKept", "Server=trade-backup.tickora.example\n",
                   [](const auto& v) { EXPECT_EQ(v.m_Server, "trade-backup.tickora.example"); },
                   "Server=trade-backup.tickora.example"},
        Correction{"OrderUrlIsForced", "OrderURL=/tk2/newOrder\n",
                   [](const auto& v) { EXPECT_EQ(v.m_OrderURL, "/tk2/oltOrder"); }, "OrderURL=/tk2/oltOrder"},
        Correction{"EmptyPnServerTakesChartHost", "PNServer=\n",
                   [](const auto& v) { EXPECT_EQ(v.m_PNServer, "https://chart.tickora.example"); },
                   "PNServer=https://chart.tickora.example"},
        Correction{"ChartServerIsForced", "ChartServer=https://old.example.test/chart\n",
                   [](const auto& v) { EXPECT_EQ(v.m_ChartServer, "https://chart.tickora.example/chartIQ"); },
                   "ChartServer=https://chart.tickora.example/chartIQ"},
        Correction{"ChartHostNamesChartServerAndAnEmptyPnServer",
                   "ChartHost=127.0.0.1:9443\nChartServer=https://old.example.test/chart\nPNServer=\n",
                   [](const auto& v)
                   {
                       EXPECT_EQ(v.m_ChartServer, "https://127.0.0.1:9443/chartIQ");
                       EXPECT_EQ(v.m_PNServer, "https://127.0.0.1:9443");
                   },
                   "ChartServer=https://127.0.0.1:9443/chartIQ"},
        Correction{"DataPathIsReadAndNeverRewritten", "DataPath=/api/v3/news\n",
                   [](const auto& v) { EXPECT_EQ(v.m_DataPath, "/api/v3/news"); }, "DataPath=/api/v3/news"},
        Correction{"ItalicFontStyleIsKept", "[Display]\nFontStyle=93\n",
                   [](const auto& v) { EXPECT_EQ(v.m_FontStyle, 93); }, "FontStyle=93"},
        Correction{"SlantFontStyleIsKept", "[Display]\nFontStyle=94\n",
                   [](const auto& v) { EXPECT_EQ(v.m_FontStyle, 94); }, "FontStyle=94"},
        Correction{"UnknownFontStyleIsWrittenAsNormal", "[Display]\nFontStyle=95\n",
                   [](const auto& v) { EXPECT_EQ(v.m_FontStyle, 95) << "only writing corrects it"; },
                   "FontStyle=90"}),
    [](const ::testing::TestParamInfo<Correction>& p) { return p.param.name; });

TEST_F(AppConfigTest, ForeignUpdateServerIsCorrectedInTheFileWhileReading)
{
    // OrderURL is wrong on purpose as well. Reading corrects it only in memory, so its old line in
    // the file shows that the read rewrites the update server and leaves the rest to Write.
    WriteFileBytes("Tickora.ini", "[Connection]\nOrderURL=/tk2/newOrder\nUpdateServer=198.51.100.7\n");
    AppConfig config;
    config.Read();
    EXPECT_EQ(config.Get().m_UpdateServer, "update.tickora.example");
    // Already in the file without any Write(): the launcher reads it even when
    // the user gives up at the login. Nothing else was written.
    EXPECT_EQ(FileText(), "[Connection]\nOrderURL=/tk2/newOrder\nUpdateServer=update.tickora.example\n");
}

// Each bad line must cost only its own value: good lines before, between and after the bad ones
// still count, and nothing may end the read early.
TEST_F(AppConfigTest, GarbageValuesFallBackToDefaults)
{
    // A toolkit assertion would be a message box in the running program.
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int line, const wxString&, const wxString& cond, const wxString&)
        { ADD_FAILURE() << "wx assertion " << cond.utf8_string() << " at line " << line; });
    // The carriage return and the newlines inside these bytes cut them into several lines, none of
    // them a group or a key.
    std::string garbage = "\x89PNG\r\n\x1a\n";
    // The length is given because a string built from the bare literal would end at the leading
    // zero byte. It counts three escaped bytes, a space and the six letters of "binary".
    garbage += std::string("\0\xff\xfe binary", 10) + "\n";
    garbage += "[Positions\n" // an unterminated group line
               "=no key\n"    // a line without a key
               "just words\n" // a line without '='
               "[Positions]\n"
               "Status=abc\n"       // not a number
               "PosX=12abc\n"       // trailing junk
               "PosY=99999999999\n" // beyond 32 bits
               "SizeX= 1280 \n"     // spaces around a good number
               "SizeY=\n"           // empty
               "[Display]\n"
               "FontSize=0x10\n" // not decimal
               "FloatOrderRelatedMenu=yes\n"
               "[Connection]\n"
               "LogoutAfterIdle=2\n" // any number but 0 is true
               "[Display]\n"         // a group repeated further on
               "FontWeight=700\n";
    const AppConfig::Values v = ReadFrom(garbage);
    // Comparing with default-built Values ties the fallback to the defaults themselves, so a
    // changed default needs no change here.
    const AppConfig::Values defaults;
    EXPECT_EQ(v.m_Status, defaults.m_Status);
    EXPECT_EQ(v.m_PosX, defaults.m_PosX);
    // 99999999999 is above the 32-bit maximum of 2147483647. It is refused as a whole, neither cut
    // to the maximum nor wrapped round.
    EXPECT_EQ(v.m_PosY, defaults.m_PosY);
    // Differs from the default of 1024, so this proves that the number was really read with its
    // spaces trimmed.
    EXPECT_EQ(v.m_SizeX, 1280);
    EXPECT_EQ(v.m_SizeY, defaults.m_SizeY);
    EXPECT_EQ(v.m_FontSize, defaults.m_FontSize);
    // Flags are read as numbers: "yes" is refused, while the 2 of LogoutAfterIdle counts as true.
    EXPECT_EQ(v.m_FloatOrderRelatedMenu, defaults.m_FloatOrderRelatedMenu);
    EXPECT_TRUE(v.m_LogoutAfterIdle);
    // Comes from the second [Display] group, so a repeated group adds to the first and does not
    // replace it or get lost.
    EXPECT_EQ(v.m_FontWeight, 700);
    EXPECT_EQ(v.m_Server, defaults.m_Server);

    // Writing over a damaged file gives a file that reads back the same values.
    AppConfig config;
    // ReadFrom gave back only the values, so an AppConfig that can write has to read the damaged
    // file for itself.
    config.Read();
    ASSERT_TRUE(config.Write());
    AppConfig again;
    again.Read();
    EXPECT_EQ(again.Get().m_SizeX, 1280);
    EXPECT_EQ(again.Get().m_PosY, defaults.m_PosY);
    // The unusable 99999999999 is gone from the file and the default stands in its line, so a
    // later start finds a good number.
    EXPECT_EQ(LineOf(FileText(), "PosY"), "PosY=0");
    EXPECT_EQ(again.Get().m_FontWeight, 700);
    // The assertion handler belongs to the whole process, so the earlier one is put back for the
    // tests that follow.
    wxSetAssertHandler(previous);
}

TEST_F(AppConfigTest, UnreadableFileGivesDefaultsAndIsNeverReplaced)
{
    // A directory in the file's place cannot be read, even by root.
    std::filesystem::create_directory("Tickora.ini");
    // Its contents, read again at the end, show that the failed write neither removed nor emptied
    // the folder.
    WriteFileBytes("Tickora.ini/inside", "kept");
    AppConfig config;
    config.Read();
    // The program can still start on defaults. What protects the contents is that Write reports
    // failure instead of putting those defaults in their place.
    EXPECT_EQ(config.Get().m_SizeX, 1024);
    EXPECT_FALSE(config.Write()) << "a failed write is reported";
    EXPECT_EQ(ReadFileBytes("Tickora.ini/inside"), "kept");
}

// A save killed half-way leaves its temporary file beside Tickora.ini; the
// next start removes it, and only it: a save still under way, the other
// files' temporary files, look-alike names, other folders and links stay.
TEST_F(AppConfigTest, TheNextStartRemovesTheTemporaryFileOfASaveThatWasKilled)
{
    WriteFileBytes("Tickora.ini", Golden("full.ini"));
    // The child dies by SIGKILL, which cannot be caught, so no destructor runs to tidy up the
    // staged file and the child never goes on into the rest of the tests. Its temporary file stays
    // as after a real crash.
    const auto killedMidSave = []
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            // Built in the child, so the save belongs to a process that no longer exists when the
            // next start looks at it.
            StagedFile staged("Tickora.ini");
            // The text stops in the middle of a value, so taking a leftover for the settings would
            // be noticed.
            staged.Write("[Display]\nSkin=Da");
            ::raise(SIGKILL);
        }
        // Waiting makes sure the child is gone before anything is counted, and the status shows
        // that the signal ended it and not a normal exit.
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    };
    killedMidSave();
    killedMidSave();
    // Counts names in the working directory that begin with the temporary prefix. rfind from
    // position 0 can match only at the start of the name, and the iterator does not go down into
    // "sub".
    const auto stale = []
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            count += entry.path().filename().string().rfind(".Tickora.ini.tmp-", 0) == 0;
        return count;
    };
    // Two killed saves left two files, so the second did not reuse the first one's name. The count
    // of 4 further down rests on this, hence ASSERT.
    ASSERT_EQ(stale(), 2);

    // A save under way in this process: its temporary file looks like the leftovers, but it must
    // survive the read and still be committed at the end.
    StagedFile live("Tickora.ini");
    ASSERT_TRUE(live.Write(Golden("full.ini")));
    // Each name misses the pattern in one way: a letter after the digits, no leading dot, no
    // digits at all, another settings file, another folder. The last is an ordinary file that the
    // link below points to.
    const std::vector<std::string> others = {".Tickora.ini.tmp-12a",   "Tickora.ini.tmp-5",
                                             ".Tickora.ini.tmp-",      ".Keyconfig.conf.tmp-77",
                                             "sub/.Tickora.ini.tmp-5", "precious"};
    std::filesystem::create_directory("sub");
    for (const std::string& other : others)
        WriteFileBytes(other, "kept");
    // The name fits the pattern in full, so only its being a link can save it. The contents of
    // "precious" are checked later, so following the link would show as well.
    std::filesystem::create_symlink("precious", ".Tickora.ini.tmp-66");

    AppConfig config;
    config.Read();
    // Before the read there were six: two leftovers, the live one, the look-alikes ending in "12a"
    // and in a bare "-", and the link. Only the two leftovers may go.
    EXPECT_EQ(stale(), 4) << "the live save's, two look-alikes and the link are left";
    EXPECT_TRUE(std::filesystem::exists(live.TempPath()));
    EXPECT_TRUE(std::filesystem::is_symlink(".Tickora.ini.tmp-66"));
    for (const std::string& other : others)
        EXPECT_EQ(ReadFileBytes(other), "kept") << other;
    // ReadFrom puts the fixture into Tickora.ini once more and reads it with another AppConfig;
    // the same size from both shows that the clean-up did not disturb the read of the real file.
    EXPECT_EQ(config.Get().m_SizeX, ReadFrom(Golden("full.ini")).m_SizeX);
    // The save under way still goes through.
    EXPECT_TRUE(live.Commit());
    EXPECT_EQ(FileText(), Golden("full.ini"));
}

TEST_F(AppConfigTest, WriteReplacesTheFileInsteadOfRewritingItInPlace)
{
    WriteFileBytes("Tickora.ini", Golden("full.ini"));
    // A hard link still names the old file after the write: proof that the new
    // contents went to another file that was renamed over the old name, so a
    // crash mid-write cannot leave a half-written Tickora.ini.
    std::filesystem::create_hard_link("Tickora.ini", "before.ini");
    AppConfig config;
    config.Read();
    // A real change is needed, because a write of the values the file already holds does not touch
    // the file.
    config.Update([](AppConfig::Values& v) { v.m_SizeX = 1366; });
    ASSERT_TRUE(config.Write());
    // The link still gives the old bytes. Rewriting in place would have changed them under both
    // names.
    EXPECT_EQ(ReadFileBytes("before.ini"), Golden("full.ini"));
    EXPECT_EQ(LineOf(FileText(), "SizeX"), "SizeX=1366");
}

// The counterpart of the test above: with no difference to save, the file itself has to stay, not
// just its text.
TEST_F(AppConfigTest, AWriteOfTheValuesTheFileHoldsLeavesTheFileAsItIs)
{
    WriteFileBytes("Tickora.ini", Golden("full.ini"));
    std::filesystem::create_hard_link("Tickora.ini", "before.ini");
    AppConfig config;
    config.Read();
    // As a login does on each click: the server it was given, and a write.
    config.Update([](AppConfig::Values& v) { v.m_Server = "10.20.30.40"; });
    ASSERT_TRUE(config.Write());
    // equivalent compares the identity of the two files and not their contents, so it also catches
    // a replacement by a file with the same bytes.
    EXPECT_TRUE(std::filesystem::equivalent("Tickora.ini", "before.ini")) << "the file was replaced";
    EXPECT_EQ(FileText(), Golden("full.ini"));
}

TEST_F(AppConfigTest, TheCaBundleIsReadKeptInTheFileAndHandedToTheEngine)
{
    AppConfig config;
    config.Read();
    Servers servers;
    ApplyServerSettings(config.Get(), servers);
    EXPECT_EQ(servers.GetTransfer().caBundle, "") << "by default the system's store";

    const std::string line = "CABundle=/etc/tickora/broker-ca.pem";
    WriteFileBytes("Tickora.ini", "[Connection]\n" + line + "\n");
    // The same AppConfig and Servers are used again, so the second read and the second apply must
    // replace what the first ones set.
    config.Read();
    EXPECT_EQ(config.Get().m_CaBundle, "/etc/tickora/broker-ca.pem");
    ApplyServerSettings(config.Get(), servers);
    EXPECT_EQ(servers.GetTransfer().caBundle, "/etc/tickora/broker-ca.pem");
    // The bundle sits beside the timeout in the transfer settings, and applying the one must leave
    // the other at its 30 seconds.
    EXPECT_EQ(servers.GetTransfer().timeout, std::chrono::seconds(30));

    ASSERT_TRUE(config.Write());
    EXPECT_EQ(LineOf(FileText(), "CABundle"), line) << "the administrator's line stays";
}

TEST_F(AppConfigTest, PnServerIsTheChartBaseTheEngineGets)
{
    AppConfig config;
    config.Read();
    Servers servers;
    ApplyServerSettings(config.Get(), servers);
    // With no file, PNServer has its default, and that is the base the engine works with.
    EXPECT_EQ(servers.Get().m_ChartBase, "https://chart.tickora.example");

    // The slash at the end must be gone once applied: with a path such as "/x" added directly, the
    // base would otherwise give "8443//x".
    WriteFileBytes("Tickora.ini", "[Connection]\nPNServer=https://127.0.0.1:8443/\n");
    config.Read();
    ApplyServerSettings(config.Get(), servers);
    EXPECT_EQ(servers.Get().m_ChartBase, "https://127.0.0.1:8443") << "paths are appended directly";
}

TEST_F(AppConfigTest, TheDefaultHttpsPortIsReadKeptInTheFileAndHandedToTheEngine)
{
    AppConfig config;
    config.Read();
    Servers servers;
    ApplyServerSettings(config.Get(), servers);
    // With the key absent, the address carries no port at all rather than an explicit ":443".
    EXPECT_EQ(servers.Get().DefaultPortUrl("/p"), "https://trade.tickora.example/p");

    const std::string line = "DefaultHttpsPort=8443";
    WriteFileBytes("Tickora.ini", "[Connection]\nServer=127.0.0.1\n" + line + "\n");
    config.Read();
    ApplyServerSettings(config.Get(), servers);
    // Host and port come from two separate keys, Server and DefaultHttpsPort, and meet only in
    // this address.
    EXPECT_EQ(servers.Get().DefaultPortUrl("/p"), "https://127.0.0.1:8443/p");

    ASSERT_TRUE(config.Write());
    EXPECT_EQ(LineOf(FileText(), "DefaultHttpsPort"), line) << "the administrator's line stays";
}

// The rows cover a key that is absent, filled in and present but empty. An empty value counts as
// absent when reading, yet its line must stay empty in the file.
TEST_F(AppConfigTest, TheSecondFactorsHelpContactsAreReadWithDefaultsAndNeverWritten)
{
    struct Case
    {
        const char* file;
        const char* page;
        const char* phone;
    };
    const Case cases[] = {
        {"", "https://pengkinian.tickora.example/pengkinian", "1500-845"},
        {"[Connection]\nDataUpdateURL=https://data.broker.example/p\nCustomerServicePhone=021-555-0199\n",
         "https://data.broker.example/p", "021-555-0199"},
        {"[Connection]\nDataUpdateURL=\nCustomerServicePhone=\n",
         "https://pengkinian.tickora.example/pengkinian", "1500-845"},
    };
    for (const Case& c : cases)
    {
        // Adds the row's file text to each failure message, since all rows run in one test.
        SCOPED_TRACE(c.file);
        WriteFileBytes("Tickora.ini", c.file);
        AppConfig config;
        config.Read();
        EXPECT_EQ(config.Get().m_DataUpdateUrl, c.page);
        EXPECT_EQ(config.Get().m_CustomerServicePhone, c.phone);

        // Even a changed value stays out of the file: the lines there are the administrator's.
        config.Update([](AppConfig::Values& v) { v.m_CustomerServicePhone = "0800-1"; });
        ASSERT_TRUE(config.Write());
        const std::string before(c.file);
        // Comparing the line before and after covers every row: with no line before, both sides
        // are "" and the key must not appear, and an empty "DataUpdateURL=" must not be filled
        // with the default.
        EXPECT_EQ(LineOf(FileText(), "DataUpdateURL"), LineOf(before, "DataUpdateURL"));
        EXPECT_EQ(LineOf(FileText(), "CustomerServicePhone"), LineOf(before, "CustomerServicePhone"));
    }
}

// Follows the same three kinds of row as the help contacts, but writes straight after the read,
// with no value changed in between.
TEST_F(AppConfigTest, TheTermsLinksAreReadWithDefaultsAndNeverWritten)
{
    struct Case
    {
        const char* file;
        const char* guidelines;
        const char* manual;
    };
    const Case cases[] = {
        {"", "https://docs.tickora.example/idx-trading-guidelines.pdf",
         "https://docs.tickora.example/tickora-user-manual.pdf"},
        {"[Connection]\nTradingGuidelinesURL=https://idx.example/g.pdf\nUserManualURL=https://b.example/m\n",
         "https://idx.example/g.pdf", "https://b.example/m"},
        {"[Connection]\nTradingGuidelinesURL=\nUserManualURL=\n",
         "https://docs.tickora.example/idx-trading-guidelines.pdf",
         "https://docs.tickora.example/tickora-user-manual.pdf"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        WriteFileBytes("Tickora.ini", c.file);
        AppConfig config;
        config.Read();
        EXPECT_EQ(config.Get().m_TradingGuidelinesUrl, c.guidelines);
        EXPECT_EQ(config.Get().m_UserManualUrl, c.manual);
        ASSERT_TRUE(config.Write());
        const std::string before(c.file);
        // A default that was used in memory must not find its way into the file, where it would
        // outlive a later change of that default.
        EXPECT_EQ(LineOf(FileText(), "TradingGuidelinesURL"), LineOf(before, "TradingGuidelinesURL"));
        EXPECT_EQ(LineOf(FileText(), "UserManualURL"), LineOf(before, "UserManualURL"));
    }
}

TEST_F(AppConfigTest, TheBannerListAddressIsHandedToTheEngineAndEmptyKeepsTheBuiltInOne)
{
    Servers servers;
    // Copied before anything is applied, because the same Servers object is changed below.
    const std::string builtIn = servers.Get().m_BannerListUrl;
    AppConfig config;
    WriteFileBytes("Tickora.ini", "[Connection]\nBannerListURL=https://127.0.0.1:9443/banners/list.json\n");
    config.Read();
    ApplyServerSettings(config.Get(), servers);
    EXPECT_EQ(servers.Get().m_BannerListUrl, "https://127.0.0.1:9443/banners/list.json");

    // The engine holds the address from the file at this point, so an empty value has to bring the
    // built-in one back and not merely leave things as they are.
    config.Update([](AppConfig::Values& v) { v.m_BannerListUrl.clear(); });
    ApplyServerSettings(config.Get(), servers);
    EXPECT_EQ(servers.Get().m_BannerListUrl, builtIn);
}

TEST_F(AppConfigTest, TheFinanceReportBaseIsHandedToTheEngineWithoutATrailingSlash)
{
    Servers servers;
    const std::string builtIn = servers.Get().m_FinanceReportBase;
    // The default exists twice, once in the engine and once in the settings. This keeps the two in
    // step, and utf8_string bridges the settings' wxString and the engine's std::string.
    EXPECT_EQ(builtIn, AppConfig::Values().m_FinanceReportServerBase.utf8_string());
    AppConfig config;
    WriteFileBytes("Tickora.ini",
                   "[Connection]\nFinanceReportServerBase=https://127.0.0.1:9443/api/v1/financereport/\n");
    config.Read();
    ApplyServerSettings(config.Get(), servers);
    // The slash that ends the address in the file is dropped, since this is a base and not a
    // complete address.
    EXPECT_EQ(servers.Get().m_FinanceReportBase, "https://127.0.0.1:9443/api/v1/financereport");

    config.Update([](AppConfig::Values& v) { v.m_FinanceReportServerBase.clear(); });
    ApplyServerSettings(config.Get(), servers);
    EXPECT_EQ(servers.Get().m_FinanceReportBase, builtIn);
}

TEST_F(AppConfigTest, TheCorporateAddressesAreHandedToTheEngineAndEmptyKeepsTheBuiltInOnes)
{
    Servers servers;
    // The whole structure is copied, so both addresses can be compared after the applies below
    // have changed the engine's own.
    const ServerSettings builtIn = servers.Get();
    EXPECT_EQ(builtIn.m_CompanyProfileUrl, AppConfig::Values().m_CompanyProfileServer.utf8_string());
    EXPECT_EQ(builtIn.m_CorpActionBase, AppConfig::Values().m_CorpActionServer.utf8_string());
    AppConfig config;
    WriteFileBytes("Tickora.ini",
                   "[Connection]\nCompanyProfileServer=https://127.0.0.1:9443/api/v1/corporate/profile\n"
                   "CorpActionServer=https://127.0.0.1:9443/api/v1/corporate/actions/\n");
    config.Read();
    ApplyServerSettings(config.Get(), servers);
    // The profile address goes through as written, while the slash at the end of the corporate
    // action base is removed.
    EXPECT_EQ(servers.Get().m_CompanyProfileUrl, "https://127.0.0.1:9443/api/v1/corporate/profile");
    EXPECT_EQ(servers.Get().m_CorpActionBase, "https://127.0.0.1:9443/api/v1/corporate/actions");

    config.Update(
        [](AppConfig::Values& v)
        {
            v.m_CompanyProfileServer.clear();
            v.m_CorpActionServer.clear();
        });
    ApplyServerSettings(config.Get(), servers);
    EXPECT_EQ(servers.Get().m_CompanyProfileUrl, builtIn.m_CompanyProfileUrl);
    EXPECT_EQ(servers.Get().m_CorpActionBase, builtIn.m_CorpActionBase);
}

TEST_F(AppConfigTest, TheTaxReportAddressIsHandedToTheEngineWhole)
{
    Servers servers;
    const std::string builtIn = servers.Get().m_TaxReportUrl;
    EXPECT_EQ(builtIn, AppConfig::Values().m_TaxReportServer.utf8_string());
    AppConfig config;
    WriteFileBytes("Tickora.ini", "[Connection]\nTaxReportServer=https://127.0.0.1:9443/api/v1/TaxReport\n");
    config.Read();
    ApplyServerSettings(config.Get(), servers);
    // The engine gets the complete address with its path, and nothing is cut from it or added.
    EXPECT_EQ(servers.Get().m_TaxReportUrl, "https://127.0.0.1:9443/api/v1/TaxReport");

    config.Update([](AppConfig::Values& v) { v.m_TaxReportServer.clear(); });
    ApplyServerSettings(config.Get(), servers);
    EXPECT_EQ(servers.Get().m_TaxReportUrl, builtIn);
}

// Update has to be one step for a reader in another thread: both fields change inside a single
// callback, and Get hands out a copy taken either before or after it.
TEST_F(AppConfigTest, WorkersReadConsistentValuesWhileTheGuiChangesThem)
{
    // Declared before the thread that uses it by reference, and the join at the end keeps it alive
    // for as long as the reader runs.
    AppConfig config;
    std::atomic<bool> stop = false;
    std::thread reader(
        [&]
        {
            while (!stop)
            {
                // One copy serves both comparisons; two calls to Get could fall on either side of
                // an update. The reader may get here before the first update, so the defaults must
                // be a matching pair too.
                const AppConfig::Values v = config.Get();
                // Server and port are changed together: a reader never sees half a change.
                ASSERT_EQ(v.m_Server == "trade.tickora.example", v.m_SecurePort == "443");
            }
        });
    for (int i = 0; i < 2000; ++i)
        config.Update(
            [i](AppConfig::Values& v)
            {
                // Even rounds set the main host with 443 and odd rounds the other host with 8443,
                // so each update changes both fields and a mix of the two pairs gives itself away.
                v.m_Server = i % 2 ? "203.0.113.12" : "trade.tickora.example";
                v.m_SecurePort = i % 2 ? "8443" : "443";
            });
    stop = true;
    // A std::thread that is destroyed while still joinable ends the program, so the join has to
    // follow the stop flag.
    reader.join();
}
