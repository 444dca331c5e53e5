// What the fund service's account replies make of the panel's five tables:
// the declared columns, holdings without units, the computed gains and their
// colours, first rows per key, the exact bank-account statuses, whole-number
// amounts, the order texts and status colours, failures and parse errors
// never passed off as an empty account, and the order grids' date sort.
#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "products/funds/core/FundAccountData.h"
#include "products/funds/core/FundOrderRowView.h"
#include "tables/DataTable.h"

namespace fund_account_data_test
{
using Outcome = ProductReply::Outcome;
namespace F = FundAccountData;

// Feeds reply texts straight to the readers, without a server or a display. GoogleTest builds a
// new fixture for each test, so every test starts with empty tables.
class FundAccountDataTest : public ::testing::Test
{
protected:
    FundAccountDataTest()
    {
        // Month names come from the C library's time locale.
        std::setlocale(LC_TIME, "C");
        // The columns are declared before any reply is read, since the helpers below find their
        // cells by column key.
        F::DeclarePortfolioTable(m_Holdings);
        F::DeclareOrderTable(m_Orders);
        F::DeclareBankSaldoTable(m_Banks);
        F::DeclareRedeemAccountTable(m_Accounts);
    }

    // Takes the table's lock for the read, as the other helpers do, so a test can call them one
    // after another without holding a lock itself.
    static int Rows(const DataTable& table)
    {
        DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }
    /// The cell of `key` in row `position`, read by `read`; `missing` without the row.
    template <typename Value, typename Read>
    static Value Cell(const DataTable& table, int position, Value missing, Read read)
    {
        // `missing` is also the variable that `read` writes into. Without the row it comes back as
        // it was passed, so a caller can tell an absent row from a cell's value.
        DataTable::ScopedLock lock(table);
        if (const DataRow* row = table.GetRow(position))
            read(*row, missing);
        return missing;
    }
    // An absent row gives "(none)", because an empty text is itself an expected value in several
    // tests.
    static std::string Text(const DataTable& table, int position, const char* key)
    {
        return Cell(table, position, std::string("(none)"),
                    [key](const DataRow& row, std::string& out) { row.GetStringByKey(key, out); });
    }
    static double Number(const DataTable& table, int position, const char* key)
    {
        return Cell(table, position, -99.0,
                    [key](const DataRow& row, double& out) { row.GetDoubleByKey(key, out); });
    }
    static int Int(const DataTable& table, int position, const char* key)
    {
        return Cell(table, position, -99, [key](const DataRow& row, int& out) { row.GetIntByKey(key, out); });
    }
    // False means either a false cell or no such row, so a test that expects false has to check
    // the row count first.
    static bool Flag(const DataTable& table, int position, const char* key)
    {
        DataTable::ScopedLock lock(table);
        const DataRow* row = table.GetRow(position);
        return row != nullptr && row->GetCell(table.GetSchema().GetIndex(key)).ToBool();
    }
    // The colour belongs to a single cell, not to the row, so it is looked up by the column's
    // index.
    static int Colour(const DataTable& table, int position, const char* key)
    {
        DataTable::ScopedLock lock(table);
        const DataRow* row = table.GetRow(position);
        return row != nullptr ? row->GetTextColour(table.GetSchema().GetIndex(key)) : -99;
    }

