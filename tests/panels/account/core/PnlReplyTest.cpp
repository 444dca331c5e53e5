// The profit-and-loss replies, headless: the rows each page's reply gives,
// their numbers, dates and colours, and where a reply stops.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "panels/account/core/PnlReply.h"
#include "tables/DataTable.h"

namespace pnl_reply_test
{
using PnlReply::Page;

/// A complete Out element; `from` (a member and its value as JSON) becomes `to` when given.
std::string OutRow(const std::string& stock, double profit, const std::string& from = "",
                   const std::string& to = "")
{
    // std::to_string writes six decimals, so -1500.5 goes in as -1500.500000, which is still a
    // JSON number. The net profit is fixed at -12.5 and the gain at 0, whatever profit is passed.
    std::string row =
        R"({"ClientNo":"0011D0001","SharesCode":")" + stock +
        R"(","TransDate":"2025-03-05T00:00:00","TransDesc":"Sell","VoucherSts":7,"BuySell":"S",)"
        R"("SharesVolume":500,"Price":9800,"Value":4900000,"AvgBuyPrice":9150,"ProfitLoss":)" +
        std::to_string(profit) +
        R"(,"NetValue":4885300,"NetAvgBuyPrice":9163.7,"NetProfitLoss":-12.5,"GainPercent":0})";
    if (!from.empty())
    {
        // The search is on the raw JSON, so `from` must match it to the character, and only its
        // first occurrence is replaced.
        const std::size_t at = row.find(from);
        // A text that is not found would leave the row complete and the case testing nothing, so
        // it is reported. The test below is still needed, because replace() throws when given npos
        // and EXPECT_NE does not stop the function.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            row.replace(at, from.size(), to);
    }
    return row;
}

// `buySell` is a whole member with its trailing comma, such as "BuySell":"B", or an empty string
// to leave the member out.
std::string JournalRow(const std::string& description, const std::string& buySell)
{
    return R"({"ClientNo":"0011D0001","SharesCode":"TLKM","TransDate":"2025-02-03","TransDesc":")" +
           description + "\"," + buySell +
           R"("SharesVolume":1000,"Price":3100,"Commission":4650,"SalesTax":0,"Value":3100000,)"
           R"("TotalVolume":21000,"TotalValue":65100000,"AvgBuyPrice":3385.71,"ProfitLoss":0,)"
           R"("NetValue":3104650,"NetTotalValue":65200000,"NetAvgBuyPrice":3390.8,"NetProfitLoss":0,)"
           R"("GainPercent":-1.25})";
}

// Makes one document of the reply, ended by a newline. Rows and `success` go in as raw JSON, so a
// case can pass "3" or "null" as an element, and several results can be joined into a reply of
// several lines.
std::string Line(const std::vector<std::string>& rows, const char* success = "true")
{
    std::string line = std::string(R"({"IsSuccess":)") + success + R"(,"Result":[)";
    for (std::size_t i = 0; i < rows.size(); ++i)
        line += (i > 0 ? "," : "") + rows[i];
    return line + "]}\n";
}

// GoogleTest builds a new fixture for each test, so each starts with two declared, empty tables.
// The helpers take a Page, pick its table and hold that table's lock while they read.
class PnlReplyTest : public ::testing::Test
{
protected:
    PnlReplyTest()
    {
        PnlReply::DeclareTable(Page::Out, m_Out);
        PnlReply::DeclareTable(Page::InOut, m_Journal);
    }

    DataTable& Table(Page page) { return page == Page::Out ? m_Out : m_Journal; }

