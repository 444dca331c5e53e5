#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "tests/platform/FolderLook.h"
#include "tests/support/TempWorkDir.h"

namespace fs = std::filesystem;

class AtomicFileTest : public TempWorkDirTest
{
};

TEST_F(AtomicFileTest, CreatesANewFileUnderTheUmask)
{
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(ReplaceFileAtomically("new.txt", std::string("a\0b", 3)));
    ::umask(mask);
    EXPECT_EQ(ReadFileBytes("new.txt"), std::string("a\0b", 3));
    EXPECT_EQ(ModeOf("new.txt"), 0644u);
    EXPECT_EQ(FilesIn("."), 1);
}

TEST_F(AtomicFileTest, ReplacesByRenameAndKeepsThePermissions)
{
    WriteFileBytes("settings.ini", "old contents");
    ::chmod("settings.ini", 0640);
    // The hard link keeps naming the old inode: an in-place rewrite would
    // change what it reads, a rename does not.
    fs::create_hard_link("settings.ini", "old.ini");
    ASSERT_TRUE(ReplaceFileAtomically(fs::path("settings.ini"), "new"));
    EXPECT_EQ(ReadFileBytes("settings.ini"), "new");
    EXPECT_EQ(ReadFileBytes("old.ini"), "old contents");
    EXPECT_EQ(ModeOf("settings.ini"), 0640u);
    EXPECT_EQ(FilesIn("."), 2) << "no temporary file is left behind";
}

TEST_F(AtomicFileTest, FailureLeavesTheTargetAndNoTemporaryFile)
{
    // A directory in the target's place: the rename fails after the data was written.
    fs::create_directory("taken");
    WriteFileBytes("taken/inside", "kept");
    std::error_code why;
    EXPECT_FALSE(ReplaceFileAtomically("taken", "new", why));
    EXPECT_EQ(why, std::errc::is_a_directory) << "the step that failed says why";
    EXPECT_EQ(ReadFileBytes("taken/inside"), "kept");
    EXPECT_EQ(FilesIn("."), 1);

    // No folder to put the temporary file in.
    EXPECT_FALSE(ReplaceFileAtomically("missing/file.txt", "new", why));
    EXPECT_EQ(why, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(fs::exists("missing"));

    // A success clears an earlier reason.
    EXPECT_TRUE(ReplaceFileAtomically("file.txt", "new", why));
    EXPECT_FALSE(why);
}
