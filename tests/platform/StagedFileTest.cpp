/*
 * Checks the replacement of a file through StagedFile: data is gathered in a temporary file beside
 * the target, and Commit renames it into place. The tests look at the target's bytes, its
 * permission bits and the number of entries in the folder, so an early change or a leftover
 * temporary file shows.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/StagedFile.h"
#include "tests/platform/FolderLook.h"
#include "tests/support/TempWorkDir.h"

namespace fs = std::filesystem;

class StagedFileTest : public TempWorkDirTest
{
};

TEST_F(StagedFileTest, TheTargetChangesOnlyAtCommit)
{
    WriteFileBytes("program", "old");
    {
        StagedFile staged(fs::current_path() / "program");
        ASSERT_TRUE(staged.IsOpen());
        EXPECT_EQ(staged.TempPath().parent_path(), fs::current_path())
            << "beside the target, on its file system";
        ASSERT_TRUE(staged.Write("new "));
        ASSERT_TRUE(staged.Write("program"));
        // Readable by path for checks while the target is still the old file.
        EXPECT_EQ(ReadFileBytes(staged.TempPath()), "new program");
        EXPECT_EQ(ReadFileBytes("program"), "old");
        // Set before the commit, so that the target appears with its final bits.
        ASSERT_TRUE(staged.SetMode(0755));
        ASSERT_TRUE(staged.Commit());
    }
    EXPECT_EQ(ReadFileBytes("program"), "new program");
    EXPECT_EQ(ModeOf("program"), 0755u) << "exactly, whatever the umask";
    EXPECT_EQ(FilesIn("."), 1);
}

TEST_F(StagedFileTest, WithoutCommitNothingChangesAndNothingIsLeft)
{
    WriteFileBytes("data.bin", "old");
    {
        // The end of the scope destroys the object without a commit, which must remove the
        // temporary file.
        StagedFile staged("data.bin");
        ASSERT_TRUE(staged.Write("half of the new"));
    }
    {
        StagedFile staged("new.bin");
        ASSERT_TRUE(staged.Write("never put in place"));
    }
    EXPECT_EQ(ReadFileBytes("data.bin"), "old");
    EXPECT_FALSE(fs::exists("new.bin"));
    EXPECT_EQ(FilesIn("."), 1);
}

TEST_F(StagedFileTest, ANewFileGetsTheUmaskAndAKeptModeTheOldOnes)
{
    // The usual 0666 of a new file without the bits of 027 gives the 0640 expected below. The mask
    // belongs to the whole process, so the old one is put back.
    const mode_t mask = ::umask(027);
    {
        StagedFile staged("new.txt");
        ASSERT_TRUE(staged.Write("x") && staged.KeepTargetMode() && staged.Commit());
    }
    ::umask(mask);
    EXPECT_EQ(ModeOf("new.txt"), 0640u);
    ::chmod("new.txt", 0600);
    StagedFile staged("new.txt");
    ASSERT_TRUE(staged.Write("y") && staged.KeepTargetMode() && staged.Commit());
    EXPECT_EQ(ModeOf("new.txt"), 0600u);
}

TEST_F(StagedFileTest, AFailedStepRefusesTheCommit)
{
    // No folder for the temporary file.
    StagedFile nowhere("missing/file.txt");
    EXPECT_FALSE(nowhere.IsOpen());
    // After a failed open the later steps fail as well, so a caller may look at the result of
    // Commit alone.
    EXPECT_FALSE(nowhere.Write("x"));
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_FALSE(fs::exists("missing"));

    // A folder in the target's place: the rename fails after the data was written.
    fs::create_directory("taken");
    WriteFileBytes("taken/inside", "kept");
    StagedFile taken("taken");
    ASSERT_TRUE(taken.Write("new"));
    EXPECT_FALSE(taken.Commit());
    EXPECT_EQ(ReadFileBytes("taken/inside"), "kept");
    // The one entry is the folder "taken" itself; FilesIn counts folders but does not look inside
    // them.
    EXPECT_EQ(FilesIn("."), 1);
}
