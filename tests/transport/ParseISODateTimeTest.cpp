// Every expectation reads the result in local time, so the same cases hold
// on a machine set to UTC and on one set to exchange time (CTest runs this
// suite under both zones as well as the machine's own).
#include <gtest/gtest.h>

#include "transport/ParseISODateTime.h"

namespace
{
std::string LocalText(const wxDateTime& dt)
{
    if (!dt.IsValid())
        return "invalid";
    return dt.Format("%Y-%m-%d %H:%M:%S").ToStdString() + "." + std::to_string(dt.GetMillisecond());
}
} // namespace

TEST(ParseISODateTime, EachFormReadsAsItsWallClockTime)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        // An offset: the exchange's wall-clock time (UTC+7) whatever the machine's zone.
        {"2024-01-31T09:15:00+07:00", "2024-01-31 09:15:00.0"},
        {"2024-01-31T02:15:00+00:00", "2024-01-31 09:15:00.0"},
        {"2024-01-31T11:45:00+09:30", "2024-01-31 09:15:00.0"},
        {"2024-01-31T20:00:00+07:00", "2024-01-31 20:00:00.0"},
        {"2024-01-31T23:30:00+00:00", "2024-02-01 06:30:00.0"},
        // "Z": the digits as local time, plus the fraction.
        {"2024-01-31T09:15:00.250Z", "2024-01-31 09:15:00.250"},
        {"2024-01-31T09:15:00Z", "2024-01-31 09:15:00.0"},
        {"2024-01-31T09:15:00.5Z", "2024-01-31 09:15:00.500"},
        {"2024-01-31T09:15:00.1234567Z", "2024-01-31 09:15:00.123"},
        // Plain ISO: local time.
        {"2024-01-31T09:15:00", "2024-01-31 09:15:00.0"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(LocalText(ParseISODateTime(text)), expected) << text;
}

TEST(ParseISODateTime, WithoutTTheFreeFormParseDecides)
{
    for (const std::string text : {"2024-01-31 09:15", "31 Jan 2024 09:15:00", "no date at all"})
    {
        wxDateTime expected;
        wxString::const_iterator end;
        if (!expected.ParseDateTime(text, &end))
            expected = wxDefaultDateTime;
        EXPECT_EQ(LocalText(ParseISODateTime(text)), LocalText(expected)) << text;
    }
    EXPECT_EQ(LocalText(ParseISODateTime("2024-01-31 09:15")), "2024-01-31 09:15:00.0");
}

TEST(ParseISODateTime, MalformedTextsAreInvalid)
{
    for (const std::string text :
         {"", "Z", "2024-13-31T09:15:00Z", "2024-01-31T09:15:00+7", "2024-01-31T09:15:00+07",
          "2024-01-31T09:15:00+07:0", "2024-01-31T09:15:00+", "2024-01-31T09:15+07:00",
          "2024-01-31T09:15:00+0700", "2024-01-31T09:15:00+07:x0", "T+", "2024-01-31T09:15:00-05:00",
          "2024-01-31T09:15:00 junk"})
        EXPECT_FALSE(ParseISODateTime(text).IsValid()) << text;
}