    DataTable m_Holdings;
    // Both ReadOrderList and ReadHistory fill this table, since their orders share one set of
    // columns.
    DataTable m_Orders;
    DataTable m_Banks;
    DataTable m_Accounts;
};

TEST_F(FundAccountDataTest, TheTablesHaveTheirColumnsInOrderKeyedByTheFirst)
{
    // The keys are listed in column order because that position matters: the checks further down
    // address columns by number, for example 8 for marketPriceDate and 17 for Beli.
    const struct
    {
        DataTable* table;
        std::vector<std::string> keys;
    } tables[] = {
        {&m_Holdings,
         {"fundId",         "fundSInvestCode", "fundName",        "fundType", "imId",    "imName",
          "avgPrice",       "marketPrice",     "marketPriceDate", "free",     "custody", "profitLoss",
          "runningNominal", "runningUnit",     "unrealized",      "gain",     "gainpct", "Beli",
          "Jual",           "marketvalue",     "averagevalue",    "buy",      "bid",     "sell",
          "offer"}},
        {&m_Orders,
         {"trxId", "userId", "trxTime", "fundName", "imName", "trxType", "trxEstNav", "trxUnit",
          "grossAmount", "currNAV", "status", "fundType", "trxDate"}},
        {&m_Banks,
         {"AccountNo", "UnderName", "BankName", "DefaultAccount", "AccountStatus", "AccountType", "cashT0",
          "custId"}},
        {&m_Accounts, {"accountNo", "accountName", "bankName", "defaultAccount", "status"}},
    };
    for (const auto& [table, keys] : tables)
    {
        // Asserted before the loop, so that every index the loop uses exists in the table.
        ASSERT_EQ(table->GetColumnCount(), static_cast<int>(keys.size()));
        EXPECT_EQ(table->GetKeyColumn(), 0);
        for (std::size_t c = 0; c < keys.size(); ++c)
            EXPECT_EQ(table->GetSchema().GetColumn(static_cast<int>(c))->key, keys[c]);
    }
    const ColumnSchema& holdings = m_Holdings.GetSchema();
    EXPECT_EQ(holdings.GetType(0), ColumnType::Int);
    EXPECT_EQ(holdings.GetType(8), ColumnType::DateTime);
    EXPECT_EQ(holdings.GetType(17), ColumnType::Bool);
    EXPECT_EQ(holdings.GetColumn(17)->width, 30);
    EXPECT_TRUE(holdings.GetColumn(17)->showZero);
    EXPECT_EQ(holdings.GetColumn(16)->width, 40);
    EXPECT_FALSE(holdings.GetColumn(16)->showZero);
    // Holdings use the key itself as the label, whereas the bank table has labels of its own.
    EXPECT_EQ(holdings.GetLabel(2), "fundName");
    const ColumnSchema& banks = m_Banks.GetSchema();
    // Two columns are labelled "Name", UnderName at 1 and custId at 7, so a column of this table
    // can be told apart only by its key or index.
    const struct
    {
        const char* label;
        int width;
    } bankColumns[] = {{"Acc No", 80}, {"Name", 80}, {"Bank Name", 80}, {"Default", 30},
                       {"Status", 30}, {"Type", 30}, {"Balance", 30},   {"Name", 80}};
    for (int c = 0; c < 8; ++c)
    {
        EXPECT_EQ(banks.GetLabel(c), bankColumns[c].label);
        EXPECT_EQ(banks.GetColumn(c)->width, bankColumns[c].width);
        // In this table exactly the four columns of width 30 show a zero: Default, Status, Type
        // and Balance. The 80 wide ones leave it blank.
        EXPECT_EQ(banks.GetColumn(c)->showZero, bankColumns[c].width == 30);
    }
    EXPECT_EQ(banks.GetType(6), ColumnType::Double);
    // The default mark is a Bool here, while the subscription table keeps it as the text the reply
    // gives, such as "Y".
    EXPECT_EQ(m_Accounts.GetSchema().GetType(3), ColumnType::Bool);
    EXPECT_EQ(m_Accounts.GetSchema().GetLabel(3), "Default");
}

TEST_F(FundAccountDataTest, HoldingsWithUnitsGiveOneRowPerFundWithTheirGainsAndColours)
{
    // Funds 102 and 103 have a custody of 0 and -1 and drop out. The second 101 repeats a key, and
    // the text, the number, the null and the empty array are not objects. Three elements have no
    // integer id, "106" as text being one of them, and they share the key -1.
    const ProductReply reply = F::ReadPortfolio(200, R"([
        {"fundId":101,"imId":7,"fundType":1,"fundSInvestCode":"TKR01","fundName":"Saham Nusantara",
         "imName":"PT Tickora","marketPriceDate":"2024-03-04T00:00:00","avgPrice":1400.0,
         "marketPrice":1500.5,"free":90.0,"custody":100,"profitLoss":12.5,"runningNominal":140000.0,
         "runningUnit":100.0,"unrealized":10050.0,"buy":1.0,"bid":2.0,"sell":3.0,"offer":4.0},
        {"fundId":102,"custody":0.0,"unrealized":5.0},
        {"fundId":103,"custody":-1.0},
        {"fundId":104,"custody":1.0,"fundType":8,"runningNominal":0.0,"runningUnit":1.0,"unrealized":-20.0},
        {"fundId":105,"custody":2.5,"fundType":-1,"runningNominal":500.0,"unrealized":0.0},
        {"fundId":101,"custody":7.0,"fundName":"Later"},
        "text", 5, null, [],
        {"custody":3.0,"fundName":"No id one"},
        {"custody":4.0,"fundName":"No id two"},
        {"fundId":"106","custody":5.0,"fundName":"Id as text","marketPriceDate":"2024-03-04"}
    ])",
                                                m_Holdings);
    EXPECT_EQ(reply.outcome, Outcome::Parsed);
    EXPECT_TRUE(reply.message.empty());
    ASSERT_EQ(Rows(m_Holdings), 4) << "101, 104, 105 and one row for every element without an integer id";
    // Rows keep the reply's order. The key -1 stands once, for the first of its three elements.
    const int ids[] = {101, 104, 105, -1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Int(m_Holdings, i, "fundId"), ids[i]);

    // A whole-number custody counts as its value.
    EXPECT_EQ(Number(m_Holdings, 0, "custody"), 100.0);
    EXPECT_EQ(Text(m_Holdings, 0, "fundName"), "Saham Nusantara") << "the first of a fund wins";
    EXPECT_EQ(Text(m_Holdings, 0, "fundType"), "Saham");
    EXPECT_EQ(Int(m_Holdings, 0, "imId"), 7);
    EXPECT_EQ(Number(m_Holdings, 0, "gain"), 10050.0);
    // 10050 gained on 140000 invested is about 7.18 percent. The value is already multiplied by
    // 100, so it is a percentage and not a fraction.
    EXPECT_DOUBLE_EQ(Number(m_Holdings, 0, "gainpct"), 10050.0 / 140000.0 * 100);
    // 100 units at the market price of 1500.5 make 150050, and at the average price of 1400 they
    // make 140000; the difference is the 10050 of the gain.
    EXPECT_DOUBLE_EQ(Number(m_Holdings, 0, "marketvalue"), 150050.0);
    EXPECT_DOUBLE_EQ(Number(m_Holdings, 0, "averagevalue"), 140000.0);
    EXPECT_EQ(Number(m_Holdings, 0, "offer"), 4.0);
    EXPECT_TRUE(Flag(m_Holdings, 0, "Beli"));
    EXPECT_TRUE(Flag(m_Holdings, 0, "Jual"));
    EXPECT_EQ(Colour(m_Holdings, 0, "gain"), F::kGreen);
    EXPECT_EQ(Colour(m_Holdings, 0, "gainpct"), F::kGreen);
    {
        // The lock has to cover both the row pointer and the read through it. The block ends it
        // before the helpers below take their own.
        DataTable::ScopedLock lock(m_Holdings);
        wxDateTime when;
        m_Holdings.GetRow(0)->GetDateTimeByKey("marketPriceDate", when);
        EXPECT_EQ(when, wxDateTime(4, wxDateTime::Mar, 2024, 0, 0, 0));
    }

    // Nothing invested: no percentage, its colour still by the gain's sign.
    EXPECT_EQ(Number(m_Holdings, 1, "gainpct"), 0.0);
    EXPECT_EQ(Colour(m_Holdings, 1, "gainpct"), F::kRed);
    EXPECT_EQ(Colour(m_Holdings, 1, "gain"), F::kRed);
    // Type 8 falls to the catch-all name, and so does the -1 of fund 105. Only an absent type
    // gives an empty name, as row 3 shows.
    EXPECT_EQ(Text(m_Holdings, 1, "fundType"), "Lain-lain");
    EXPECT_EQ(Int(m_Holdings, 1, "imId"), -1);
    // A gain of exactly 0 is neither green nor red, even though fund 105 has 500 invested.
    EXPECT_EQ(Colour(m_Holdings, 2, "gain"), F::kYellow);
    EXPECT_EQ(Colour(m_Holdings, 2, "gainpct"), F::kYellow);
    EXPECT_EQ(Text(m_Holdings, 2, "fundType"), "Lain-lain");
    EXPECT_EQ(Text(m_Holdings, 3, "fundName"), "No id one");
    EXPECT_EQ(Text(m_Holdings, 3, "fundType"), "") << "no fund type: no name";
    {
        DataTable::ScopedLock lock(m_Holdings);
        // A default wxDateTime is invalid, so this also holds if the read leaves `when` untouched.
        // The element that won the key -1 has no date; the one with a date lost to it.
        wxDateTime when;
        m_Holdings.GetRow(3)->GetDateTimeByKey("marketPriceDate", when);
        EXPECT_FALSE(when.IsValid());
    }
}

