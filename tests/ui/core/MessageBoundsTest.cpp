// What a message box and a status line show of a text of any length: a
// server's few lines whole, a flood cut to a screenful that says what it
// left out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/core/MessageBounds.h"

namespace message_bounds_test
{
std::string Lines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? "\n" : "") + line + std::to_string(i);
    return text;
}

const std::string kCut = "\xE2\x80\xA6";

TEST(MessageBoundsTest, ATextWithinTheBoundsIsShownWhole)
{
    for (const std::string& text :
         {std::string(), std::string("Invalid User ID or Password"), std::string("one\ntwo\nthree\n"),
          std::string("0123456789\n0123456789\n0123456789"), std::string("Saldo tidak cukup\n\n")})
    {
        const MessageBounds wide{20, 300, 3000, true};
        EXPECT_EQ(BoundedMessage(wxString::FromUTF8(text), wide).utf8_string(), text);
    }
    EXPECT_EQ(BoundedMessage("a\nb\nc", MessageBounds{3, 10, 40, true}), "a\nb\nc");
}

TEST(MessageBoundsTest, WhatIsLeftOutIsCutAndSaid)
{
    struct Case
    {
        std::string text;
        std::string shown;
        MessageBounds bounds{3, 10, 40, true};
    };
    const std::vector<Case> cases = {
        // A fourth line.
        {Lines(4, "line"), "line0\nline1\nline2\n\n[5 more characters not shown]"},
        // A line too long: cut where the line's room ends.
        {"0123456789ABC\nshort", "0123456789" + kCut + "\nshort\n\n[3 more characters not shown]"},
        // The whole text's room ends within the third line.
        {"0123456789\n0123456789\n0123456789\n",
         "0123456789\n0123456789\n01234567" + kCut + "\n\n[2 more characters not shown]",
         {3, 10, 30, true}},
        // Line ends alone make lines too.
        {"a\n\n\n\nb", "a\n\n\n\n[2 more characters not shown]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundedMessage(wxString::FromUTF8(c.text), c.bounds).utf8_string(), c.shown) << c.text;

    // A status line keeps its first line and marks the cut.
    const MessageBounds line{1, 8, 8, false};
    EXPECT_EQ(BoundedMessage("Session expired, please log in again", line).utf8_string(), "Session " + kCut);
    EXPECT_EQ(BoundedMessage("Offline\nretrying", line).utf8_string(), "Offline" + kCut);
    EXPECT_EQ(BoundedMessage("Offline", line), "Offline");
}

TEST(MessageBoundsTest, TenMegabytesOfAReplyBecomeAScreenful)
{
    // A login reply's "message" of 10 MB, on one line and on many.
    for (const char separator : {'x', '\n'})
    {
        std::string flood(10 * 1024 * 1024, 'x');
        for (std::size_t i = 80; i < flood.size(); i += 81)
            flood[i] = separator;
        const wxString shown = BoundedMessage(wxString::FromUTF8(flood), kMessageBoxBounds);
        EXPECT_LE(shown.length(), kMessageBoxBounds.length + 60) << separator;
        EXPECT_TRUE(shown.EndsWith(" more characters not shown]")) << separator;
        const wxString status = BoundedMessage(wxString::FromUTF8(flood), kStatusLineBounds);
        EXPECT_EQ(status.length(), (separator == 'x' ? kStatusLineBounds.lineLength : 80) + 1) << separator;
        EXPECT_EQ(status.Find('\n'), wxNOT_FOUND);
    }
}

TEST(MessageBoundsTest, UtfEightBytesAreBoundInCharactersAsTheirTextIs)
{
    // Multi-byte characters (é is two bytes, … three, 😀 four) at every cut.
    const std::string word = "Saham \xC3\xA9mit\xE2\x80\xA6 \xF0\x9F\x98\x80 naik";
    std::vector<std::string> texts = {"", "pendek", Lines(4, word), word + word + word, "a\n\n\n\nb"};
    std::string flood;
    while (flood.size() < 2 * 1024 * 1024)
        flood += word + (flood.size() % 7 == 0 ? "\n" : " ");
    texts.push_back(flood);
    for (const MessageBounds& bounds : {MessageBounds{3, 10, 40, true}, MessageBounds{3, 7, 12, false},
                                        kMessageBoxBounds, kStatusLineBounds, kTextPaneBounds})
        for (const std::string& text : texts)
            EXPECT_EQ(BoundedUtf8(text, bounds).utf8_string(),
                      BoundedMessage(wxString::FromUTF8(text), bounds).utf8_string())
                << text.substr(0, 80) << " in " << bounds.length;
    const wxString article = BoundedUtf8(flood, kTextPaneBounds);
    EXPECT_LE(article.length(), kTextPaneBounds.length + 60);
    EXPECT_TRUE(article.EndsWith(" more characters not shown]"));
}
} // namespace message_bounds_test

namespace message_bounds_test
{
TEST(MessageBoundsTest, ALineWiderThanTheBoxWrapsBetweenWordsAndAWordTooWideIsCut)
{
    // Ten pixels a character, a box wrapping at 100 pixels, at most 120
    // wide, of four lines.
    const auto measure = [](const wxString& line)
    {
        return static_cast<int>(line.length()) * 10;
    };
    struct Case
    {
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"fits in it", "fits in it"},
        // The box wraps it in three lines itself.
        {"Sesi anda telah berakhir", "Sesi anda telah berakhir"},
        {"Nominal 12345678901234567890 ditolak", "Nominal\n12345678901" + kCut + "\nditolak"},
        // A word wider than the wrap but not the box widens the box.
        {"Kode 123456789012 ditolak", "Kode 123456789012 ditolak"},
        {"one two three four five six seven eight nine",
         "one two\nthree four\n\n[25 more characters not shown]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrappedMessage(wxString::FromUTF8(c.text), 100, 120, 4, measure).utf8_string(), c.shown)
            << c.text;
}
} // namespace message_bounds_test
