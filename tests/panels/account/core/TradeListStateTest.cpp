// The trade panels' logic without a window: the saved state and the
// account it restores, the export's names, the trade list's copy of the
// engine's table and the history's shares, lots and values.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/TradeHistoryRequests.h"
#include "engine/accountdata/TradeListReply.h"
#include "engine/accounts/Accounts.h"
#include "panels/account/core/TradeHistoryRows.h"
#include "panels/account/core/TradeListState.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tables/KeyedRowCopy.h"
#include "trading/OrderListState.h"

namespace trade_list_state_test
{
TEST(TradeListStateTest, TheStateComesBackAndAnAccountTheUserLacksRestoresAsTheCurrentOne)
{
    Accounts accounts;
    ASSERT_EQ(accounts.ReadAccountList(R"(["0011D0001","R","0011D0001 - BUDI","a@example.com"])"
                                       "\n"
                                       R"(["0011S0002","S","0011S0002 - BUDI","a@example.com"])"),
              1);
    // The second account is made current, so falling back to it cannot be confused with falling
    // back to the first in the list.
    accounts.SetCurrentAccount("0011S0002");

    const std::string saved = OrderListState::FormatParam("0011D0001", "0,1,80;");
    const OrderListState::Param back = OrderListState::ParseParam(saved);
    // Account and grid settings must come out of the saved text just as they went in, including
    // the commas and the semicolon.
    EXPECT_EQ(back.account, "0011D0001");
    EXPECT_EQ(back.gridSettings, "0,1,80;");

    struct Case
    {
        std::string saved;
        std::string restored;
    };
    // The first two are the user's own accounts and come back unchanged. An unknown account, one
    // that differs only in case and an empty one all give the current account. The "[x]" added
    // below supplies a settings part, so the last case parses "[x]" and gets an empty account.
    for (const Case& c : std::vector<Case>{{"0011D0001", "0011D0001"},
                                           {"0011S0002", "0011S0002"},
                                           {"9999X0000", "0011S0002"},
                                           {"0011d0001", "0011S0002"},
                                           {"", "0011S0002"}})
        EXPECT_EQ(accounts.RestoredAccount(OrderListState::ParseParam(c.saved + "[x]").account), c.restored)
            << c.saved;
}

TEST(TradeListStateTest, TheExportsOfFiveMarch2025AndThePickersAccount)
{
    // Month and day are padded to two digits, so 3 and 5 become "03" and "05".
    EXPECT_EQ(TradeListState::ExportFileName(2025, 3, 5), "TradeList_2025_03_05.xlsx");
    EXPECT_EQ(OrderListState::ExportSheetName(2025, 3, 5), "2025_03_05");
    EXPECT_STREQ(TradeListState::HistoryExportFileName, "TradeHistory.xlsx");
    EXPECT_EQ(TradeListState::AccountOfPicker("0011D0001 - BUDI SANTOSO"), "0011D0001");
    EXPECT_EQ(TradeListState::AccountOfPicker("0011D0001"), "0011D0001");
    // A leading space leaves nothing in front of it, so the result is empty; the text is not
    // trimmed first.
    EXPECT_EQ(TradeListState::AccountOfPicker(" 0011D0001"), "");
}

TEST(TradeListStateTest, TheCopyFindsTheAccountsOwnTableAndRefillsWithoutDuplicates)
{
    AccountData data;
    EXPECT_EQ(TradeListState::FindTradeTable(data, "0011D0001"), nullptr) << "no reply read yet";
    // One JSON line per trade. The last field decides the side: 0 puts the amount in the buy
    // column and 1 in the sell column, as the sums at the end show.
    ASSERT_TRUE(TradeListReply::ProcessTradeList(data, "0011D0001",
                                                 R"({"data":["610001","09:00:02","UNVR",4010,5,0]})"
                                                 "\n"
                                                 R"({"data":["610002","09:04:17","TLKM",3130,3,1]})"));
    // This account's id starts with the wanted one, so a lookup by prefix could return the wrong
    // table.
    ASSERT_TRUE(TradeListReply::ProcessTradeList(data, "0011D0001X",
                                                 R"({"data":["710001","10:00:00","BBCA",9000,1,0]})"));
    EXPECT_EQ(TradeListState::FindTradeTable(data, "0011d0001"), nullptr) << "the key is case-sensitive";
    const TopicTablePtr table = TradeListState::FindTradeTable(data, "0011D0001");
    // Fatal, since the pointer is used on the next line.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Key, "0011D0001");

    DataTable shown;
    TableSchemas::DeclareTradeList(shown);
    // The second pass refills a table that already holds both trades. Rows are matched by trade
    // number, so the count must stay at 2.
    for (int reload = 0; reload < 2; ++reload)
        KeyedRowCopy::Refill(shown, TradeListState::CopyTrades(table));
    // Taken after the refills and kept to the end of the test, so it covers the count as well as
    // the rows that FindRow returns.
    DataTable::ScopedLock lock(shown);
    ASSERT_EQ(shown.GetRowCount(), 2) << "two reloads give the same rows";
    double buy = 0;
    double sell = 0;
    shown.FindRow("610001")->GetDouble(6, buy);
    shown.FindRow("610002")->GetDouble(7, sell);
    // Price times lots times 100 shares a lot: 4010 * 5 * 100 = 2005000 bought, and 3130 * 3 * 100
    // = 939000 sold.
    EXPECT_DOUBLE_EQ(buy, 4010.0 * 5 * 100);
    EXPECT_DOUBLE_EQ(sell, 3130.0 * 3 * 100);
}

TEST(TradeListStateTest, ACopySkipsRowsWithoutATradeNumberAndKeepsAKeysFirstPlaceWithItsLastValues)
{
    DataTable shown;
    TableSchemas::DeclareTradeList(shown);
    // Three rows of eight cells, of which only column 0, the trade number, and column 2, the
    // stock, are set. The keys come in the order B, A, B, so the repeat is not next to its first
    // row.
    std::vector<KeyedRowCopy::Cells> rows(3, KeyedRowCopy::Cells(8));
    rows[0][0] = CellValue(std::string("B"));
    rows[0][2] = CellValue(std::string("TLKM"));
    rows[1][0] = CellValue(std::string("A"));
    rows[2][0] = CellValue(std::string("B"));
    rows[2][2] = CellValue(std::string("BBRI"));
    KeyedRowCopy::Refill(shown, rows);
    {
        DataTable::ScopedLock lock(shown);
        ASSERT_EQ(shown.GetRowCount(), 2);
        std::string stock;
        // Row 0 is still B, because B came first, but its stock is that of the third row.
        shown.GetRow(0)->GetString(2, stock);
        EXPECT_EQ(stock, "BBRI");
    }

    DataTable source;
    TableSchemas::DeclareTradeList(source);
    {
        // The lock's block ends before CopyOut reads the same table.
        DataTable::ScopedLock lock(source);
        for (const char* number : {"", "7001"})
        {
            DataRow* row = source.BeginRow();
            // The first of the two rows has an empty trade number; the copy has to leave it out
            // and keep "7001".
            row->SetString(0, number);
            row->SetString(2, "ASII");
            source.CommitRow();
        }
    }
    const std::vector<KeyedRowCopy::Cells> copied = KeyedRowCopy::CopyOut(source);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0][0].ToString(), "7001");
}

