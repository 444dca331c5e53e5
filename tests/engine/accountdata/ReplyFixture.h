/*
 * Reads a saved reply whole into a string, in binary mode so that its line ends arrive unchanged,
 * and fails the running test if the file does not open.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

/// A reply saved under tests/data/<folder>/<name>, byte for byte.
inline std::string ReplyFixture(const std::string& folder, const std::string& name)
{
    std::ifstream in(std::filesystem::path(TICKORA_TEST_DATA_DIR) / folder / name, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << folder << "/" << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
