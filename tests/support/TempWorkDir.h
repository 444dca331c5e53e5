#pragma once

#include <filesystem>

#include <gtest/gtest.h>

/// Runs a test in a fresh, empty working directory that is removed afterwards,
/// so tests that read or write relative paths ("cdb/", "Tickora.ini") never
/// touch the checkout or each other.
class TempWorkDir
{
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    const std::filesystem::path& Path() const { return m_Dir; }

private:
    std::filesystem::path m_Previous;
    std::filesystem::path m_Dir;
};

/// A gtest fixture that gives each test its own TempWorkDir.
class TempWorkDirTest : public ::testing::Test
{
protected:
    TempWorkDir m_WorkDir;
};

/// Reads a whole file as bytes; empty when it does not exist.
std::string ReadFileBytes(const std::filesystem::path& path);
/// Writes bytes to a file, creating parent folders.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