TEST_F(FundAccountDataTest, SubscriptionAccountsAreTheActiveFundAccountsWithTheBalance)
{
    // Only A1 and A7 qualify. A2, A3 and A4 miss the exact status "A" by case, by a trailing space
    // and by length, A5 has type R, the second A1 repeats a key, one element has no number and
    // "A6" is not an object.
    EXPECT_EQ(F::ReadBankSaldo(200, R"({
        "cashT0":1500000,"custId":"C0011","banks":[
        {"AccountNo":"A1","UnderName":"BUDI","BankName":"BCA","DefaultAccount":"Y","AccountType":"I",
         "AccountStatus":"A"},
        {"AccountNo":"A2","AccountType":"I","AccountStatus":"a"},
        {"AccountNo":"A3","AccountType":"I","AccountStatus":"A "},
        {"AccountNo":"A4","AccountType":"I","AccountStatus":"AA"},
        {"AccountNo":"A5","AccountType":"R","AccountStatus":"A"},
        {"AccountNo":"A1","UnderName":"AGAIN","AccountType":"I","AccountStatus":"A"},
        {"AccountType":"I","AccountStatus":"A"},
        "A6",
        {"AccountNo":"A7","BankName":"MANDIRI","AccountType":"I","AccountStatus":"A"}]})",
                               m_Banks)
                  .outcome,
              Outcome::Parsed);
    ASSERT_EQ(Rows(m_Banks), 2);
    EXPECT_EQ(Text(m_Banks, 0, "AccountNo"), "A1");
    EXPECT_EQ(Text(m_Banks, 0, "UnderName"), "BUDI");
    EXPECT_EQ(Text(m_Banks, 0, "BankName"), "BCA");
    EXPECT_EQ(Text(m_Banks, 0, "DefaultAccount"), "Y");
    EXPECT_EQ(Text(m_Banks, 1, "AccountNo"), "A7");
    // The balance and the customer id stand once at the top of the reply and are copied into every
    // account's row.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(Number(m_Banks, i, "cashT0"), 1500000.0) << "a whole-number balance is its value";
        EXPECT_EQ(Text(m_Banks, i, "custId"), "C0011");
    }

    // Cleared so that the row read next can come only from the second reply, which gives the
    // balance with a decimal point and leaves out custId.
    m_Banks.Clear();
    ASSERT_EQ(
        F::ReadBankSaldo(
            200, R"({"cashT0":1500000.0,"banks":[{"AccountNo":"A1","AccountType":"I","AccountStatus":"A"}]})",
            m_Banks)
            .outcome,
        Outcome::Parsed);
    EXPECT_EQ(Number(m_Banks, 0, "cashT0"), 1500000.0);
    EXPECT_EQ(Text(m_Banks, 0, "custId"), "");

    // No bank list, whatever else the reply holds: nothing, and nothing to say.
    for (const char* reply : {R"({"cashT0":1500000.0})", R"({"cashT0":1.0,"banks":null})", R"([])",
                              R"({"banks":{"AccountNo":"A1"}})"})
    {
        m_Banks.Clear();
        const ProductReply read = F::ReadBankSaldo(200, reply, m_Banks);
        // The exact outcome is left open here. What matters is that no such reply counts as a
        // parse error, gives the panel a message to show or adds a row.
        EXPECT_NE(read.outcome, Outcome::ParseError) << reply;
        EXPECT_TRUE(read.message.empty()) << reply;
        EXPECT_EQ(Rows(m_Banks), 0) << reply;
    }
}

