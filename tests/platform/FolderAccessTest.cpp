/*
 * Checks that TestFolderWritable gives an empty error code for a folder that takes files and an
 * error for a path that cannot. The files are counted afterwards, because the probe must not leave
 * one behind.
 */
#include "platform/FolderAccess.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/platform/FolderLook.h"
#include "tests/support/TempWorkDir.h"

namespace fs = std::filesystem;

namespace folder_access_test
{
class FolderAccessTest : public TempWorkDirTest
{
};

TEST_F(FolderAccessTest, AFolderThisProcessCanWriteLeavesNoTrace)
{
    fs::create_directory("applications");
    EXPECT_FALSE(TestFolderWritable(fs::current_path() / "applications"));
    EXPECT_FALSE(TestFolderWritable("applications"));
    EXPECT_EQ(FilesIn("applications"), 0);
}

// The administrator may write wherever the bits say no: these are the cases
// that stop everyone.
TEST_F(FolderAccessTest, WhatCannotHoldFilesGivesTheSystemsReason)
{
    WriteFileBytes("applications", "a file where the folder should be");
    EXPECT_EQ(TestFolderWritable("applications"), std::make_error_code(std::errc::not_a_directory));
    EXPECT_EQ(TestFolderWritable("missing"), std::make_error_code(std::errc::no_such_file_or_directory));
    // An empty path must give some error; which one is left open.
    EXPECT_TRUE(TestFolderWritable(""));
    // The one file is "applications" from above.
    EXPECT_EQ(FilesIn("."), 1);
}
} // namespace folder_access_test
