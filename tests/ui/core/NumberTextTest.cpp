/*
 * Checks how numbers are written, shortened and read back as text, along with a few colour and
 * string helpers. Formatting runs as a parameterised suite, in which each FormatCase pairs a value
 * with a locale and the exact text expected; the other tests use small tables or direct
 * expectations. The locales differ only in their number punctuation, and the same ones serve
 * formatting and parsing, so a value can be sent through both.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <locale>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "ui/core/NumberText.h"

namespace
{
// A locale with the given separators, built here so that no test depends on
// the locales the machine happens to have.
class TestPunct : public std::numpunct<char>
{
public:
    // Each character of the grouping is a group size, not a digit: "\3" means three digits. Sizes
    // count from the right, and the last one repeats.
    TestPunct(char separator, char point, std::string grouping)
        : m_Separator(separator), m_Point(point), m_Grouping(std::move(grouping))
    {
    }

protected:
    char do_thousands_sep() const override { return m_Separator; }
    char do_decimal_point() const override { return m_Point; }
    std::string do_grouping() const override { return m_Grouping; }

private:
    char m_Separator;
    char m_Point;
    std::string m_Grouping;
};

std::locale MakeLocale(char separator, char point, const std::string& grouping = "\3")
{
    // The locale takes ownership of the facet and deletes it with the last locale using it, so the
    // bare new needs no delete. Everything but the number punctuation comes from the classic
    // locale.
    return std::locale(std::locale::classic(), new TestPunct(separator, point, grouping));
}

const std::locale& Comma()
{
    // Static because FormatCase stores the address of this locale, which must stay valid until the
    // last parameterised test has run.
    static const std::locale locale = MakeLocale(',', '.');
    return locale;
}

const std::locale& Dot()
{
    static const std::locale locale = MakeLocale('.', ',');
    return locale;
}

struct FormatCase
{
    const std::locale* locale;
    int decimals;
    double value;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase; without it a failing parameter prints as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.value << " with " << c.decimals << " decimals is " << c.expected;
}

class FormatNumberTest : public ::testing::TestWithParam<FormatCase>
{
};
} // namespace

TEST_P(FormatNumberTest, WritesTheRoundedValueInTheLocale)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(*c.locale, c.decimals, c.value), c.expected) << c.value << " with " << c.decimals;
}

// Negative decimals count as none, so 7.6 with -1 gives "8". The value 999999999999999872 is the
// nearest double below 1e18, where neighbours lie 128 apart, so its digits must come out exactly
// and not rounded up to 1e18.
INSTANTIATE_TEST_SUITE_P(NumberText, FormatNumberTest,
                         ::testing::Values(
                             // Grouping and decimal point follow the locale.
                             FormatCase{&Comma(), 2, 1234567.891, "1,234,567.89"},
                             FormatCase{&Dot(), 2, 1234567.891, "1.234.567,89"},
                             FormatCase{&Comma(), 0, 999, "999"}, FormatCase{&Comma(), 0, 1000, "1,000"},
                             FormatCase{&Comma(), 0, -1234567890123.0, "-1,234,567,890,123"},
                             // Rounding carries into the integer part.
                             FormatCase{&Comma(), 2, 0.995, "1.00"}, FormatCase{&Comma(), 2, -0.995, "-1.00"},
                             FormatCase{&Comma(), 2, 99.999, "100.00"},
                             FormatCase{&Comma(), 2, 999.999, "1,000.00"},
                             // The dropped digit is the one the double holds: 1.005 is 1.00499...
                             FormatCase{&Comma(), 2, 1.005, "1.00"}, FormatCase{&Comma(), 2, 1.006, "1.01"},
                             // Zero shows without a sign, however it came about.
                             FormatCase{&Comma(), 2, -0.001, "0.00"}, FormatCase{&Comma(), 2, -0.0, "0.00"},
                             FormatCase{&Comma(), 0, -0.4, "0"}, FormatCase{&Dot(), 1, -0.04, "0,0"},
                             FormatCase{&Comma(), 2, -0.005, "-0.01"}, FormatCase{&Comma(), 2, 0.0, "0.00"},
                             // No decimals: half rounds away from zero.
                             FormatCase{&Comma(), 0, 2.5, "3"}, FormatCase{&Comma(), 0, -2.5, "-3"},
                             FormatCase{&Comma(), 0, 2.4, "2"}, FormatCase{&Comma(), -1, 7.6, "8"},
                             // Fractions are zero-padded to the decimals.
                             FormatCase{&Comma(), 4, 3.05, "3.0500"}, FormatCase{&Dot(), 3, 0.007, "0,007"},
                             // Beyond the 64-bit range the digits are still right and grouped.
                             FormatCase{&Comma(), 0, 1e20, "100,000,000,000,000,000,000"},
                             FormatCase{&Comma(), 0, 999999999999999872.0, "999,999,999,999,999,872"},
                             FormatCase{&Comma(), 1, 1e18, "1,000,000,000,000,000,000.0"},
                             FormatCase{&Comma(), 2, std::numeric_limits<double>::quiet_NaN(), "nan"},
                             FormatCase{&Comma(), 2, -std::numeric_limits<double>::infinity(), "-inf"}));

TEST(NumberText, FormatNumberFollowsIrregularAndMissingGrouping)
{
    // Read from the right: 789 is the group of three, then the size two repeats for 56, 34 and 12.
    EXPECT_EQ(FormatNumber(MakeLocale(',', '.', "\3\2"), 0, 123456789), "12,34,56,789");
    // CHAR_MAX ends the grouping after the first group.
    EXPECT_EQ(FormatNumber(MakeLocale(' ', '.', std::string{'\3', CHAR_MAX}), 0, 123456789), "123456 789");
    // The classic locale has no grouping. 0.25 is exact in binary, so this is a true tie, and it
    // goes away from zero to .3.
    EXPECT_EQ(FormatNumber(std::locale::classic(), 1, 1234567.25), "1234567.3");
}

// Two decimals are kept and the rest is dropped, not rounded: 12345 is 12.345K and shows 12.34K,
// and 999999 stays 999.99K instead of becoming 1.00M. Below 1000 only the integer part remains,
// and -0.7 loses its sign with it.
TEST(NumberText, AbbreviateNumberCutsToThreeDigitsWithASuffix)
{
    const struct
    {
        double value;
        const char* expected;
    } cases[] = {
        {999, "999"},
        {1000, "1.00K"},
        {12345, "12.34K"},
        {999999, "999.99K"},
        {1234567, "1.23M"},
        {-1234.5, "-1.23K"},
        {0.7, "0"},
        {-0.7, "0"},
        {2.5e9, "2.50B"},
        {1e12, "1.00T"},
        {123456789012345678.0, "123.45Q"},
        {1234567890123456789.0, "1.23"}, // 19 digits: past the last suffix
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbbreviateNumber(c.value), c.expected) << c.value;
}

// Group separators are skipped, and leading spaces and trailing text are ignored. Text without a
// number gives 0, which a caller cannot tell from a real zero.
TEST(NumberText, ParseNumberReadsGroupedNumbersOfTheLocale)
{
    EXPECT_DOUBLE_EQ(ParseNumber("1.234,5", Dot()), 1234.5);
    EXPECT_DOUBLE_EQ(ParseNumber("1,234,567.89", Comma()), 1234567.89);
    EXPECT_DOUBLE_EQ(ParseNumber("  -12.5 IDR", Comma()), -12.5);
    // Round trip: the text in between is "-9.876.543,21", so both functions must agree on the
    // locale's separators.
    EXPECT_DOUBLE_EQ(ParseNumber(FormatNumber(Dot(), 2, -9876543.21), Dot()), -9876543.21);
    EXPECT_EQ(ParseNumber("abc", Comma()), 0.0);
    EXPECT_EQ(ParseNumber("", Dot()), 0.0);
}

TEST(NumberText, ParseIntReadsTheLeadingInt)
{
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_EQ(ParseInt("  -7 lots"), -7);
    // Unlike ParseNumber this knows no grouping, so reading stops at the comma.
    EXPECT_EQ(ParseInt("1,500"), 1);
    EXPECT_EQ(ParseInt("lots"), 0);
    EXPECT_EQ(ParseInt(""), 0);
    EXPECT_EQ(ParseInt("99999999999"), 0); // does not fit an int
}

// Red sits in the lowest byte, then green, then blue: "#FF8000" is 255 + 128 * 256 = 33023. The
// short form doubles each digit, so the 8 in "#F80" becomes 0x88, which is 136.
TEST(NumberText, ParseHexColourGivesTheLongForm)
{
    EXPECT_EQ(ParseHexColour("#FF8000"), 255 + 128 * 256);
    EXPECT_EQ(ParseHexColour("#F80"), 255 + 136 * 256);
    EXPECT_EQ(ParseHexColour("#0000ff"), 255 * 65536);
    EXPECT_EQ(ParseHexColour("x123456"), 0x12 + 0x34 * 256 + 0x56 * 65536); // the first character is dropped
    EXPECT_EQ(ParseHexColour("#"), 0);
    EXPECT_EQ(ParseHexColour(""), 0);
    EXPECT_EQ(ParseHexColour("#zzzzzz"), 0);
}

// Tabs are kept and also stop the trimming, so spaces go only from the outer ends.
TEST(NumberText, TrimSpacesRemovesOnlySpaces)
{
    EXPECT_EQ(TrimSpaces("  ab\t "), "ab\t");
    EXPECT_EQ(TrimSpaces("\tab"), "\tab");
    EXPECT_EQ(TrimSpaces("a b"), "a b");
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimSpaces(""), "");
}

// The text is changed in place and the number of replacements returned. The search resumes behind
// the inserted text; otherwise replacing "a" with "aa" would keep finding its own output and never
// end.
TEST(NumberText, ReplaceAllContinuesAfterEachReplacement)
{
    std::string text = "aaa";
    EXPECT_EQ(ReplaceAll(text, "a", "aa"), 3);
    EXPECT_EQ(text, "aaaaaa");

    text = "1.234.567";
    EXPECT_EQ(ReplaceAll(text, ".", ""), 2);
    EXPECT_EQ(text, "1234567");

    // Matches do not overlap: "aba" is taken at the start, and only "b" is left to search.
    text = "abab";
    EXPECT_EQ(ReplaceAll(text, "aba", "x"), 1);
    EXPECT_EQ(text, "xb");

    // An empty search text would match at every position, so it counts as no match and leaves the
    // text alone.
    EXPECT_EQ(ReplaceAll(text, "", "x"), 0);
    EXPECT_EQ(text, "xb");
    std::string empty;
    EXPECT_EQ(ReplaceAll(empty, "a", "b"), 0);
}