TEST_F(FundAccountDataTest, RedemptionAccountsAreAllListedAndOnlyTrueIsTheDefault)
{
    // R1 to R5 make five rows: the empty number is skipped and the second R1 repeats a key. Only
    // the JSON value true sets the default; an absent value, null, the text "true" and the number
    // 1 all leave it false.
    EXPECT_EQ(F::ReadRedeemAccounts(200, R"({"data":[
        {"accountNo":"R1","accountName":"BUDI","bankName":"MANDIRI","status":"A","defaultAccount":true},
        {"accountNo":"R2","status":"N"},
        {"accountNo":"R3","defaultAccount":null},
        {"accountNo":"R4","defaultAccount":"true"},
        {"accountNo":"R5","defaultAccount":1},
        {"accountNo":"","defaultAccount":true},
        {"accountNo":"R1","accountName":"AGAIN"}]})",
                                    m_Accounts)
                  .outcome,
              Outcome::Parsed);
    ASSERT_EQ(Rows(m_Accounts), 5);
    EXPECT_EQ(Text(m_Accounts, 0, "accountName"), "BUDI");
    EXPECT_EQ(Text(m_Accounts, 0, "bankName"), "MANDIRI");
    EXPECT_TRUE(Flag(m_Accounts, 0, "defaultAccount"));
    EXPECT_EQ(Text(m_Accounts, 1, "status"), "N") << "every status is listed";
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(Flag(m_Accounts, i, "defaultAccount")) << Text(m_Accounts, i, "accountNo");
    // Unlike the bank balance reply, these two need an object with an array under "data". Anything
    // else is reported as the wrong shape, so it cannot be mistaken for an empty list.
    for (const char* reply : {R"({"data":null})", R"({"data":{}})", R"({})", R"([{"accountNo":"R1"}])"})
    {
        EXPECT_EQ(F::ReadRedeemAccounts(200, reply, m_Accounts).outcome, Outcome::WrongShape) << reply;
        EXPECT_EQ(F::ReadOrderList(200, reply, m_Orders).outcome, Outcome::WrongShape) << reply;
    }
    // Only the orders are counted, since the redemption table still holds its five rows from the
    // first reply.
    EXPECT_EQ(Rows(m_Orders), 0);
}

