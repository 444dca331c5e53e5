/*
 * Pins how the updater reads its index and decides from it. Index text is parsed into numbered
 * entries of name, version and checksum; further tests cover the version comparison, the two ways
 * of checking a checksum, the names allowed as files, and the addresses built from them. Most
 * tests run a table of inputs through one function, and the message of a failed check names the
 * input. Only the test for newer versions touches the disk, in a temporary directory.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launcher/UpdateIndex.h"
#include "tests/support/TempWorkDir.h"

namespace
{
// Turns the entries into plain rows that can be compared with a table, and checks on the way that
// the keys run 0, 1, 2 without gaps.
std::vector<std::vector<std::string>> Rows(const UpdateEntries& entries)
{
    std::vector<std::vector<std::string>> rows;
    int expectedKey = 0;
    for (const auto& [key, entry] : entries)
    {
        EXPECT_EQ(key, expectedKey++) << "entries are numbered from 0 in index order";
        rows.push_back({entry.name, entry.version, entry.crc});
    }
    return rows;
}

std::string Text(const FileVersion& v)
{
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build) + "." +
           std::to_string(v.revision);
}
} // namespace

// A line counts only with six fields that are not empty. The first, second and sixth become name,
// version and checksum; lines with fewer are dropped without ending the parse.
TEST(UpdateIndexTest, LinesFieldsAndLineEnds)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<std::vector<std::string>> rows;
    };
    // In the tab case the first line splits at spaces into \"a.png\\t1\", four times \"x\" and
    // \"1\", so the tab stays in the name. The second line has just five fields, as \"1\\tx\" is
    // one of them, and is dropped.
    const std::vector<Case> cases = {
        {"tidy",
         "Tickora.exe 3_4_0_28 x x x 9a1b2c3d\r\nlogin-00.png 1_0 x x x abc1234\r\n",
         {{"Tickora.exe", "3_4_0_28", "9a1b2c3d"}, {"login-00.png", "1_0", "abc1234"}}},
        {"mixed line ends, empty lines, runs of spaces",
         "\r\n  Tickora.exe    3_4_0_28 x  x x   9a1b2c3d\n\n\rlogin-00.png 1_0 x x x abc1234\r\r\n",
         {{"Tickora.exe", "3_4_0_28", "9a1b2c3d"}, {"login-00.png", "1_0", "abc1234"}}},
        {"no line end after the last line", "a.png 1 x x x 1", {{"a.png", "1", "1"}}},
        {"a tab is no separator", "a.png\t1 x x x x 1\nb.png 1\tx x x 2", {{"a.png\t1", "x", "1"}}},
        {"five fields", "a.png 1 x x x\nb.png 1 x x x 2", {{"b.png", "1", "2"}}},
        {"an empty sixth field", "a.png 1 x x x \nb.png 1 x x x 2 ", {{"b.png", "1", "2"}}},
        {"seven fields: the seventh is not read", "a.png 1 x x x 2 sha=77", {{"a.png", "1", "2"}}},
        {"a name listed twice is two entries",
         "a.png 1 x x x 2\na.png 1 x x x 2",
         {{"a.png", "1", "2"}, {"a.png", "1", "2"}}},
        {"only line ends", "\r\n\r\n\n", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rows(ParseUpdateIndex(c.text)), c.rows) << c.what;
}

TEST(UpdateIndexTest, StopEndsParsingBeforeTheNextLineOrField)
{
    const std::string text = "a.png 1 x x x 1\nb.png 1 x x x 2\nc.png 1 x x x 3\n";
    // Asked before line 1 (question 1), its six fields (2-7), line 2 (8), its
    // fields (9-14), line 3 (15): a stop before the sixth field of a line
    // drops that line.
    for (const auto& [questions, entries] :
         std::vector<std::pair<int, size_t>>{{1, 0}, {7, 0}, {8, 1}, {14, 1}, {15, 2}, {16, 2}})
    {
        int asked = 0;
        // Answers no until the chosen question and yes from then on.
        const UpdateEntries parsed = ParseUpdateIndex(text, [&] { return ++asked >= questions; });
        EXPECT_EQ(parsed.size(), entries) << "stop at question " << questions;
        // Equal counts show that the parser stops asking after the first yes.
        EXPECT_EQ(asked, questions);
    }
}

TEST(UpdateIndexTest, IndexVersions)
{
    // Four parts are used: missing ones are 0 and a fifth is ignored. Each part takes its leading
    // digits, so \"3b\" is 3, while \"x\" and \"-1\" are 0. A number too large for an int is held
    // at 2147483647 instead of wrapping to a negative version.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"3_4_0_28", "3.4.0.28"}, {"3_4", "3.4.0.0"},       {"3_4_0_28_9", "3.4.0.28"},
        {"3_x_1_0", "3.0.1.0"},   {"3b_4c_0_1", "3.4.0.1"}, {"", "0.0.0.0"},
        {"_5", "0.5.0.0"},        {"-1_2", "0.2.0.0"},      {"99999999999_1", "2147483647.1.0.0"},
    };
    for (const auto& [index, version] : cases)
        EXPECT_EQ(Text(ParseIndexVersion(index)), version) << index;
}

TEST(UpdateIndexTest, OnlyAStrictlyNewerIndexVersionFetches)
{
    const FileVersion v3_4_0_300{3, 4, 0, 300};
    const FileVersion v3_300_0_0{3, 300, 0, 0};
    EXPECT_FALSE(ParseIndexVersion("3_4_0_299") > v3_4_0_300);
    EXPECT_TRUE(ParseIndexVersion("3_4_1_0") > v3_4_0_300);
    EXPECT_FALSE(ParseIndexVersion("3_4_0_300") > v3_4_0_300) << "equal is not newer";
    EXPECT_FALSE(ParseIndexVersion("3_299_9_9") > v3_300_0_0);

    // A missing program counts as 0.0.0.0: fetched unless the index says 0_0_0_0.
    TempWorkDir work;
    // The work directory is still empty at this point, so there is no program to read a version
    // from.
    EXPECT_TRUE(IsNewerVersion("Tickora", "0_0_0_1"));
    EXPECT_FALSE(IsNewerVersion("Tickora", "0_0_0_0"));
    // So does a file that carries no version.
    WriteFileBytes("Tickora", "not a program");
    EXPECT_TRUE(IsNewerVersion("Tickora", "3_4"));
}

TEST(UpdateIndexTest, CrcTexts)
{
    struct Case
    {
        std::uint32_t file;
        const char* listed;
        // Result of the text comparison: the file's checksum as hex without leading zeros, in
        // either letter case.
        bool quickMatch;
        // Result of reading the text as a hex number; no value if it is empty, has a character
        // that is no hex digit, or exceeds 32 bits.
        std::optional<std::uint32_t> number;
    };
    // The length alone doesn't decide: \"000000001\" has nine digits and is 1, while \"100000000\"
    // is one more than 32 bits can hold. \"9a1b2c3\" is a valid number, but another one than the
    // file's.
    const std::vector<Case> cases = {
        {0x9a1b2c3d, "9a1b2c3d", true, 0x9a1b2c3d},
        {0x9a1b2c3d, "9A1B2C3D", true, 0x9a1b2c3d},
        {0x0abc1234, "abc1234", true, 0x0abc1234},
        {0x0abc1234, "ABC1234", true, 0x0abc1234},
        // A leading zero never matches the text test (fetched every run), yet verifies as a number.
        {0x0abc1234, "0ABC1234", false, 0x0abc1234},
        {0, "0", true, 0},
        {0x9a1b2c3d, "0x9a1b2c3d", false, std::nullopt},
        {0x9a1b2c3d, "9a1b2c3", false, 0x09a1b2c3},
        {0x1, "000000001", false, 1},
        {0x1, "100000000", false, std::nullopt},
        {0x1, "", false, std::nullopt},
        {0x1, "1g", false, std::nullopt},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CrcTextMatches(c.file, c.listed), c.quickMatch) << c.listed;
        EXPECT_EQ(ParseIndexCrc(c.listed), c.number) << c.listed;
    }
}

TEST(UpdateIndexTest, OnlyPlainFileNamesStayInTheirFolder)
{
    // Dots are harmless inside a name or at its start; only \".\" and \"..\" as the whole name are
    // refused.
    for (const char* name : {"Tickora.exe", "login-00.png", "a..b.txt", ".hidden", "Ünïcödé.png", "a b"})
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    // Refused are empty and dot names, both kinds of slash, control characters and broken UTF-8.
    // The list holds strings because one name contains a zero byte: the length 8 keeps \".png\"
    // after it, where a C string would end at \"nul\".
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("../evil.png"),
          std::string("sub/a.png"), std::string("/etc/passwd"), std::string("..\\evil.png"),
          std::string("C:\\evil.png"), std::string("a\tb.png"), std::string("a\nb"), std::string("a\x7f"),
          std::string("nul\0.png", 8), std::string("\xff\xfe.png"), std::string("\xc0\xaf.png")})
        EXPECT_FALSE(IsPlainFileName(name)) << name;
}

TEST(UpdateIndexTest, Utf8)
{
    EXPECT_TRUE(IsValidUtf8("plain"));
    // Valid sequences of one, three and four bytes in one text.
    EXPECT_TRUE(IsValidUtf8("Rp. 1.000 \xe2\x82\xac \xf0\x9f\x93\x88"));
    EXPECT_FALSE(IsValidUtf8("\xe2\x82"));         // cut short
    EXPECT_FALSE(IsValidUtf8("\xc1\xbf"));         // overlong
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));     // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xf4\x90\x80\x80")); // above U+10FFFF
}

TEST(UpdateIndexTest, Addresses)
{
    const UpdateAddresses addresses("127.0.0.1", "8080", "/tk2/Updater/Tickora");
    EXPECT_EQ(addresses.Index(), "http://127.0.0.1:8080/tk2/Updater/Tickora/TIKO3Info.txt");
    // The folder is the file name without its last dot, so \"Tickora.exe\" lies in \"Tickoraexe\".
    // The archive itself swaps the extension for \"zip\".
    EXPECT_EQ(addresses.Archive("Tickora.exe"),
              "http://127.0.0.1:8080/tk2/Updater/Tickora/Tickoraexe/Tickora.zip");
    EXPECT_EQ(addresses.File("login-00.png"),
              "http://127.0.0.1:8080/tk2/Updater/Tickora/login-00png/login-00.png");
    // Space and \"#\" are escaped in both the folder and the file part. A bare \"#\" would start
    // the fragment, and the server would never see the rest of the path.
    EXPECT_EQ(addresses.File("a b#1.png"),
              "http://127.0.0.1:8080/tk2/Updater/Tickora/a%20b%231png/a%20b%231.png");
    // The text after the last dot, with its case kept, so callers that compare it have to allow
    // for \"EXE\".
    EXPECT_EQ(FileExtension("Tickora.exe"), "exe");
    EXPECT_EQ(FileExtension("Tickora.EXE"), "EXE");
    EXPECT_EQ(FileExtension("archive.tar.gz"), "gz");
    // A name without a dot gives no value, which is not the same as an empty extension.
    EXPECT_EQ(FileExtension("README"), std::nullopt);
}