    // The type asked for selects the getter, and any type not named here goes to GetInt. The
    // branches need `if constexpr`, since a getter for another type would not accept `value`. The
    // row pointer is not checked, so tests assert the row count before reading cells.
    template <class T>
    T Cell(Page page, int row, int column)
    {
        DataTable& table = Table(page);
        // Held until the value has been copied out, because the row pointer belongs to the table.
        DataTable::ScopedLock lock(table);
        T value{};
        if constexpr (std::is_same_v<T, std::string>)
            table.GetRow(row)->GetString(column, value);
        else if constexpr (std::is_same_v<T, double>)
            table.GetRow(row)->GetDouble(column, value);
        else if constexpr (std::is_same_v<T, std::int64_t>)
            table.GetRow(row)->GetInt64(column, value);
        else
            table.GetRow(row)->GetInt(column, value);
        return value;
    }
    int Colour(Page page, int row, int column)
    {
        DataTable::ScopedLock lock(Table(page));
        return Table(page).GetRow(row)->GetTextColour(column);
    }
    int Rows(Page page)
    {
        DataTable::ScopedLock lock(Table(page));
        return Table(page).GetRowCount();
    }

    DataTable m_Out;
    DataTable m_Journal;
};

TEST_F(PnlReplyTest, TablesHaveTheirColumnsKeyedByTheRowNumber)
{
    // ASSERTs, since the lines below dereference columns up to number 20.
    ASSERT_EQ(m_Out.GetColumnCount(), 16);
    ASSERT_EQ(m_Journal.GetColumnCount(), 21);
    EXPECT_EQ(m_Out.GetKeyColumn(), 0);
    EXPECT_EQ(m_Out.GetSchema().GetColumn(0)->type, ColumnType::Int64);
    EXPECT_EQ(m_Out.GetSchema().GetColumn(2)->type, ColumnType::Date);
    EXPECT_EQ(m_Out.GetSchema().GetColumn(4)->type, ColumnType::Int);
    // The total volume stands before the value here, while the reply sends them the other way
    // round. Cells must therefore be filled by member name and not by position.
    EXPECT_EQ(m_Journal.GetSchema().GetColumn(11)->key, "TVOLUME");
    EXPECT_EQ(m_Journal.GetSchema().GetColumn(12)->key, "VALUE");
    EXPECT_EQ(m_Journal.GetSchema().GetColumn(20)->label, "GAINPCT");
    EXPECT_EQ(m_Journal.GetSchema().GetColumn(20)->width, 40);
}

TEST_F(PnlReplyTest, OutRowsAreNumberedInReplyOrderAndColouredBySign)
{
    // An empty optional means the reply was read to its end with nothing to report. The two
    // profits, -1500.5 and 0, give a negative and a zero row to colour.
    EXPECT_EQ(PnlReply::Read(Page::Out, Line({OutRow("BBCA", -1500.5), OutRow("TLKM", 0)}), m_Out),
              std::nullopt);
    ASSERT_EQ(Rows(Page::Out), 2);
    // Row numbers count from 0 and are the table's key.
    EXPECT_EQ(Cell<std::int64_t>(Page::Out, 0, PnlReply::OutId), 0);
    EXPECT_EQ(Cell<std::int64_t>(Page::Out, 1, PnlReply::OutId), 1);
    EXPECT_EQ(Cell<std::string>(Page::Out, 0, PnlReply::OutStock), "BBCA");
    EXPECT_EQ(Cell<std::string>(Page::Out, 1, PnlReply::OutStock), "TLKM");
    EXPECT_EQ(Cell<double>(Page::Out, 0, PnlReply::OutProfit), -1500.5);
    EXPECT_EQ(Colour(Page::Out, 0, PnlReply::OutProfit), PnlReply::Red);
    EXPECT_EQ(Colour(Page::Out, 1, PnlReply::OutProfit), PnlReply::Yellow);
    // The net profit is coloured by its own value, -12.5, and not by the gross profit beside it.
    EXPECT_EQ(Colour(Page::Out, 0, PnlReply::OutNetProfit), PnlReply::Red);
    EXPECT_EQ(Colour(Page::Out, 0, PnlReply::OutGainPercent), PnlReply::Yellow);
    // The voucher's status goes into the column no grid shows.
    EXPECT_EQ(Cell<int>(Page::Out, 0, PnlReply::OutStatus), 7);
    EXPECT_EQ(Cell<std::string>(Page::Out, 0, PnlReply::OutBuySell), "S");
    // The two averages differ, 9150 and 9163.7, so a mix-up of the plain and the net column would
    // show.
    EXPECT_EQ(Cell<double>(Page::Out, 0, PnlReply::OutAverage), 9150);
    EXPECT_EQ(Cell<double>(Page::Out, 0, PnlReply::OutNetAverage), 9163.7);

    // The date alone: a day, at midnight.
    DataTable::ScopedLock lock(m_Out);
    wxDateTime date;
    // Cell has no branch for dates, so the row is read directly under the lock taken above.
    m_Out.GetRow(0)->GetDateTime(PnlReply::OutTransDate, date);
    ASSERT_TRUE(date.IsValid());
    EXPECT_EQ(date.FormatISOCombined(' '), "2025-03-05 00:00:00");
}

