// Starting a program detached: no arguments, a session of its own, standard
// input from /dev/null; a missing file or one that is no program is refused
// with a reason and nothing runs.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/DetachedStart.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WaitFor.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace
{
class DetachedStartTest : public TempWorkDirTest
{
};
} // namespace

TEST_F(DetachedStartTest, StartsTheProgramAloneWithNothingInherited)
{
    fs::copy_file(TICKORA_FAKE_TRADING, "Tickora");
    const DetachedStart start = StartDetached("Tickora");
    ASSERT_TRUE(start.started) << start.reason;
    EXPECT_EQ(start.reason, "");
    ASSERT_TRUE(WaitFor([] { return ReadFileBytes("trading-starts.txt").ends_with("\n"); }));
    EXPECT_THAT(ReadFileBytes("trading-starts.txt"),
                MatchesRegex("[0-9]+ args=0 own-session=1 stdin-null=1\n"));
}

TEST_F(DetachedStartTest, RefusesWhatIsNoProgramAndSaysWhy)
{
    WriteFileBytes("script", "#!/bin/sh\ntouch ran\n");
    fs::permissions("script", fs::perms::owner_all);
    WriteFileBytes("empty", "");
    fs::permissions("empty", fs::perms::owner_all);
    fs::copy_file(TICKORA_FAKE_TRADING, "not-executable");
    fs::permissions("not-executable", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory("folder");

    const struct
    {
        const char* file;
        const char* reason;
    } cases[] = {
        {"missing", "does not exist"},
        {"script", "not a program of this system"},
        {"empty", "not a program of this system"},
        {"not-executable", "not a program of this system"},
        {"folder", "not a program of this system"},
    };
    for (const auto& c : cases)
    {
        const DetachedStart start = StartDetached(c.file);
        EXPECT_FALSE(start.started) << c.file;
        EXPECT_THAT(start.reason, HasSubstr(c.reason)) << c.file;
    }
    // Refused before anything was started: the script never ran.
    EXPECT_FALSE(fs::exists("ran"));
}
