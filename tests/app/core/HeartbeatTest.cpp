// The heartbeat's counts, clock and exchange notices, tick by tick.
#include <array>
#include <chrono>
#include <ctime>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/ExchangeNoticeView.h"
#include "app/core/HeartbeatCounters.h"
#include "app/core/PinCommands.h"
#include "app/core/ServerClock.h"
#include "tests/support/ScopedEnv.h"

namespace heartbeat_test
{
// For each kind of turn, the numbers of the ticks it came on, counted from 1 in the order they
// happened.
struct Turned
{
    std::vector<int> idleLogout;
    std::vector<int> sessionCheck;
    std::vector<int> serverTime;
};

/// Ticks 1..`ticks`, noting the ticks each turn came on; `onTick` may act
/// on the counters before the tick (tick number given).
template <typename OnTick>
Turned TickTimes(HeartbeatCounters& counters, int ticks, bool logoutAfterIdle, OnTick onTick)
{
    Turned turned;
    for (int tick = 1; tick <= ticks; ++tick)
    {
        // Runs before the tick is counted, so a change made here already affects the turns of the
        // same tick.
        onTick(tick);
        const HeartbeatCounters::Turns turns = counters.Tick(logoutAfterIdle);
        if (turns.idleLogout)
            turned.idleLogout.push_back(tick);
        if (turns.sessionCheck)
            turned.sessionCheck.push_back(tick);
        if (turns.serverTime)
            turned.serverTime.push_back(tick);
    }
    return turned;
}

TEST(HeartbeatCountersTest, ServerTimeOnTheSecondTickThenEveryThirtyFirst)
{
    HeartbeatCounters counters;
    counters.SetSessionCheckEnabled(true);
    // The first request comes on tick 2 and each next one 31 ticks later: 33, 64, 95. The one
    // after would be 126, beyond the 100 ticks run here.
    const Turned turned = TickTimes(counters, 100, false, [](int) {});
    EXPECT_EQ(turned.serverTime, (std::vector<int>{2, 33, 64, 95}));
}

TEST(HeartbeatCountersTest, SessionCheckOnTheEleventhTickAndNotWhileOneIsOut)
{
    HeartbeatCounters counters;
    counters.SetSessionCheckEnabled(true);
    EXPECT_EQ(TickTimes(counters, 30, false, [](int) {}).sessionCheck, (std::vector<int>{11, 22}));

    // A check out from tick 11 to 15: the count goes on meanwhile, so the
    // tick after the reply checks at once once the count is over ten.
    HeartbeatCounters slow;
    slow.SetSessionCheckEnabled(true);
    std::vector<int> checks;
    for (int tick = 1; tick <= 40; ++tick)
    {
        // Enabled ahead of the tick, so tick 37 itself can check. Had the reply come sooner, the
        // next check would have been due on 22 + 11 = 33; by 37 the count has long passed ten, so
        // no further wait follows.
        if (tick == 37)
            slow.SetSessionCheckEnabled(true);
        if (slow.Tick(false).sessionCheck)
        {
            checks.push_back(tick);
            if (tick == 22)
                slow.SetSessionCheckEnabled(false); // out until tick 37
        }
    }
    EXPECT_EQ(checks, (std::vector<int>{11, 22, 37}));

    HeartbeatCounters disabled;
    EXPECT_TRUE(TickTimes(disabled, 50, false, [](int) {}).sessionCheck.empty()) << "not enabled yet";
    // Makes a check due on the very next tick, even though checks were never enabled on this
    // object.
    disabled.CheckSessionNext();
    EXPECT_TRUE(disabled.Tick(false).sessionCheck) << "after the quit prompt's No";
}

TEST(HeartbeatCountersTest, IdleLogoutOnTheThreeHundredFirstQuietTickOnlyWithTheSetting)
{
    HeartbeatCounters counters;
    // The 301st quiet tick asks for the logout and the count starts again, so the second comes on
    // 602. A third would need tick 903.
    EXPECT_EQ(TickTimes(counters, 700, true, [](int) {}).idleLogout, (std::vector<int>{301, 602}));

    // The activity clears the count just before tick 200, which makes tick 200 the first quiet
    // one. The 301st is then 200 + 300 = 500, and the next would be 801, past the end of the run.
    HeartbeatCounters active;
    EXPECT_EQ(TickTimes(active, 700, true,
                        [&active](int tick)
                        {
                            if (tick == 200)
                                active.OnActivity();
                        })
                  .idleLogout,
              (std::vector<int>{500}))
        << "activity before tick 200 restarts the count";

    // Without the setting no logout is asked for, but the idle ticks are still counted and nothing
    // resets them, so all 2000 remain.
    HeartbeatCounters off;
    EXPECT_TRUE(TickTimes(off, 2000, false, [](int) {}).idleLogout.empty());
    EXPECT_EQ(off.GetIdleTicks(), 2000);
}

TEST(ServerClockTest, TheReplySetsTheClockWhichThenAdvancesASecondPerTick)
{
    ServerClock clock(ServerClock::Seconds{});
    // The reply's fraction ".123" is cut off, so the clock starts on the whole second.
    ASSERT_TRUE(clock.SetFromReply("2024-03-05 09:15:02.123"));
    EXPECT_EQ(clock.Format(), "05 Mar 2024 09:15:02");
    clock.Advance();
    EXPECT_EQ(clock.Format(), "05 Mar 2024 09:15:03");
    for (int tick = 0; tick < 58; ++tick)
        clock.Advance();
    // One step led to 09:15:03 and 58 more give 09:16:01. The argument replaces the single space
    // between date and time.
    EXPECT_EQ(clock.Format("  "), "05 Mar 2024  09:16:01");

    ASSERT_TRUE(clock.SetFromReply("2023-12-31 23:59:59"));
    clock.Advance();
    EXPECT_EQ(clock.Format(), "01 Jan 2024 00:00:00");
}

TEST(ServerClockTest, ARepliesThatIsNoTimeLeavesTheClock)
{
    ServerClock clock(ServerClock::Seconds{});
    ASSERT_TRUE(clock.SetFromReply("2024-11-20 14:00:00"));
    // Some of these begin like a proper time: 30 February and hour 25 have the right shape but do
    // not exist, and one has an "x" after a complete time. The clock is read after each reply, so
    // one that was half taken over would be noticed.
    for (const char* reply : {"", ".123", "Invalid Session", "2024-02-30 10:00:00", "2024-03-05 25:00:00",
                              "2024-03-05 09:15:02x", "2024-03-05", "<html>2024-03-05 09:15:02</html>"})
    {
        EXPECT_FALSE(clock.SetFromReply(reply)) << reply;
        EXPECT_EQ(clock.Format(), "20 Nov 2024 14:00:00") << reply;
    }
}

TEST(ServerClockTest, WithoutTheServersTimeItReadsTheComputersClockInTheExchangesZone)
{
    // A computer twelve hours from Jakarta, which keeps UTC+7 all year.
    struct ZoneReadAgain
    {
        ~ZoneReadAgain() { tzset(); }
    } readAgain;
    // Objects are destroyed in reverse order, so this one puts the old TZ back first and readAgain
    // calls tzset afterwards. Swapped, tzset would read the test's zone once more and leave it to
    // later tests.
    const ScopedEnv zone("TZ", "XYZ+05");
    // In a POSIX zone string "+05" means five hours behind UTC. A clock that used the computer's
    // local time would thus be twelve hours off, far outside the bounds checked below.
    tzset();
    using std::chrono::floor;
    using std::chrono::seconds;
    using std::chrono::system_clock;
    const auto exchangeNow = []
    {
        return floor<seconds>(system_clock::now()) + std::chrono::hours(7);
    };

    // The time is taken before and after the clock is made, and the clock has to lie between the
    // two. A plain comparison would fail whenever a second turned over in between.
    auto before = exchangeNow();
    const ServerClock started;
    EXPECT_GE(started.Get(), before);
    EXPECT_LE(started.Get(), exchangeNow());
    EXPECT_FALSE(started.IsFromServer());

    ServerClock clock(ServerClock::Seconds{});
    ASSERT_TRUE(clock.SetFromReply("2024-03-05 09:15:02"));
    before = exchangeNow();
    clock.SetFromComputerClock();
    EXPECT_GE(clock.Get(), before);
    EXPECT_LE(clock.Get(), exchangeNow());
    EXPECT_FALSE(clock.IsFromServer());

    // The exchange's day begins at 17:00 UTC.
    const auto lateInUtc = std::chrono::sys_days(std::chrono::year(2024) / 12 / 31) + std::chrono::hours(20) +
                           std::chrono::minutes(30) + std::chrono::milliseconds(900);
    // 20:30:00.900 UTC on 31 December plus seven hours is 03:30:00.900 on 1 January. The day,
    // month and year all change, and the fraction is dropped.
    const ServerClock newYear(ServerClock::ExchangeWallClock(lateInUtc));
    EXPECT_EQ(newYear.Format(), "01 Jan 2025 03:30:00");
    EXPECT_EQ(newYear.FormatTimeOfDay(), "03:30:00");
}

// Builds a record of 176 bytes with the kind in byte 40 and the text from byte 41. The rest is
// zero, so a shorter text is ended by a zero; at most 135 bytes are copied, since 41 + 135 reaches
// the end of the record.
std::array<std::uint8_t, 176> Notice(char kind, const std::string& text)
{
    std::array<std::uint8_t, 176> record{};
    record[40] = static_cast<std::uint8_t>(kind);
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 135), record.begin() + 41);
    return record;
}