TEST_F(PnlReplyTest, JournalRowsReadEachMemberIntoItsColumn)
{
    // The opening balance has no BuySell member and is still accepted with an empty side. A "Buy"
    // row without it is skipped, as a case further down shows.
    const std::string reply =
        Line({JournalRow("Beg. Balance", ""), JournalRow("Buy", R"("BuySell":"B",)"),
              JournalRow("Sell", R"("BuySell":"S",)"), JournalRow("sell", R"("BuySell":"S",)")});
    EXPECT_EQ(PnlReply::Read(Page::InOut, reply, m_Journal), std::nullopt);
    ASSERT_EQ(Rows(Page::InOut), 4);
    EXPECT_EQ(Cell<std::string>(Page::InOut, 0, PnlReply::JournalBuySell), "");
    EXPECT_EQ(Cell<std::string>(Page::InOut, 1, PnlReply::JournalBuySell), "B");
    struct Case
    {
        int row;
        int colour;
    };
    // The colour follows the exact description and not the side: "Buy" is red and "Sell" is green.
    // "Beg. Balance" and the lower-case "sell" stay yellow, although the latter has side "S".
    for (const Case c : {Case{0, PnlReply::Yellow}, Case{1, PnlReply::Red}, Case{2, PnlReply::Green},
                         Case{3, PnlReply::Yellow}})
        EXPECT_EQ(Colour(Page::InOut, c.row, PnlReply::JournalDescription), c.colour) << c.row;
    // "Value" and "TotalVolume" come in the other order than their columns.
    EXPECT_EQ(Cell<double>(Page::InOut, 1, PnlReply::JournalValue), 3100000);
    // The amounts in the sample row differ from each other, so a value put into a neighbouring
    // column fails its check.
    EXPECT_EQ(Cell<double>(Page::InOut, 1, PnlReply::JournalTotalVolume), 21000);
    EXPECT_EQ(Cell<double>(Page::InOut, 1, PnlReply::JournalTotalValue), 65100000);
    EXPECT_EQ(Cell<double>(Page::InOut, 1, PnlReply::JournalNetTotalValue), 65200000);
    EXPECT_EQ(Cell<double>(Page::InOut, 1, PnlReply::JournalCommission), 4650);
    // Journal rows carry no voucher status, and the column then reads 0.
    EXPECT_EQ(Cell<int>(Page::InOut, 1, PnlReply::JournalStatus), 0);
    EXPECT_EQ(Colour(Page::InOut, 1, PnlReply::JournalGainPercent), PnlReply::Red);
    EXPECT_EQ(Colour(Page::InOut, 1, PnlReply::JournalProfit), PnlReply::Yellow);
}

