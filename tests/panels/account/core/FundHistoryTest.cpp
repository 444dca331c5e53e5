// The "Fund Activity" lists, headless: the bodies sent, the replies read,
// the table they fill and the years offered.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/account/core/FundHistory.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace fund_history_test
{
/// The movements as "YYYY-MM-DD|description|amount", "invalid" for no date.
std::vector<std::string> Lines(const std::vector<FundActivity>& activity)
{
    // Each movement becomes one string, so a whole list can be compared in a single EXPECT_EQ and
    // a failure prints readable rows.
    std::vector<std::string> lines;
    for (const FundActivity& item : activity)
    {
        // Format needs a valid date, so validity is tested first. A date that did not read becomes
        // the word "invalid", which keeps its row visible in the comparison.
        const std::string date =
            item.date.IsValid() ? item.date.Format("%Y-%m-%d").ToStdString() : std::string("invalid");
        // The cast drops any fraction, so 250.0 is shown as 250. A difference behind the decimal
        // point would not be noticed here.
        lines.push_back(date + "|" + item.description + "|" +
                        std::to_string(static_cast<long long>(item.amount)));
    }
    return lines;
}

TEST(FundHistoryTest, BodiesNameTheCustomerTheYearAndTheBrokersType)
{
    // The bodies are compared as text, so member order and the absence of spaces count too. The
    // account "0011D0001" is expected as the JSON number 11: the digits before the letter, without
    // their leading zeros.
    EXPECT_EQ(FundHistoryBody("0011D0001", "2026", FundKind::Deposit),
              R"({"customerNo":11,"transactionDateFrom":"2026-01-01","transactionDateTo":"2026-12-31",)"
              R"("transactionType":"Deposit"})");
    EXPECT_EQ(FundHistoryBody("0022M0003", "2025", FundKind::Withdrawal),
              R"({"customerNo":22,"transactionDateFrom":"2025-01-01","transactionDateTo":"2025-12-31",)"
              R"("transactionType":"Withdrawal"})");
    // An empty account still gives a customerNo, the number 0. The type sent for a dividend is
    // spelt "Dividen", while the page title below is "Dividend", so the two texts must stay
    // separate.
    EXPECT_EQ(FundHistoryBody("", "2025", FundKind::Dividend),
              R"({"customerNo":0,"transactionDateFrom":"2025-01-01","transactionDateTo":"2025-12-31",)"
              R"("transactionType":"Dividen"})");
    // STREQ compares the characters. EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(FundPageTitle(FundKind::Dividend), "Dividend");
    EXPECT_STREQ(FundPageTitle(FundKind::Withdrawal), "Withdrawal");
}

// The cases separate three outcomes: a row that is dropped, a row kept with a default in one cell,
// and a reply that gives no rows at all.
TEST(FundHistoryTest, RepliesGiveRowsOnlyWhenTheMessageIsOk)
{
    struct Case
    {
        const char* name;
        std::string reply;
        // What Lines() must make of the rows read; an empty list means the reply gives none.
        std::vector<std::string> lines;
    };
    // A row needs both TransDate and TransDesc to be present. A missing or non-numeric Amount only
    // becomes 0, and a date such as "04/03/2025" keeps its row with an invalid date. The message
    // must be exactly "OK"; "ok" gives nothing.
    const Case cases[] = {
        {"with and without a time",
         R"({"message":"OK","result":[{"TransDate":"2025-03-04T10:00:00","TransDesc":"Top up","Amount":5000000},)"
         R"({"TransDate":"2025-03-04","TransDesc":"Top up 2","Amount":250.0}]})",
         {"2025-03-04|Top up|5000000", "2025-03-04|Top up 2|250"}},
        {"no description or date",
         R"({"message":"OK","result":[{"TransDate":"2025-01-02","Amount":1},)"
         R"({"TransDesc":"x","Amount":2},{"TransDate":"2025-01-03","TransDesc":"kept"}]})",
         {"2025-01-03|kept|0"}},
        {"Amount no number",
         R"({"message":"OK","result":[{"TransDate":"2025-01-02","TransDesc":"d","Amount":"9"}]})",
         {"2025-01-02|d|0"}},
        {"a date that does not read",
         R"({"message":"OK","result":[{"TransDate":"04/03/2025","TransDesc":"d"}]})",
         {"invalid|d|0"}},
        {"NOTOK with rows",
         R"({"message":"NOTOK","result":[{"TransDate":"2025-01-02","TransDesc":"d"}]})",
         {}},
        {"ok in lower case", R"({"message":"ok","result":[{"TransDate":"2025-01-02","TransDesc":"d"}]})", {}},
        {"no message", R"({"result":[{"TransDate":"2025-01-02","TransDesc":"d"}]})", {}},
        {"result no array", R"({"message":"OK","result":{}})", {}},
        {"not JSON", "<html>502</html>", {}},
        {"an array", R"([{"message":"OK"}])", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
    {
        // Starts as false, so a true can only have been set by the call.
        bool read = false;
        EXPECT_EQ(Lines(ReadFundHistory(c.reply, &read)), c.lines) << c.name;
        // Only a JSON object is a reply of the service at all.
        EXPECT_EQ(read, c.reply[0] == '{') << c.name;
    }
}

TEST(FundHistoryTest, TheTableNumbersTheRowsAndReplacesThemOnEachFill)
{
    DataTable table;
    DeclareFundHistoryTable(table);
    EXPECT_EQ(table.GetSchema().GetColumn(FundColumn::Date)->label, "TransDate");
    // Three rows go in first so that the next, shorter fill would leave two behind if it only
    // overwrote from the top.
    FillFundHistoryTable(table,
                         ReadFundHistory(R"({"message":"OK","result":[)"
                                         R"({"TransDate":"2025-05-01","TransDesc":"a","Amount":1},)"
                                         R"({"TransDate":"2025-05-02","TransDesc":"b","Amount":2},)"
                                         R"({"TransDate":"2025-05-03","TransDesc":"c","Amount":3}]})"));
    ASSERT_EQ(table.GetRowCount(), 3);
    FillFundHistoryTable(
        table, ReadFundHistory(R"({"message":"OK","result":[)"
                               R"({"TransDate":"2026-01-09T08:00:00","TransDesc":"z","Amount":-7}]})"));
    // An ASSERT, because the lines below use row 0 and must not run without it.
    ASSERT_EQ(table.GetRowCount(), 1);
    const DataRow* row = table.GetRow(0);
    int id = 0;
    std::string description;
    double amount = 0;
    wxDateTime date;
    row->GetInt(FundColumn::Id, id);
    row->GetString(FundColumn::Description, description);
    row->GetDouble(FundColumn::Amount, amount);
    row->GetDateTime(FundColumn::Date, date);
    // Numbering starts again at 1 with each fill; had it gone on from the first three rows, this
    // would be 4.
    EXPECT_EQ(id, 1);
    EXPECT_EQ(description, "z");
    EXPECT_EQ(amount, -7);
    EXPECT_EQ(date.Format("%Y-%m-%d").ToStdString(), "2026-01-09");
    // A refused reply reads as an empty list, and filling with that empties the table instead of
    // keeping the rows of the last good reply.
    FillFundHistoryTable(table, ReadFundHistory(R"({"message":"NOTOK","result":[]})"));
    EXPECT_EQ(table.GetRowCount(), 0);
}

TEST(FundHistoryTest, PickersOfferTheYearsFrom2025ToThisYear)
{
    // Only the year of the given day matters: 15 March 2026 already offers the whole of 2026. The
    // years come in ascending order.
    EXPECT_EQ(FundYears(wxDateTime(15, wxDateTime::Mar, 2026)), (std::vector<std::string>{"2025", "2026"}));
    EXPECT_EQ(FundYears(wxDateTime(31, wxDateTime::Dec, 2025)), (std::vector<std::string>{"2025"}));
    // A clock set before the first year gives an empty list, so a picker has to cope with having
    // nothing to offer.
    EXPECT_TRUE(FundYears(wxDateTime(1, wxDateTime::Jul, 2024)).empty());
}
} // namespace fund_history_test
