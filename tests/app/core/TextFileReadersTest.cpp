// Every reader of a text file the programs read takes a file saved with a
// UTF-8 byte-order mark as the same file without one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/AdvancedOrderAgreement.h"
#include "app/core/ShortcutProfiles.h"
#include "engine/watchlists/WatchLists.h"
#include "launcher/UpdateIndex.h"
#include "platform/ByteOrderMark.h"
#include "platform/DesktopEntry.h"
#include "settings/ConfigFile.h"
#include "settings/DataUpdateCheck.h"
#include "tests/support/TempWorkDir.h"

namespace
{
// One reader under test. `read` takes no argument and opens the fixed name "file.txt", so the test
// must write that file before each call.
struct ReaderCase
{
    const char* reader;
    std::string text; ///< the file as saved without a mark
    /// Reads the file "file.txt" and tells what its first line gave.
    std::function<std::string()> read;
    std::string expected;
};

// Runs every reader on the same text with and without the mark and expects one result for both.
TEST(TextFileReadersTest, AByteOrderMarkIsNoPartOfTheFirstLine)
{
    TempWorkDir dir;
    // Each expected value depends on the very first characters of its file, where a mark left in
    // place would do harm. The key "Server", for example, would begin with three extra bytes, and
    // ReadText would return its fallback "none".
    const ReaderCase cases[] = {
        {"update index", "newicon.ico 3_4_0_1 1406 x x 1a2b3c4d\r\nTickora.exe 3_4_0_28 9 x x 0\r\n",
         []
         {
             const UpdateEntries entries = ParseUpdateIndex(ReadFileBytes("file.txt"));
             // An empty result is turned into an empty string, so a reader that finds nothing
             // fails the comparison instead of reaching into an empty container.
             return entries.empty() ? std::string() : entries.at(0).name;
         },
         "newicon.ico"},
        {"settings, a key before any group", "Server=10.0.0.1\r\n[Other]\r\nKey=1\r\n",
         [] { return ConfigFile("file.txt").ReadText("Server", "none").utf8_string(); }, "10.0.0.1"},
        {"settings, a group first", "[Login]\r\nUser=ani\r\n",
         []
         {
             ConfigFile config("file.txt");
             config.SetGroup("Login");
             return config.ReadText("User", "none").utf8_string();
         },
         "ani"},
        {"shortcut profiles", "#Default Profile#\r\nSell=CTRL+K\r\n",
         []
         {
             ShortcutProfiles profiles;
             profiles.BuildDefaultShortcutProfile();
             if (!profiles.LoadShortcutFile("file.txt"))
                 return std::string("unread");
             return profiles.GetActiveProfile().FindCommand("CTRL+K").command;
         },
         "Sell"},
        {"desktop shortcut", "[Desktop Entry]\nName=Tickora\n",
         []
         {
             const std::optional<DesktopEntry> entry = DesktopEntry::Load("file.txt");
             // "unread" separates a file that couldn't be loaded from one that gave the wrong
             // name.
             return entry ? entry->Get("Name") : std::string("unread");
         },
         "Tickora"},
        {"watch list", "BBCA,TLKM\r\n",
         []
         {
             const std::vector<std::string> codes = WatchLists::ReadCodes(ReadFileBytes("file.txt"));
             return codes.empty() ? std::string() : codes.front();
         },
         "BBCA"},
        {"market-order agreement", "I Agree!!",
         []
         {
             return AdvancedOrderAgreement::Read("file.txt") == AdvancedOrderAgreement::Found::Agreed
                        ? "agreed"
                        : "not";
         },
         "agreed"},
        {"data-update marker", "2026-12-19",
         [] { return DataUpdateCheck::IsDue("file.txt", "2026-12-19") ? "due" : "done today"; },
         "done today"},
    };
    for (const ReaderCase& c : cases)
    {
        for (const bool marked : {false, true})
        {
            // Names the reader and the variant in a failure message, since all cases share one
            // assertion.
            SCOPED_TRACE(std::string(c.reader) + (marked ? ", with the mark" : ", without"));
            WriteFileBytes("file.txt", (marked ? std::string(kUtf8ByteOrderMark) : std::string()) + c.text);
            EXPECT_EQ(c.read(), c.expected);
        }
    }
}

// Exactly one complete mark is removed, and only at the start. Of two marks in a row the second
// stays, the two bytes EF BB alone are no mark, and one at the end of the text is content.
TEST(TextFileReadersTest, OnlyALeadingMarkIsTakenOff)
{
    const struct
    {
        std::string text;
        std::string left;
    } cases[] = {
        {"\xEF\xBB\xBFKey=1", "Key=1"},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB\xBF\xEF\xBB\xBFKey", "\xEF\xBB\xBFKey"},
        {"\xEF\xBBKey", "\xEF\xBBKey"},
        {"Key=\xEF\xBB\xBF", "Key=\xEF\xBB\xBF"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutByteOrderMark(c.text), c.left) << c.text;
}
} // namespace

// DecodeTextFile returns UTF-8 text without its mark, or nullopt when the bytes can't be read as
// text. Empty input is a valid empty text, not a failure.
TEST(TextFileReadersTest, TextFilesDecodeFromUtf8OrUtf16AfterItsMark)
{
    // Texts with zero bytes are given with their length, because a string built from a plain
    // literal would stop at the first zero. Some literals are split after the mark, because "B" is
    // a hex digit and would be drawn into the escape before it. In the pair case, 3D D8 00 DE are
    // the units D83D and DE00, which join to U+1F600, in UTF-8 F0 9F 98 80. The UTF-32 mark begins
    // with the same FF FE as that of UTF-16, so the two zero bytes after it have to be noticed.
    const struct
    {
        const char* name;
        std::string bytes;
        std::optional<std::string> text;
    } cases[] = {
        {"UTF-8", "BBCA,TLKM\r\n", "BBCA,TLKM\r\n"},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF"
         "BBCA",
         "BBCA"},
        {"UTF-16 LE",
         std::string("\xFF\xFE"
                     "B\0B\0",
                     6),
         "BB"},
        {"UTF-16 BE", std::string("\xFE\xFF\0B\0B", 6), "BB"},
        {"UTF-16 LE, a pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {"UTF-16 BE, two bytes", std::string("\xFE\xFF\x00\xE9", 4), "\xC3\xA9"},
        {"UTF-16, half a character",
         std::string("\xFF\xFE"
                     "B\0B",
                     5),
         std::nullopt},
        {"UTF-16, a lone surrogate", std::string("\xFF\xFE\x00\xDC", 4), std::nullopt},
        {"UTF-32 LE",
         std::string("\xFF\xFE\0\0"
                     "B\0\0\0",
                     8),
         std::nullopt},
        {"UTF-16 without its mark", std::string("B\0B\0", 4), std::nullopt},
        {"Latin-1", "Caf\xE9", std::nullopt},
        {"an overlong form", "\xC0\xAF", std::nullopt},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeTextFile(c.bytes), c.text) << c.name;
}
