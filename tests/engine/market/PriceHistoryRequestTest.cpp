// A stock's daily prices: how a reply's lines become rows, and the request
// as the simulated broker receives and answers it.
#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "engine/TIKOProClass.h"
#include "engine/TableSchemas.h"
#include "engine/market/MarketData.h"
#include "engine/market/PriceHistoryRequest.h"
#include "engine/stream/StreamColour.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/RequestPolling.h"
#include "transport/OwnedRequest.h"

namespace price_history_test
{
namespace C = PriceHistoryRequest;

// A plain copy of one row, so that the checks can run after the table's lock is released.
struct Day
{
    std::string date;
    float prev, open, high, low, close, change, percent;
    double volume;
    int frequency;
    double value;
    int openColour, highColour, lowColour, closeColour;
};

std::vector<Day> Days(const DataTable& table)
{
    std::vector<Day> days;
    // Held over the whole loop, so that the row count and the rows belong to the same state of the
    // table.
    DataTable::ScopedLock lock(table);
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        const DataRow& row = *table.GetRow(i);
        // Zeroed first, as the getters fill the fields through references.
        Day day{};
        row.GetString(C::Date, day.date);
        row.GetFloat(C::Prev, day.prev);
        row.GetFloat(C::Open, day.open);
        row.GetFloat(C::High, day.high);
        row.GetFloat(C::Low, day.low);
        row.GetFloat(C::Close, day.close);
        row.GetFloat(C::Change, day.change);
        row.GetFloat(C::ChangePercent, day.percent);
        row.GetDouble(C::Volume, day.volume);
        row.GetInt(C::Frequency, day.frequency);
        row.GetDouble(C::Value, day.value);
        day.openColour = row.GetTextColour(C::Open);
        day.highColour = row.GetTextColour(C::High);
        day.lowColour = row.GetTextColour(C::Low);
        day.closeColour = row.GetTextColour(C::Close);
        // Checked here for each row that a test reads: the change and its percentage take the
        // colour of the close instead of one of their own.
        EXPECT_EQ(row.GetTextColour(C::Change), day.closeColour);
        EXPECT_EQ(row.GetTextColour(C::ChangePercent), day.closeColour);
        days.push_back(day);
    }
    return days;
}

class PriceHistoryReadTest : public ::testing::Test
{
protected:
    // The columns must be declared before a reply is read into the table. The engine's own table
    // is not needed, as the reader fills the one it is given.
    PriceHistoryReadTest() { TableSchemas::DeclarePriceHistory(m_Table); }

    int Read(const std::string& reply) { return C::ReadReply(reply, m_Table); }

    DataTable m_Table;
};

TEST_F(PriceHistoryReadTest, ADayAgainstItsPreviousClose)
{
    // The order of the elements is date, open, high, low, previous close, close, frequency, volume
    // and value. The previous close is fifth, between the low and the close, which is easy to mix
    // up.
    ASSERT_EQ(Read(R"(["05 Mar 2026",1000,1050,990,1010,1020,321,123456789,125925925900.5])"), 1);
    const std::vector<Day> days = Days(m_Table);
    ASSERT_EQ(days.size(), 1u);
    const Day& day = days[0];
    EXPECT_EQ(day.date, "2026-03-05");
    EXPECT_EQ(day.prev, 1010.0f);
    EXPECT_EQ(day.open, 1000.0f);
    EXPECT_EQ(day.high, 1050.0f);
    EXPECT_EQ(day.low, 990.0f);
    EXPECT_EQ(day.close, 1020.0f);
    // 1020 - 1010 = 10, and 10 / 1010 * 100 is about 0.990099. The percentage is compared with a
    // tolerance because it is rounded to a float.
    EXPECT_EQ(day.change, 10.0f);
    EXPECT_NEAR(day.percent, 0.990099f, 1e-5);
    // The volume needs a double: a float holds whole numbers exactly only up to 16777216.
    EXPECT_EQ(day.volume, 123456789.0);
    EXPECT_EQ(day.frequency, 321);
    EXPECT_EQ(day.value, 125925925900.5);
    // Each price is coloured against the previous close of 1010: the open of 1000 and the low of
    // 990 are below it, the high of 1050 and the close of 1020 above.
    EXPECT_EQ(day.openColour, StreamColour::Red);
    EXPECT_EQ(day.highColour, StreamColour::Green);
    EXPECT_EQ(day.lowColour, StreamColour::Red);
    EXPECT_EQ(day.closeColour, StreamColour::Green);
}