TEST(TradeListStateTest, TheHistoryShowsLotsAndValuesAndARowWithAnUnreadableDateKeepsTheRest)
{
    DataTable reply;
    TableSchemas::DeclareTradeHistory(reply);
    // The fourth field is the side and the next two are price and shares. The second line's date
    // cannot be read, and that must cost only the date and not the row.
    TradeHistoryRequests::ReadHistoryLines(R"(["2025-03-04 09:01:02","T1","BBRI","0",1234,1500,2777])"
                                           "\n"
                                           R"(["not a date","T2","TLKM","1",3130,250,120])",
                                           reply);
    DataTable shown;
    TradeHistoryRows::DeclareShown(shown);
    TradeHistoryRows::Fill(shown, reply);

    DataTable::ScopedLock lock(shown);
    ASSERT_EQ(shown.GetRowCount(), 2);
    const DataRow* bought = shown.FindRow("T1");
    ASSERT_NE(bought, nullptr);
    int lots = 0;
    double value = 0;
    bought->GetInt(TradeHistoryRows::VolumeLots, lots);
    bought->GetDouble(TradeHistoryRows::Value, value);
    // 1500 shares at 100 a lot.
    EXPECT_EQ(lots, 15);
    // Price times shares, 1234 * 1500 = 1851000; the reply's last field, 2777, plays no part in
    // it.
    EXPECT_DOUBLE_EQ(value, 1851000.0);
    wxDateTime when;
    bought->GetDateTime(TradeHistoryRows::TransactionDate, when);
    // Fatal, because formatting an invalid wxDateTime is an error in wxWidgets.
    ASSERT_TRUE(when.IsValid());
    EXPECT_EQ(when.Format("%Y-%m-%d %H:%M:%S"), "2025-03-04 09:01:02");

    const DataRow* sold = shown.FindRow("T2");
    ASSERT_NE(sold, nullptr);
    // Reset first, or T1's valid date could survive a getter that leaves its argument alone and
    // hide a missing date.
    when = wxDateTime();
    sold->GetDateTime(TradeHistoryRows::TransactionDate, when);
    EXPECT_FALSE(when.IsValid());
    std::string stock;
    std::string side;
    int shares = 0;
    sold->GetString(TradeHistoryRows::Stock, stock);
    sold->GetString(TradeHistoryRows::BuySell, side);
    sold->GetInt(TradeHistoryRows::Volume, shares);
    sold->GetInt(TradeHistoryRows::VolumeLots, lots);
    sold->GetDouble(TradeHistoryRows::Value, value);
    EXPECT_EQ(stock, "TLKM");
    EXPECT_EQ(side, "S");
    EXPECT_EQ(shares, 250);
    // Only whole lots count: 250 shares make 2, and the odd 50 are dropped. The value still covers
    // all of them, 3130 * 250 = 782500.
    EXPECT_EQ(lots, 2);
    EXPECT_DOUBLE_EQ(value, 782500.0);
}
} // namespace trade_list_state_test