TEST_F(FundAccountDataTest, OrdersShowTheirDayTypeAndStatusColourAndStartFromTheDefaults)
{
    // Six rows come from nine elements: the second T1 repeats an id, one object has no id, and 7
    // is not an object. T2 to T6 each leave out or spoil some fields, to show what stands in for
    // them.
    ASSERT_EQ(F::ReadOrderList(200, R"({"data":[
        {"trxId":"T1","userId":11,"trxTime":"2024-03-05T10:15:00","fundName":"Saham","imName":"PT A",
         "trxType":0,"fundType":1,"trxEstNav":1523.5,"trxUnit":10.0,"grossAmount":2500000,
         "currNAV":1524.0,"status":"Completed"},
        {"trxId":"T2","trxType":2,"fundType":8,"status":"xCancelledx"},
        {"trxId":"T3","trxType":1,"fundType":-1,"status":"Failed","trxTime":"2024-03-05 10:15:00"},
        {"trxId":"T4","trxType":"0","status":"completed","trxTime":"2024-02-30T10:00:00"},
        {"trxId":"T5","status":""},
        {"trxId":"T6","status":"Waiting","trxType":0.5},
        {"trxId":"T1","status":"Failed"},
        {"status":"Completed"}, 7]})",
                               m_Orders)
                  .outcome,
              Outcome::Parsed);
    ASSERT_EQ(Rows(m_Orders), 6);
    // The column holds the day as text without the time of day: 2024-03-05T10:15:00 becomes "05
    // Mar 2024".
    EXPECT_EQ(Text(m_Orders, 0, "trxTime"), "05 Mar 2024");
    EXPECT_EQ(Int(m_Orders, 0, "userId"), 11);
    EXPECT_EQ(Text(m_Orders, 0, "trxType"), "Subscription");
    EXPECT_EQ(Text(m_Orders, 0, "fundType"), "Saham");
    EXPECT_EQ(Text(m_Orders, 0, "imName"), "PT A");
    EXPECT_EQ(Number(m_Orders, 0, "grossAmount"), 2500000.0);
    EXPECT_EQ(Number(m_Orders, 0, "trxEstNav"), 1523.5);
    EXPECT_EQ(Text(m_Orders, 0, "status"), "Completed") << "the first of an id wins";

    // One line for each row, T1 to T6. Type 0 is a subscription, 1 and 2 are both redemptions, and
    // the text "0", the fraction 0.5 and an absent type give no name. T2 is red because
    // "Cancelled" is found inside "xCancelledx"; T4 is yellow because "completed" differs in case.
    const struct
    {
        const char* trxType;
        const char* fundType;
        int colour;
    } expected[] = {{"Subscription", "Saham", F::kGreen},
                    {"Redemption", "Lain-lain", F::kRed},
                    {"Redemption", "Lain-lain", F::kRed},
                    {"", "", F::kYellow},
                    {"", "", F::kYellow},
                    {"", "", F::kYellow}};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(Text(m_Orders, i, "trxId"));
        EXPECT_EQ(Text(m_Orders, i, "trxType"), expected[i].trxType);
        EXPECT_EQ(Text(m_Orders, i, "fundType"), expected[i].fundType);
        EXPECT_EQ(Colour(m_Orders, i, "status"), expected[i].colour);
    }
    // Absent or unreadable times, and an order after one that had it all.
    for (int i = 1; i < 6; ++i)
    {
        SCOPED_TRACE(Text(m_Orders, i, "trxId"));
        // T3 has a space where the T belongs, T4 names 30 February, and the others have no time at
        // all. Each gives an empty text instead of a made-up day.
        EXPECT_EQ(Text(m_Orders, i, "trxTime"), "");
        // A missing number is 0 here, not the -1 that holdings use for their ids. T1's values must
        // not carry over into the rows after it.
        EXPECT_EQ(Int(m_Orders, i, "userId"), 0);
        for (const char* amount : {"trxEstNav", "trxUnit", "grossAmount", "currNAV"})
            EXPECT_EQ(Number(m_Orders, i, amount), 0.0) << amount;
    }
    // "Partly Completed, Cancelled" contains both words and is green, so "Completed" has to be
    // tried before "Cancelled". The match is case-sensitive: "Failed" is red and "failed" yellow.
    for (const auto& [status, colour] :
         std::vector<std::pair<std::string, int>>{{"Completed", F::kGreen},
                                                  {"Partly Completed, Cancelled", F::kGreen},
                                                  {"Cancelled", F::kRed},
                                                  {"Failed", F::kRed},
                                                  {"failed", F::kYellow},
                                                  {"Waiting", F::kYellow}})
        EXPECT_EQ(F::StatusColour(status), colour) << status;
}

