/*
 * Checks how a four-part version is read from a program file and from text, and how two versions
 * are ordered. The file cases use this running test binary as their specimen: its bytes are
 * loaded, the version text in them is swapped for another of the same length, and the result is
 * written to the test folder and read back. Results are compared in dotted form, so a mismatch
 * prints readably.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileVersion.h"
#include "tests/support/TempWorkDir.h"

namespace fs = std::filesystem;

namespace
{
std::string Text(const FileVersion& v)
{
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build) + "." +
           std::to_string(v.revision);
}

/// This test program's own file, which the build gives the version 7.6.54321.8.
std::string OwnBytes()
{
    return ReadFileBytes("/proc/self/exe");
}

std::string ReplaceAll(std::string bytes, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. An empty search text would match at every position and never
    // end.
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    return bytes;
}

// The explicit length keeps the closing zero: eleven characters and one zero byte make 12. Each
// replacement text is 12 bytes too, so nothing behind it in the file moves.
const std::string kOwnVersion("7.6.54321.8\0", 12);
} // namespace

class FileVersionTest : public TempWorkDirTest
{
};

TEST_F(FileVersionTest, ReadsTheVersionAProgramCarries)
{
    EXPECT_EQ(Text(ReadFileVersion("/proc/self/exe")), "7.6.54321.8");
    // Found in the version section, not anywhere in the file: another text of
    // the same length there is what is read.
    WriteFileBytes("changed", ReplaceAll(OwnBytes(), kOwnVersion, std::string("7.6.54321.9\0", 12)));
    EXPECT_EQ(Text(ReadFileVersion("changed")), "7.6.54321.9");
}

TEST_F(FileVersionTest, AnythingElseIsVersionZero)
{
    const std::string own = OwnBytes();
    WriteFileBytes("three-parts", ReplaceAll(own, kOwnVersion, std::string("7.6.54321\0\0\0", 12)));
    // 65536 is one above the largest part, and it voids the whole version, not just that part.
    WriteFileBytes("too-large", ReplaceAll(own, kOwnVersion, std::string("7.6.65536.8\0", 12)));
    WriteFileBytes("headers-only", own.substr(0, 64));
    WriteFileBytes("cut", own.substr(0, own.size() / 2));
    WriteFileBytes("text", "TICKORA 3.4.0.28\n");
    WriteFileBytes("empty", "");
    fs::create_directory("folder");
    for (const char* name :
         {"three-parts", "too-large", "headers-only", "text", "empty", "folder", "missing"})
        EXPECT_EQ(Text(ReadFileVersion(name)), "0.0.0.0") << name;
    // The section table sits at the end of the file: cut off, nothing is found.
    EXPECT_EQ(Text(ReadFileVersion("cut")), "0.0.0.0");
    // A program of this system without the section.
    EXPECT_EQ(Text(ReadFileVersion("/bin/sh")), "0.0.0.0");
}

TEST(FileVersionTextTest, FourDottedNumbers)
{
    // The second text is given its length of 8 so that its closing zero reaches the parser, which
    // must accept it.
    const std::vector<std::pair<std::string, std::string>> good = {{"3.4.0.28", "3.4.0.28"},
                                                                   {std::string("3.3.1.1\0", 8), "3.3.1.1"},
                                                                   {"65535.0.0.65535", "65535.0.0.65535"}};
    for (const auto& [text, version] : good)
    {
        const auto parsed = ParseFileVersionText(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(Text(*parsed), version);
    }
    for (const char* text :
         {"", "3.4.0", "3.4.0.28.1", "3.4.0.x", "3..0.1", "3.4.0.65536", "+3.4.0.1", " 3.4.0.1", "3.4.0.1 "})
        EXPECT_FALSE(ParseFileVersionText(text)) << text;
}

TEST(FileVersionCompareTest, PartByPartMajorFirst)
{
    EXPECT_LT((FileVersion{3, 4, 0, 299}), (FileVersion{3, 4, 0, 300}));
    EXPECT_LT((FileVersion{3, 4, 0, 300}), (FileVersion{3, 4, 1, 0}));
    EXPECT_LT((FileVersion{3, 299, 9, 9}), (FileVersion{3, 300, 0, 0}));
    EXPECT_EQ((FileVersion{}), (FileVersion{0, 0, 0, 0}));
}