TEST_F(PriceHistoryReadTest, WithoutAPreviousCloseThereIsNoChange)
{
    ASSERT_EQ(Read(R"(["06 Mar 2026",100,120,0,0,110,5,1000,110000])"), 1);
    const std::vector<Day> days = Days(m_Table);
    ASSERT_EQ(days.size(), 1u);
    // The previous close is 0 here, so a plain subtraction would show a change of 110 and the
    // percentage would divide by zero. Both are set to 0 instead.
    EXPECT_EQ(days[0].change, 0.0f);
    EXPECT_EQ(days[0].percent, 0.0f);
    // The colours are still taken against that 0: 100 and 110 are above it, and the low of 0
    // equals it and turns yellow. The change thus shows 0 in the green of the close.
    EXPECT_EQ(days[0].openColour, StreamColour::Green);
    EXPECT_EQ(days[0].lowColour, StreamColour::Yellow);
    EXPECT_EQ(days[0].closeColour, StreamColour::Green);
}

TEST_F(PriceHistoryReadTest, WhichLinesMakeRows)
{
    // A line that is valid JSON but unfit is skipped and the result stays 1. A line that is not
    // JSON ends the reading with -1, and the rows made before it stay.
    struct Case
    {
        const char* name;
        std::string reply;
        int result;
        std::vector<std::string> dates;
    };
    const std::string good = R"(["05 Mar 2026",1,1,1,1,1,1,1,1])";
    // A row needs an English month, a day that exists, and nine elements with numbers after the
    // date. The prices must be whole numbers. What follows the ninth element is ignored, whatever
    // its type.
    const Case cases[] = {
        {"empty reply", "", 1, {}},
        {"a date twice keeps the first",
         good + "\n" + R"(["05 Mar 2026",9,9,9,9,9,9,9,9])",
         1,
         {"2026-03-05"}},
        {"empty date", R"(["",1,1,1,1,1,1,1,1])", 1, {}},
        {"month not in English", R"(["05 Mei 2026",1,1,1,1,1,1,1,1])", 1, {}},
        {"a day the month lacks", R"(["30 Feb 2026",1,1,1,1,1,1,1,1])", 1, {}},
        {"a one-digit day", R"(["5 Mar 2026",1,1,1,1,1,1,1,1])", 1, {"2026-03-05"}},
        {"eight elements", R"(["05 Mar 2026",1,1,1,1,1,1,1])", 1, {}},
        {"a text among the figures", R"(["05 Mar 2026",1,"1",1,1,1,1,1,1])", 1, {}},
        {"a fraction among the prices", R"(["05 Mar 2026",1.5,1,1,1,1,1,1,1])", 1, {}},
        {"not an array", R"({"date":"05 Mar 2026"})", 1, {}},
        {"elements past the ninth", R"(["05 Mar 2026",1,1,1,1,1,1,1,1,"x"])", 1, {"2026-03-05"}},
        {"CR LF line ends",
         good + "\r\n" + R"(["06 Mar 2026",1,1,1,1,1,1,1,1])" + "\r\n",
         1,
         {"2026-03-05", "2026-03-06"}},
        {"a line that is not JSON ends the reading",
         good + "\n<html>\n" + R"(["06 Mar 2026",1,1,1,1,1,1,1,1])",
         -1,
         {"2026-03-05"}},
    };
    for (const Case& c : cases)
    {
        // A date already in the table is skipped, so a row left by the case before would hide the
        // one this case should add.
        m_Table.Clear();
        EXPECT_EQ(Read(c.reply), c.result) << c.name;
        std::vector<std::string> dates;
        for (const Day& day : Days(m_Table))
            dates.push_back(day.date);
        EXPECT_EQ(dates, c.dates) << c.name;
    }
}

TEST_F(PriceHistoryReadTest, TheUsersLocaleChangesNothing)
{
    // The global locale writes a decimal comma, under which a reader that follows it would stop at
    // the point in 1.5. It may also have other month names, which must not affect "Mar".
    const std::locale before = std::locale::global(CommaLocale());
    EXPECT_EQ(C::ReadDate("05 Mar 2026"), "2026-03-05");
    // 2028 is a leap year, so 29 February is a real day here, unlike the 30 February refused
    // above.
    ASSERT_EQ(Read(R"(["29 Feb 2028",1000,1050,990,1010,1020,321,123456789,1.5])"), 1);
    // Put back before the results are compared, so that the checks and later tests run under the
    // usual locale.
    std::locale::global(before);
    const std::vector<Day> days = Days(m_Table);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].date, "2028-02-29");
    EXPECT_EQ(days[0].volume, 123456789.0);
}

TEST(PriceHistoryBodyTest, EveryValueIsEncoded)
{
    EXPECT_EQ(C::Body("BBCA", "RG", "20260101", "20260131"),
              "request=priceHistory&stockCode=BBCA&boardCode=RG&startDate=20260101&endDate=20260131");
    // An ampersand and an equals sign in the stock code become %26 and %3D, so a value cannot
    // start a field of its own. Empty values keep their keys.
    EXPECT_EQ(C::Body("A&B=C", "", "", ""),
              "request=priceHistory&stockCode=A%26B%3DC&boardCode=&startDate=&endDate=");
}