TEST_F(FundAccountDataTest, FailuresAndRepliesThatDoNotParseAreReportedAndFillNothing)
{
    using Reader = ProductReply (*)(int, const std::string&, DataTable&);
    // Each reader is paired with the table it fills and with the start of its parse message. The
    // readers share one signature, so a single loop can put all five through the same bad replies.
    const struct
    {
        Reader read;
        DataTable* table;
        const char* format;
    } readers[] = {
        {&F::ReadPortfolio, &m_Holdings, "Process retiko Portfolio: "},
        {&F::ReadBankSaldo, &m_Banks, "Process retiko Bank Saldo: "},
        {&F::ReadRedeemAccounts, &m_Accounts, "Process retiko Bank Redeem: "},
        {&F::ReadOrderList, &m_Orders, "Process retiko Order List: "},
        {&F::ReadHistory, &m_Orders, "Process retiko History List: "},
    };
    for (const auto& [read, table, format] : readers)
    {
        SCOPED_TRACE(format);
        // An empty body with status 200 is a parse error, not an account without entries.
        ProductReply reply = read(200, "", *table);
        EXPECT_EQ(reply.outcome, Outcome::ParseError);
        EXPECT_EQ(reply.message, std::string(format) + "1") << "an empty reply is RapidJSON's code 1";
        EXPECT_EQ(reply.caption, "Message");
        reply = read(200, R"({"data":[)", *table);
        // The message ends with the parser's own code, so it is compared with the code in the
        // reply and not with a fixed number. For this cut-off array it only has to differ from the
        // 1 of an empty body.
        EXPECT_EQ(reply.message, std::string(format) + std::to_string(reply.parseError));
        EXPECT_GT(reply.parseError, 1);

        // The transport's error text, and another status with a list in it.
        reply = read(1, "Couldn't connect to server", *table);
        // With status 1 the body is passed on as the message. With 500 the body is ignored, and
        // the message is made from the status number.
        EXPECT_EQ(reply.outcome, Outcome::Failed);
        EXPECT_EQ(reply.message, "Couldn't connect to server");
        EXPECT_EQ(reply.caption, "Error");
        reply = read(500, R"({"data":[{"trxId":"T1"}],"banks":[]})", *table);
        EXPECT_EQ(reply.outcome, Outcome::Failed);
        EXPECT_EQ(reply.message, "The server answered with status 500.");
        // Counted after all four replies. The last one held a list that could be read, so a row
        // here would mean that the status had not been looked at first.
        EXPECT_EQ(Rows(*table), 0);
    }
    // The portfolio is a bare array at the top of the reply, so the object with "data" that the
    // orders use is the wrong shape here.
    EXPECT_EQ(F::ReadPortfolio(200, R"({"data":[]})", m_Holdings).outcome, Outcome::WrongShape);
}