TEST_F(PnlReplyTest, WhereAReplyStopsOrSkips)
{
    // `rows` counts what the table holds after the read, and `message` is the text returned. A
    // reply can give both, when an early line is good and a later one does not parse.
    struct Case
    {
        const char* what;
        Page page;
        std::string reply;
        int rows;
        std::optional<std::string> message;
    };
    // A document that parses but is refused or has the wrong shape is passed over without a
    // message. Text that is not JSON ends the reading with one, and the rows before it stay. The
    // number in the message does not count lines: "<html>" on the second line and an error text on
    // the first both give 3, while a blank second line gives 1. In the case of wrong types, nine
    // elements leave one row; 4294967296 is two to the power 32 and does not fit a 32-bit int.
    const std::vector<Case> cases{
        {"an empty reply", Page::Out, "", 0, std::nullopt},
        {"a refusal", Page::Out, Line({OutRow("BBCA", 1)}, "false"), 0, std::nullopt},
        {"no IsSuccess", Page::Out, R"({"Result":[)" + OutRow("BBCA", 1) + "]}\n", 0, std::nullopt},
        {"IsSuccess not a boolean", Page::Out, R"({"IsSuccess":1,"Result":[)" + OutRow("BBCA", 1) + "]}\n", 0,
         std::nullopt},
        {"Result not an array", Page::Out, R"({"IsSuccess":true,"Result":{}})", 0, std::nullopt},
        {"a line that is no object", Page::Out, "[1,2]\n" + Line({OutRow("BBCA", 1)}), 1, std::nullopt},
        {"an empty code or client", Page::Out,
         Line({OutRow("", 1), OutRow("BBCA", 1, R"("ClientNo":"0011D0001")", R"("ClientNo":"")"),
               OutRow("ASII", 1)}),
         1, std::nullopt},
        {"members of another type", Page::Out,
         Line({OutRow("BBCA", 1, R"("VoucherSts":7)", R"("VoucherSts":"7")"),
               OutRow("BBCA", 1, R"("Price":9800)", R"("Price":"9800")"),
               OutRow("BBCA", 1, R"("VoucherSts":7)", R"("VoucherSts":7.5)"),
               OutRow("BBCA", 1, R"("VoucherSts":7)", R"("VoucherSts":4294967296)"),
               OutRow("BBCA", 1, R"("SharesCode":"BBCA")", R"("SharesCode":5)"),
               OutRow("BBCA", 1, R"("NetValue":4885300,)", ""), "3", "null", OutRow("TLKM", 1)}),
         1, std::nullopt},
        {"a journal buy without its side", Page::InOut,
         Line({JournalRow("Buy", ""), JournalRow("Sell", R"("BuySell":"S",)")}), 1, std::nullopt},
        {"a bad second line keeps the first", Page::Out,
         Line({OutRow("BBCA", 1)}) + "<html>\n" + Line({OutRow("TLKM", 1)}), 1, "ProcessPnL: 3"},
        {"an empty line between documents", Page::InOut,
         Line({JournalRow("Sell", R"("BuySell":"S",)")}) + "\n" +
             Line({JournalRow("Sell", R"("BuySell":"S",)")}),
         1, "ProcessPnLStockJournal: 1"},
        {"a transfer's error text", Page::InOut, "Couldn't connect to server", 0,
         "ProcessPnLStockJournal: 3"},
    };
    for (const Case& c : cases)
    {
        // Adds the name of the case to any failure, since the checks below do not print it.
        SCOPED_TRACE(c.what);
        DataTable& table = Table(c.page);
        // Cases for the same page share one table, so it is emptied first and the count is that of
        // this reply alone.
        table.Clear();
        EXPECT_EQ(PnlReply::Read(c.page, c.reply, table), c.message);
        EXPECT_EQ(Rows(c.page), c.rows);
    }
}

TEST_F(PnlReplyTest, ADateTheParserCannotReadLeavesNone)
{
    // "soon" replaces the date inside its quotes, so the member is still a string. That keeps the
    // row; only the date cell is left without a value.
    ASSERT_EQ(
        PnlReply::Read(Page::Out, Line({OutRow("BBCA", 1, R"("2025-03-05T00:00:00")", R"("soon")")}), m_Out),
        std::nullopt);
    DataTable::ScopedLock lock(m_Out);
    // Starts as a valid date, so the check below passes only if reading the cell overwrites it
    // with an invalid one.
    wxDateTime date = wxDateTime::Now();
    m_Out.GetRow(0)->GetDateTime(PnlReply::OutTransDate, date);
    EXPECT_FALSE(date.IsValid());
}
} // namespace pnl_reply_test
