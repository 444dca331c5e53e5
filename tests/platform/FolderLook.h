#pragma once

// What a test of file replacement looks at: how many files a folder holds
// (no temporary file may be left behind) and a file's permission bits.
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>

inline int FilesIn(const std::filesystem::path& dir)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
        ++count;
    return count;
}

inline mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}