/// The engine pointed at the simulator, not logged in: the request carries no session.
class PriceHistorySimTest : public LoginSimFixture
{
protected:
    std::vector<SimRequest> Received() const
    {
        std::vector<SimRequest> found;
        for (const SimRequest& request : m_Sim.Received())
            if (request.name == "priceHistory")
                found.push_back(request);
        return found;
    }
};

TEST_F(PriceHistorySimTest, TheEngineLoadsTheAskedRangeWithoutCookies)
{
    // Two weeks hold ten weekdays, whatever the date.
    const wxDateTime end = wxDateTime::Today();
    // Both ends count, so going back 13 days makes 14, two full weeks.
    const wxDateTime start = end - wxDateSpan::Days(13);
    ASSERT_EQ(m_Engine.LoadPriceHistory("BBCA", "RG", start.Format("%Y%m%d").ToStdString(),
                                        end.Format("%Y%m%d").ToStdString()),
              1);
    const std::vector<Day> days = Days(m_Engine.GetMarket().GetPriceHistoryTable());
    EXPECT_EQ(days.size(), 10u);
    for (const Day& day : days)
    {
        // ISO dates have a fixed width with the year first, so comparing them as text is comparing
        // them in time.
        EXPECT_GE(day.date, start.FormatISODate().ToStdString());
        EXPECT_LE(day.date, end.FormatISODate().ToStdString());
        EXPECT_GT(day.close, 0.0f);
        EXPECT_LE(day.low, day.high);
    }
    const std::vector<SimRequest> received = Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/tk2/tickoraData");
    // The body on the wire must be exactly what Body makes, so the encoding checked apart above
    // also holds for the engine's call.
    EXPECT_EQ(received[0].body, C::Body("BBCA", "RG", start.Format("%Y%m%d").ToStdString(),
                                        end.Format("%Y%m%d").ToStdString()));
    EXPECT_FALSE(received[0].HasHeader("Cookie"));

    // An unknown stock has no days.
    EXPECT_EQ(m_Engine.LoadPriceHistory("ZZZZ", "RG", "20260101", "20260131"), 1);
    // The ten days of BBCA are gone: each load empties the table first, so a stock without days
    // does not show those of the one before.
    EXPECT_EQ(m_Engine.GetMarket().GetPriceHistoryTable().GetRowCount(), 0);
}

TEST_F(PriceHistorySimTest, AFailedTransferOrAnotherStatusLeavesNoDays)
{
    const std::string port = std::to_string(m_Sim.HttpsPort());
    // A load that succeeds comes first. Only with rows in the table do the empty counts below show
    // that a failed load clears them.
    ASSERT_EQ(m_Engine.LoadPriceHistory("BBCA", "RG", "20000101", "29991231"), 1);
    // The simulator answers a path it does not serve with 404 and a body.
    m_Engine.SetServerSettings("127.0.0.1", "9016", port, "/tk2/elsewhere", "/tk2/oltOrder",
                               "/tk2/orderStatus", "", "");
    // The transfer completes, but a 404 is no price list, so its body is not read.
    EXPECT_EQ(m_Engine.LoadPriceHistory("BBCA", "RG", "20000101", "29991231"), -1);
    EXPECT_EQ(m_Engine.GetMarket().GetPriceHistoryTable().GetRowCount(), 0);
    m_Engine.SetServerSettings("127.0.0.1", "9016", "1", "/tk2/tickoraData", "/tk2/oltOrder",
                               "/tk2/orderStatus", "", "");
    // The secure port is now 1, where no answer is expected, so this call covers a transfer that
    // fails before there is a status.
    EXPECT_EQ(m_Engine.LoadPriceHistory("BBCA", "RG", "20260101", "20261231"), -1);
    EXPECT_EQ(m_Engine.GetMarket().GetPriceHistoryTable().GetRowCount(), 0);
}

TEST_F(PriceHistorySimTest, AWindowsWorkerReadsIntoItsOwnTable)
{
    OwnedRequest<pricehistorythread> worker;
    // The address, stock and range must be set before the worker runs.
    C::Prepare(*worker, m_Engine.GetServers(), "BBCA", "RG", "20000101", "29991231");
    RunToDone(*worker);
    // The code is the HTTP status and the result is that of reading the lines. They are separate,
    // as a 200 may still carry a body that cannot be read.
    EXPECT_EQ(worker->m_Code, 200);
    EXPECT_EQ(worker->m_Result, 1);
    EXPECT_GT(worker->m_Days.size(), 200u);
    // The worker keeps its days to itself, so a window that asks for one stock does not change
    // what the engine's table shows.
    EXPECT_EQ(m_Engine.GetMarket().GetPriceHistoryTable().GetRowCount(), 0);
}
} // namespace price_history_test
