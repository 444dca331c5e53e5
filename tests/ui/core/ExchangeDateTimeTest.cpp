// The exchange's day whatever the computer's zone: a file named "today" at
// 23:30 in New York carries Jakarta's next day.
#include <chrono>
#include <ctime>

#include <gtest/gtest.h>

#include "platform/ExchangeClock.h"
#include "tests/support/ScopedEnv.h"
#include "ui/core/ExchangeDateTime.h"

namespace
{
struct ZoneReadAgain
{
    ~ZoneReadAgain() { tzset(); }
};

TEST(ExchangeDateTimeTest, TheExchangesCalendarAndHoursWhateverTheComputersZone)
{
    using namespace std::chrono;
    const ZoneReadAgain readAgain;
    // Twenty-three hours behind Jakarta: its date is another all day but one hour.
    const ScopedEnv zone("TZ", "XYZ+16");
    tzset();

    // 25 Dec 2026, 17:30 UTC is 26 Dec, 00:30 in Jakarta.
    const sys_seconds instant = sys_days{year{2026} / December / 25} + hours(17) + minutes(30);
    const wxDateTime jakarta = WallClockDateTime(ExchangeWallClock(instant));
    EXPECT_EQ(jakarta.Format("%Y-%m-%d %H:%M:%S"), "2026-12-26 00:30:00");

    const auto exchangeDay = []
    {
        const year_month_day day(floor<days>(system_clock::now() + hours(7)));
        return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(static_cast<unsigned>(day.day())),
                          static_cast<wxDateTime::Month>(static_cast<unsigned>(day.month()) - 1),
                          static_cast<int>(day.year()));
    };
    const wxDateTime before = exchangeDay();
    const wxDateTime today = ExchangeToday();
    const wxDateTime after = exchangeDay();
    EXPECT_TRUE(today == before || today == after) << today.FormatISOCombined().utf8_string();
    EXPECT_EQ(today.GetHour(), 0);
}
} // namespace