/// The history as its grid lists it, sorted by `column` (0 the date, 1 the name).
std::vector<std::string> ShownIds(const std::shared_ptr<DataTable>& history, int column, bool ascending)
{
    // The view is given the table column that holds the order's date, looked up by key. View
    // column 0 below is bound to that same column.
    FundOrderRowView rows(100, history->GetSchema().GetIndex(F::kOrderDateKey));
    rows.AddColumn("Date", true, 100, history->GetSchema().GetIndex(F::kOrderDateKey), 0, 0, 0, 0, true, 0,
                   true, true, 0, 0, -1, nullptr, nullptr, true);
    // View columns are numbered in the order they are added, apart from the table's own numbering,
    // so sorting by 1 means this one, the fund name.
    rows.AddColumn("Name", true, 40, history->GetSchema().GetIndex("fundName"), 0, 0, 0, 0, true, 0, true,
                   true, 0, 0, -1, nullptr, nullptr, true);
    // The table, the attachment and the sort are all set before Rebuild, so the one rebuild
    // already works with the requested order.
    rows.SetDataTable(history);
    rows.SetViewAttached(true);
    rows.SetSortColumn(column, ascending);
    // The rebuilt rows are committed only when Rebuild returns true, and the shown rows are read
    // after that.
    if (rows.Rebuild())
        rows.CommitRows();
    std::vector<std::string> ids;
    for (int i = 0; i < static_cast<int>(rows.GetShownRows().size()); ++i)
    {
        std::string id;
        DataTable::ScopedLock lock(*history);
        // A position in the sorted view is not a position in the table, so it is translated first.
        // Reading the table's row with the view's number would pair ids with the wrong dates.
        history->GetRow(rows.ViewRowToDataRow(i))->GetStringByKey("trxId", id);
        // The id is joined to the date cell as shown, so one comparison covers order and text. An
        // order without a date gives "H3 " with the space at its end.
        ids.push_back(id + " " + rows.GetCellText(i, 0));
    }
    return ids;
}

TEST_F(FundAccountDataTest, TheDateColumnSortsByTheOrdersTimeAcrossMonthsAndKeepsDatelessOrders)
{
    // ShownIds takes the table as a shared_ptr, so the fixture's m_Orders, a plain member, cannot
    // be used here.
    auto history = std::make_shared<DataTable>();
    F::DeclareOrderTable(*history);
    // H2 and H4 share a day and differ only in the time. H1 has a high day number in an earlier
    // month, H5 lies in the year before, and H3 has no time. The names run in yet another order,
    // for the sort by name.
    ASSERT_EQ(F::ReadHistory(200, R"({"data":[
        {"trxId":"H1","trxTime":"2024-01-31T10:00:00","fundName":"d"},
        {"trxId":"H2","trxTime":"2024-03-05T09:00:00","fundName":"c"},
        {"trxId":"H3","fundName":"b"},
        {"trxId":"H4","trxTime":"2024-03-05T14:30:00","fundName":"a"},
        {"trxId":"H5","trxTime":"2023-12-31T23:59:59","fundName":"e"}]})",
                             *history)
                  .outcome,
              Outcome::Parsed);
    // Newest first, as the grid opens; the text order would put 31 Jan first.
    EXPECT_EQ(ShownIds(history, 0, false),
              (std::vector<std::string>{"H4 05 Mar 2024", "H2 05 Mar 2024", "H1 31 Jan 2024",
                                        "H5 31 Dec 2023", "H3 "}));
    // The exact reverse of the order above. H3 comes first, so a missing date counts as earlier
    // than any other. H2 at 09:00 stands before H4 at 14:30 although both cells show the same day.
    EXPECT_EQ(ShownIds(history, 0, true), (std::vector<std::string>{"H3 ", "H5 31 Dec 2023", "H1 31 Jan 2024",
                                                                    "H2 05 Mar 2024", "H4 05 Mar 2024"}));
    // The names a to e belong to H4, H3, H2, H1 and H5 in that order, so the dates play no part in
    // this sort.
    EXPECT_EQ(ShownIds(history, 1, true), (std::vector<std::string>{"H4 05 Mar 2024", "H3 ", "H2 05 Mar 2024",
                                                                    "H1 31 Jan 2024", "H5 31 Dec 2023"}))
        << "another sort lists each order once";
}
} // namespace fund_account_data_test