TEST(ExchangeNoticeViewTest, KindsEToLHaveTheirTitlesAndOthersShowNothing)
{
    const std::pair<char, const char*> titles[] = {
        {'e', "Trading Suspension"}, {'f', "Trading Activation"},    {'g', "Board Suspension"},
        {'h', "Board Activation"},   {'i', "Instrument Suspension"}, {'j', "Instrument Activation"},
        {'k', "Market Suspension"},  {'l', "Market Activation"},
    };
    for (const auto& [kind, title] : titles)
    {
        const auto view = ReadExchangeNotice(Notice(kind, "BBCA.RG"));
        ASSERT_TRUE(view) << kind;
        EXPECT_EQ(view->title, title);
        EXPECT_EQ(view->text, "BBCA.RG");
    }
    // 'd' and 'm' are the direct neighbours of the range, and the capitals show that the case of
    // the letter matters.
    for (char kind : {'\0', 'a', 'd', 'm', 'E', 'G'})
        EXPECT_FALSE(ReadExchangeNotice(Notice(kind, "text"))) << static_cast<int>(kind);
}

TEST(ExchangeNoticeViewTest, TheTextEndsAtTheFirstZeroOrTheRecordAndIsReadAsWindows1252)
{
    // Put together in pieces because a hex escape takes in all hex digits that follow it: "\x96"
    // directly before "2" would be read as one escape. The expected text is split into two
    // literals for the same reason.
    std::string cafe = "Caf";
    cafe += '\xE9';
    cafe += " \x80 1\x96";
    cafe += '2';
    cafe += '\x81';
    EXPECT_EQ(ReadExchangeNotice(Notice('g', cafe))->text, "Caf\xC3\xA9 \xE2\x82\xAC 1\xE2\x80\x93"
                                                           "2\xC2\x81");

    auto record = Notice('g', "first");
    // "first" fills bytes 41 to 45 and byte 46 is zero, so this letter in byte 47 must not show.
    record[47] = 'x'; // after the zero
    EXPECT_EQ(ReadExchangeNotice(record)->text, "first");

    // 135 letters fill bytes 41 to 175, so no zero is left to end the text.
    const std::string full(135, 'A');
    EXPECT_EQ(ReadExchangeNotice(Notice('k', full))->text, full) << "no zero: up to the record's end";
}

TEST(PinCommandsTest, TheTableListsEachCodeOnceAndOnlyTheOrderCommandsNeedTheAgreement)
{
    int previous = 0;
    std::vector<int> agreement;
    for (const PinCommand& command : PinCommands())
    {
        // Codes that strictly rise from above zero cannot repeat, so one pass proves the order and
        // that no code occurs twice.
        EXPECT_GT(command.code, previous);
        previous = command.code;
        if (command.needsAgreement)
            agreement.push_back(command.code);
        // Compares addresses, not contents: the lookup has to give back the row of the table
        // itself, so PinCommands must hand out the same table on each call.
        EXPECT_EQ(FindPinCommand(command.code), &command);
    }
    EXPECT_EQ(agreement, (std::vector<int>{2, 5, 6}));
    for (int missing : {0, 7, 10, 17, 24, 26, 37, -1})
        EXPECT_EQ(FindPinCommand(missing), nullptr) << missing;
    ASSERT_NE(FindPinCommand(23), nullptr);
    EXPECT_FALSE(FindPinCommand(23)->needsPage);
}
} // namespace heartbeat_test
