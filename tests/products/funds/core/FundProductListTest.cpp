// The fund product list without a window: the product table and the grid's
// columns over it, what a listProduct reply writes (member kinds, number
// forms, colours, the type and manager lists, the first id winning, the
// logos named), the logo file rule, and the logo worker against the
// simulated broker.
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "engine/servers/Servers.h"
#include "products/funds/core/FundFilters.h"
#include "products/funds/core/FundProductList.h"
#include "products/funds/core/ReTIKOLogoRequest.h"
#include "products/funds/core/retiko_threads.h"
#include "tables/DataTable.h"
#include "tests/engine/accountdata/AccountSimFixture.h"
#include "tests/products/bonds/core/BondSimReceived.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/RequestPolling.h"
#include "tests/support/TempWorkDir.h"
#include "ui/core/GridRowView.h"

namespace fund_product_list_test
{
// The low byte is red and the middle one green, so 0x0000FF is red and 0x00FFFF, both together, is
// yellow.
constexpr int kGreen = 0x00FF00;
constexpr int kRed = 0x0000FF;
constexpr int kYellow = 0x00FFFF;
// These names serve both as table column keys and as members of a fund's "retrn" object. The
// returns test indexes its expected values and colours by this order, so moving a name here means
// moving them as well.
constexpr const char* kPeriods[] = {"ytD",     "oneMonth",  "threeMonth", "sixMonth",
                                    "oneYear", "threeYear", "fiveYear",   "tenYear"};

/// One fund object with "id" `id` (raw JSON) and `more` members.
std::string Fund(const std::string& id, const std::string& more = "")
{
    // An empty `id` leaves the member out, and raw JSON lets a test pass an id of the wrong kind,
    // such as quoted text or 7.5.
    std::string fund = "{";
    if (!id.empty())
        fund += R"("id":)" + id;
    // The comma is written only between two members: an empty id with "type":4 gives {"type":4},
    // and id 7 with it gives {"id":7,"type":4}.
    if (!more.empty())
        fund += (id.empty() ? "" : ",") + more;
    return fund + "}";
}

// GoogleTest builds a new fixture for each test, so a table starts without rows, but every Read
// within one test works on the same table.
class FundProductListTest : public testing::Test
{
protected:
    FundProductListTest() { FundProductList::DeclareTable(m_Table); }

    FundProductListResult Read(const std::string& reply, int code = 200)
    {
        return FundProductList::Read(code, reply, m_Table);
    }
    /// The reply of one array of `funds`.
    FundProductListResult ReadFunds(const std::vector<std::string>& funds)
    {
        // The text is one character long until the first element is added, which keeps a comma
        // from following the bracket. Elements are pasted in as they stand, so "5" and "null" can
        // be list elements too.
        std::string reply = "[";
        for (const std::string& fund : funds)
            reply += (reply.size() > 1 ? "," : "") + fund;
        return Read(reply + "]");
    }
    // Null when no row has the id; the helpers below check for that before they read a cell.
    const DataRow* Row(int id) { return m_Table.FindRowByInt(id); }
    double Double(int id, const char* key)
    {
        // Starting at -1 makes a check for 0 fail when the row is missing, instead of passing on a
        // default.
        double value = -1;
        if (const DataRow* row = Row(id))
            row->GetDoubleByKey(key, value);
        return value;
    }
    std::string Text(int id, const char* key)
    {
        // A marker other than "" keeps a missing row apart from a row whose text is empty, which
        // several tests expect.
        std::string value = "<none>";
        if (const DataRow* row = Row(id))
            row->GetStringByKey(key, value);
        return value;
    }
    int Colour(int id, const char* key)
    {
        const DataRow* row = Row(id);
        // The colour is stored by column index, so the key goes through the schema first. The -2
        // for a missing row equals none of the expected colours.
        return row != nullptr ? row->GetTextColour(m_Table.GetSchema().GetIndex(key)) : -2;
    }

    DataTable m_Table;
};

TEST_F(FundProductListTest, TheTableHoldsTwentySixColumnsKeyedByTheFundId)
{
    const ColumnSchema& schema = m_Table.GetSchema();
    // Fatal, because the loop dereferences the column at each index up to 25.
    ASSERT_EQ(schema.GetColumnCount(), 26);
    EXPECT_EQ(m_Table.GetKeyColumn(), 0);
    // The order counts as much as the names: the checks by number below take 17 for
    // isAvailableBuy, 25 for dateBased and 0 for the key column id.
    const char* keys[] = {
        "id",           "name",        "imName",   "type",           "type_str", "aum",     "nav",
        "navDayReturn", "ytD",         "oneMonth", "threeMonth",     "sixMonth", "oneYear", "threeYear",
        "fiveYear",     "tenYear",     "logofile", "isAvailableBuy", "minSub",   "minRed",  "feeBuy",
        "feeSell",      "sInvestCode", "info",     "custodianName",  "dateBased"};
    for (int i = 0; i < 26; ++i)
    {
        const DataColumn& column = *schema.GetColumn(i);
        EXPECT_EQ(column.key, keys[i]);
        EXPECT_EQ(column.label, keys[i]) << "an empty label is the key";
        // The buy flag at 17 is the one column with a width of 30 and with its zero shown.
        EXPECT_EQ(column.width, i == 17 ? 30 : 40) << keys[i];
        EXPECT_EQ(column.showZero, i == 17) << keys[i];
    }
    EXPECT_EQ(schema.GetColumn(0)->type, ColumnType::Int);
    EXPECT_EQ(schema.GetColumn(17)->type, ColumnType::Bool);
    EXPECT_EQ(schema.GetColumn(25)->type, ColumnType::DateTime);
}

TEST_F(FundProductListTest, TheGridShowsFourteenColumnsAndHidesTheManagersWithItsFilter)
{
    // The grid columns keep the addresses of these filters, as the checks on `filter` show. They
    // are declared before the view so that they are destroyed after it.
    FundNameFilter name;
    FundTypeFilter type;
    ManagementFilter manager;
    GridRowView view;
    FundProductList::DeclareGridColumns(view, m_Table.GetSchema(), name, type, manager);
    ASSERT_EQ(view.GetColumnCount(), 15);
    // A null `key` marks a grid column that no table column feeds. `text` and `back` are colours
    // with red in the low byte, as in the constants at the top.
    const struct
    {
        const char* label;
        const char* key;
        int precision;
        int text;
        int back;
        bool ascending;
        bool showZero;
        bool button;
    } columns[] = {
        {"No.", nullptr, 0, 0xCCCCCC, 0, true, true, false},
        {"Name", "name", 0, 0xCCCCCC, 0, true, false, false},
        {"Type", "type_str", 0, 0xCCCCCC, 0, true, false, false},
        {"AUM", "aum", 0, 0xEE82EE, 0, false, true, false},
        {"NAV", "nav", 4, kYellow, 0, false, true, false},
        {"Change1D (%)", "navDayReturn", 2, kYellow, 0, false, true, false},
        {"YTD (%)", "ytD", 2, kYellow, 0, false, true, false},
        {"Return 1M (%)", "oneMonth", 2, kYellow, 0, false, true, false},
        {"Return 3M (%)", "threeMonth", 2, kYellow, 0, false, true, false},
        {"Return 6M (%)", "sixMonth", 2, kYellow, 0, false, true, false},
        {"Return 1Y (%)", "oneYear", 2, kYellow, 0, false, true, false},
        {"Return 3Y (%)", "threeYear", 2, kYellow, 0, false, true, false},
        {"Info", "info", 0, 0, 0xCCCCCC, false, true, true},
        {"Beli", "isAvailableBuy", 0, 0, 0xCCCCCC, false, true, true},
    };
    // The loop stops at 14 because the fifteenth column is hidden and is checked by itself at the
    // end.
    for (int i = 0; i < 14; ++i)
    {
        const GridColumn& column = *view.GetColumn(i);
        const auto& expected = columns[i];
        EXPECT_EQ(column.label, expected.label);
        EXPECT_TRUE(column.visible) << expected.label;
        // The row number column has no key, so its index is -1; the others must point at the table
        // column of their key, for example "Type" at type_str and not at the numeric type.
        EXPECT_EQ(column.dataColumn, expected.key ? m_Table.GetSchema().GetIndex(expected.key) : -1);
        EXPECT_EQ(column.precision, expected.precision) << expected.label;
        EXPECT_EQ(column.textColour, expected.text) << expected.label;
        EXPECT_EQ(column.backColour, expected.back) << expected.label;
        EXPECT_EQ(column.defaultAscending, expected.ascending) << expected.label;
        EXPECT_EQ(column.showZero, expected.showZero) << expected.label;
        EXPECT_EQ(column.rendererKind, expected.button ? RendererKind::Button : RendererKind::Default);
        EXPECT_TRUE(column.sortable && column.includeEmptyInSort) << expected.label;
        EXPECT_EQ(column.summaryType, SummaryType::None);
        // The casts give the branches one common pointer type, without which the conditional would
        // not compile. Only the name and type columns carry a filter among the visible ones.
        EXPECT_EQ(column.filter, i == 1   ? static_cast<CustomGridFilter*>(&name)
                                 : i == 2 ? static_cast<CustomGridFilter*>(&type)
                                          : nullptr)
            << expected.label;
    }
    EXPECT_EQ(view.GetColumn(0)->width, 40);
    EXPECT_EQ(view.GetColumn(4)->width, 60);
    EXPECT_EQ(view.GetColumn(13)->horizontalAlign, wxALIGN_CENTRE);
    // The manager filter needs a column to read its text from, so imName is in the view although
    // it is not displayed.
    const GridColumn& hidden = *view.GetColumn(14);
    EXPECT_FALSE(hidden.visible);
    EXPECT_EQ(hidden.dataColumn, m_Table.GetSchema().GetIndex("imName"));
    EXPECT_EQ(hidden.filter, &manager);
}

TEST_F(FundProductListTest, ARepliesShapeDecidesWhetherTheListIsRead)
{
    // A status other than 200 is decided before the body matters: the 502 case holds a valid fund
    // and still fails. With code 1 the reply text itself becomes the message. A wrong shape, such
    // as one object instead of an array, gives no message, while text that is not JSON gives one
    // with a number that differs between an empty text, a second root and a page of markup.
    const struct
    {
        int code;
        const char* reply;
        ProductReply::Outcome outcome;
        const char* message;
    } cases[] = {
        {200, "[]", ProductReply::Outcome::Parsed, ""},
        {200, "{}", ProductReply::Outcome::WrongShape, ""},
        {200, R"({"id":101,"name":"A"})", ProductReply::Outcome::WrongShape, ""},
        {200, "", ProductReply::Outcome::ParseError, "Process retiko List: 1"},
        {200, "<html>", ProductReply::Outcome::ParseError, "Process retiko List: 3"},
        {200, "[] []", ProductReply::Outcome::ParseError, "Process retiko List: 2"},
        {502, R"([{"id":1}])", ProductReply::Outcome::Failed, "The server answered with status 502."},
        {1, "Couldn't connect to server", ProductReply::Outcome::Failed, "Couldn't connect to server"},
    };
    // The cases share one table, so the row count after the loop covers all of them, including the
    // 502 reply that held a fund.
    for (const auto& c : cases)
    {
        const FundProductListResult result = Read(c.reply, c.code);
        EXPECT_EQ(result.reply.outcome, c.outcome) << c.reply;
        EXPECT_EQ(result.reply.message, c.message) << c.reply;
        EXPECT_TRUE(result.types.empty() && result.managers.empty() && result.logos.empty()) << c.reply;
    }
    EXPECT_EQ(Read("").reply.caption, "Message");
    EXPECT_EQ(m_Table.GetRowCount(), 0);
}

TEST_F(FundProductListTest, OnlyIdsFromOneToTheLargestIntGiveRowsButEveryLogoIsNamed)
{
    const std::string logo = R"("imName":"PT Lain","type":4,"logoUrl":"https://h/logos/)";
    // The ids are zero, negative, absent, 2 to the power 40, text and a fraction; none may give a
    // row. 1099511627776 would become 0 if it were cut to 32 bits. The last two elements are not
    // objects and must be passed over without ending the read.
    const FundProductListResult result = ReadFunds(
        {Fund("0", logo + R"(zero.png")"), Fund("-1", logo + R"(minus.png")"),
         Fund("", logo + R"(none.png")"), Fund("1099511627776", logo + R"(big.png")"),
         Fund(R"("7")", logo + R"(text.png")"), Fund("7.5", logo + R"(float.png")"),
         Fund("8.0", R"("name":"Delapan")"), Fund("2147483647", R"("name":"Terakhir")"), "5", "null"});
    ASSERT_EQ(m_Table.GetRowCount(), 2);
    EXPECT_EQ(Text(std::numeric_limits<int>::max(), "name"), "Terakhir");
    EXPECT_EQ(Text(8, "name"), "Delapan") << "a whole number written as a float is that number";
    // The refused elements have type 4, which has a text of its own, and a manager. Neither shows
    // up here, so only elements with a usable id feed the two lists; the two rows have no type and
    // no manager, hence the fallback text and "".
    EXPECT_EQ(result.types, std::vector<std::string>{"Lain-lain"}) << "only the row's type";
    EXPECT_EQ(result.managers, std::vector<std::string>{""});
    // Logos are gathered in reply order and do not depend on the id. The two accepted funds give
    // no logoUrl, so the six files all come from refused elements.
    std::vector<std::string> files;
    for (const FundLogoDownload& download : result.logos)
        files.push_back(download.file);
    EXPECT_EQ(files, (std::vector<std::string>{"retiko/zero.png", "retiko/minus.png", "retiko/none.png",
                                               "retiko/big.png", "retiko/text.png", "retiko/float.png"}));
    EXPECT_EQ(result.logos[0].url, "https://h/logos/zero.png");
}

TEST_F(FundProductListTest, TheFirstElementOfAnIdWinsWhileTheListsTakeEveryTextOnceIgnoringCase)
{
    // The second 101 adds no row, but its type 3 is the one source of "Pasar Uang" in the type
    // list. A repeated id therefore still feeds the lists, unlike an id out of range.
    const FundProductListResult result = ReadFunds({
        Fund("101", R"("name":"Pertama","type":1,"imName":"PT Satu")"),
        Fund("101", R"("name":"Kedua","type":3,"imName":"PT Dua")"),
        Fund("102", R"("name":"Ketiga","type":1,"imName":"pt satu")"),
        Fund("103", R"("name":"Keempat","type":9,"imName":"PT SATU")"),
        Fund("104", R"("name":"Kelima","imName":"PT Dua")"),
        Fund("105", R"("name":"Keenam","type":"1","imName":7)"),
    });
    ASSERT_EQ(m_Table.GetRowCount(), 5);
    EXPECT_EQ(Text(101, "name"), "Pertama");
    EXPECT_EQ(Text(101, "type_str"), "Saham");
    EXPECT_EQ(result.types, (std::vector<std::string>{"Saham", "Pasar Uang", "Lain-lain"}));
    // Entries stand in order of first appearance and keep the first spelling: "pt satu" and "PT
    // SATU" add nothing to "PT Satu". The empty entry comes from fund 105, whose manager is a
    // number.
    EXPECT_EQ(result.managers, (std::vector<std::string>{"PT Satu", "PT Dua", ""}));
    EXPECT_EQ(Text(103, "type_str"), "Lain-lain");
    EXPECT_EQ(Text(104, "type_str"), "Lain-lain");
    EXPECT_EQ(Text(105, "type_str"), "Lain-lain") << "a type given as text counts as absent";
    EXPECT_EQ(Text(105, "imName"), "") << "a name given as a number counts as absent";
    // Starting from 0 shows that the -1 was read from the row: it is what an absent type is stored
    // as.
    int type = 0;
    Row(104)->GetIntByKey("type", type);
    EXPECT_EQ(type, -1);
    // Codes 0 to 7 have texts of their own; 8 here and 9 in the reply above fall back to
    // "Lain-lain".
    for (int code = 0; code < 8; ++code)
        EXPECT_NE(FundProductList::TypeText(code), "Lain-lain") << code;
    EXPECT_EQ(FundProductList::TypeText(6), "Dana Investasi Real Estate");
    EXPECT_EQ(FundProductList::TypeText(8), "Lain-lain");
}

TEST_F(FundProductListTest, AmountsTakeTheirNumberFormsWhateverTheUsersLocale)
{
    // The user's locale writes "," for the point: the service's texts still use ".".
    const std::locale previous = std::locale::global(DotLocale());
    // The accepted form depends on the member. The minimums may come as a number or as text that
    // itself contains quotes, the fees as a number or as plain text, and the day's return only as
    // a number. What can't be read becomes 0 rather than an error. The day's return is a fraction
    // turned into percent: 0.0125 is stored as 1.25.
    const struct
    {
        const char* member;
        const char* key;
        double value;
    } cases[] = {
        {R"("minSub":"\"100000\"")", "minSub", 100000},
        {R"("minSub":100000.0)", "minSub", 100000},
        {R"("minSub":100000)", "minSub", 100000},
        {R"("minSub":"abc")", "minSub", 0},
        {R"("minSub":true)", "minSub", 0},
        {R"("minRed":"\"2500.5\"")", "minRed", 2500.5},
        {R"("feeBuy":"1.5")", "feeBuy", 1.5},
        {R"("feeBuy":"\"1.5\"")", "feeBuy", 0},
        // A decimal comma is the point, never a thousands separator.
        {R"("feeBuy":"1,5")", "feeBuy", 1.5},
        {R"("feeSell":"0,25")", "feeSell", 0.25},
        {R"("minRed":"\"2500,5\"")", "minRed", 2500.5},
        {R"("feeSell":2)", "feeSell", 2},
        {R"("feeSell":"")", "feeSell", 0},
        {R"("nav":1523.4567)", "nav", 1523.4567},
        {R"("nav":1500)", "nav", 1500},
        {R"("navDayReturn":0.0125)", "navDayReturn", 1.25},
        {R"("navDayReturn":"0.01")", "navDayReturn", 0},
    };
    // Each case gets an id of its own, so it can't read a row that an earlier case left in the
    // shared table.
    int id = 1;
    for (const auto& c : cases)
    {
        ReadFunds({Fund(std::to_string(id), c.member)});
        EXPECT_DOUBLE_EQ(Double(id, c.key), c.value) << c.member;
        ++id;
    }
    // The global locale belongs to the whole process, so leaving it changed would reach later
    // tests. The checks in the loop are non-fatal, which lets a mismatch still arrive at this
    // line.
    std::locale::global(previous);
}

TEST_F(FundProductListTest, ReturnsArePercentColouredBySignAndNavFollowsTheDaysChange)
{
    // Fund 1 mixes usable returns with a null value, a period that is a number instead of an
    // object, a value given as text and a missing tenYear. Fund 2 has an array where the object of
    // periods belongs.
    ReadFunds({Fund("1", R"("navDayReturn":-0.004,"retrn":{"ytD":{"value":0.05},"oneMonth":{"value":-0.01},)"
                         R"("threeMonth":{"value":0},"sixMonth":{"value":null},"oneYear":5,)"
                         R"("threeYear":{"value":0.2},"fiveYear":{"value":"0.3"}})"),
               Fund("2", R"("navDayReturn":0,"retrn":[1,2])"), Fund("3", R"("navDayReturn":0.002)")});
    // -0.004 times 100 is -0.4. The reply gives no nav at all, so its red can only come from the
    // sign of the day's return.
    EXPECT_DOUBLE_EQ(Double(1, "navDayReturn"), -0.4);
    EXPECT_EQ(Colour(1, "navDayReturn"), kRed);
    EXPECT_EQ(Colour(1, "nav"), kRed);
    // Both arrays follow kPeriods: 0.05 becomes 5 in green, -0.01 becomes -1 in red and 0.2
    // becomes 20 in green. A zero and each unreadable or missing value are 0 in yellow.
    const double values[] = {5, -1, 0, 0, 0, 20, 0, 0};
    const int colours[] = {kGreen, kRed, kYellow, kYellow, kYellow, kGreen, kYellow, kYellow};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_DOUBLE_EQ(Double(1, kPeriods[i]), values[i]) << kPeriods[i];
        EXPECT_EQ(Colour(1, kPeriods[i]), colours[i]) << kPeriods[i];
    }
    // The row before left its colours in the buffer: each row sets its own.
    EXPECT_EQ(Colour(2, "nav"), kYellow);
    EXPECT_EQ(Colour(2, "navDayReturn"), kYellow);
    for (const char* period : kPeriods)
        EXPECT_EQ(Colour(2, period), kYellow) << period;
    EXPECT_EQ(Colour(3, "nav"), kGreen);
}

TEST_F(FundProductListTest, TextsDatesAndFlagsFillTheRestOfTheRow)
{
    // The second fund repeats members of the first in forms that must not count: an amount as
    // text, a flag as 1, a date without a time and an address without a slash.
    ReadFunds(
        {Fund("101", R"("sInvestCode":"TKR00RDSAH01","custodianName":"BANK KUSTODIAN","name":"Saham A",)"
                     R"("aum":1250000000000.0,"isAvailableBuy":true,"dateBased":"2026-12-18T00:00:00.000Z",)"
                     R"("logoUrl":"https://h/static/retiko/logo/tkr.png")"),
         Fund("102", R"("aum":"1000","isAvailableBuy":1,"dateBased":"2026-12-18","logoUrl":"tkr.png")")});
    EXPECT_EQ(Text(101, "sInvestCode"), "TKR00RDSAH01");
    EXPECT_EQ(Text(101, "custodianName"), "BANK KUSTODIAN");
    // The amount is stored as shortened text, 1250000000000 as "1.25T", while an amount that
    // arrives as text leaves the cell empty.
    EXPECT_EQ(Text(101, "aum"), "1.25T");
    EXPECT_EQ(Text(102, "aum"), "");
    EXPECT_EQ(Text(101, "logofile"), "retiko/tkr.png");
    EXPECT_EQ(Text(102, "logofile"), "") << "an address without \"/\" names no logo";
    const int buy = m_Table.GetSchema().GetIndex("isAvailableBuy");
    const int info = m_Table.GetSchema().GetIndex("info");
    // Only a JSON true sets the flag; the number 1 does not.
    EXPECT_TRUE(Row(101)->GetCell(buy).ToBool());
    EXPECT_FALSE(Row(102)->GetCell(buy).ToBool());
    // No reply member feeds this column: it is set for both rows, though neither fund names it.
    EXPECT_TRUE(Row(101)->GetCell(info).ToBool() && Row(102)->GetCell(info).ToBool());
    // A wxDateTime is invalid until it is given a value, so IsValid tells whether the row held a
    // date.
    wxDateTime date;
    Row(101)->GetDateTimeByKey("dateBased", date);
    ASSERT_TRUE(date.IsValid()) << "text after the seconds is ignored";
    EXPECT_EQ(date.Format("%Y-%m-%d %H:%M:%S"), "2026-12-18 00:00:00");
    wxDateTime none;
    Row(102)->GetDateTimeByKey("dateBased", none);
    EXPECT_FALSE(none.IsValid());
}

TEST(FundLogoFileTest, OnlyAPlainNameAfterTheLastSlashBecomesALogoFile)
{
    // The name becomes a path below "retiko", so a part that could lead elsewhere gives "": a lone
    // "." or "..", a backslash or a colon. So does an empty part or one with a tab. In the case
    // with backslashes the whole of a\..\x.png follows the last slash. Leading dots are fine
    // within a longer name, as in "..x.png".
    const struct
    {
        const char* url;
        const char* file;
    } cases[] = {
        {"https://cdn.example/logos/abc.png", "retiko/abc.png"},
        {"/abc.jpg", "retiko/abc.jpg"},
        {"abc.png", ""},
        {"https://cdn.example/logos/..", ""},
        {"https://cdn.example/logos/.", ""},
        {"https://cdn.example/logos/", ""},
        {"https://cdn.example/a\\..\\x.png", ""},
        {"https://cdn.example/logos/a\tb.png", ""},
        {"https://cdn.example/logos/c:x.png", ""},
        {"https://cdn.example/logos/..x.png", "retiko/..x.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FundProductList::LogoFile(c.url), c.file) << c.url;
}

/// The logo worker at the simulated broker's logos, in a fresh working directory.
class FundLogoSimTest : public AccountSimFixture
{
protected:
    /// The product list's logos, as the sim names them.
    std::vector<FundLogoDownload> ListedLogos()
    {
        // The request is prepared, run to its end and only then read, since m_Code and m_Response
        // hold the answer after the run.
        thread_wrapper::ReTIKOListRequest list;
        thread_wrapper::PrepareReTIKO(list, m_Engine.GetServers(), m_Engine.GetSession());
        RunToDone(list);
        // Read fills a table as well as the result, so a throwaway one is declared here just to
        // get the logos.
        DataTable table;
        FundProductList::DeclareTable(table);
        return FundProductList::Read(list.m_Code, list.m_Response, table).logos;
    }
    int Fetch(const std::vector<FundLogoDownload>& logos)
    {
        thread_wrapper::ReTIKOLogoRequest worker;
        // The worker takes its transfer settings and its list from plain members, so both must be
        // set before it runs.
        worker.m_Transfer = m_Engine.GetServers().GetTransfer();
        worker.m_Logos = logos;
        RunToDone(worker);
        // For this worker m_Code is not an HTTP status but the number of logos saved: 7 when one
        // of 8 is missing, 0 when none could be written.
        return worker.m_Code;
    }
    std::size_t LogoRequests() const
    {
        // The simulator keeps every request it received, so the count grows over all runs of a
        // test and is not per Fetch.
        std::size_t count = 0;
        for (const SimRequest& request : m_Sim.Received())
            count += request.path.starts_with("/static/retiko/logo/") ? 1 : 0;
        return count;
    }

    // The logo files have relative names, so every "retiko/..." path in these tests resolves
    // inside this directory.
    TempWorkDir m_Dir;
};

TEST_F(FundLogoSimTest, EachLogoIsFetchedOnceAndAMissingOneLeavesNoFile)
{
    const std::vector<FundLogoDownload> logos = ListedLogos();
    ASSERT_EQ(logos.size(), 8u);
    // The worker does not create the folder itself; the last test of the fixture depends on that.
    std::filesystem::create_directory("retiko");
    EXPECT_EQ(Fetch(logos), 7);
    EXPECT_EQ(LogoRequests(), 8u);
    for (const FundLogoDownload& logo : logos)
        EXPECT_EQ(std::filesystem::exists(logo.file), logo.file != "retiko/nsa-dire.png") << logo.file;
    // A PNG file starts with a non-letter byte before the letters "PNG", hence the offset of 1; a
    // BMP file starts with "BM" directly.
    EXPECT_EQ(ReadFileBytes("retiko/tkr-saham.png").substr(1, 3), "PNG");
    EXPECT_EQ(ReadFileBytes("retiko/nsa-pendapatan.bmp").substr(0, 2), "BM");
    // Counting the entries catches leftovers under names that the list doesn't mention, which the
    // check by name above would not see.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("retiko"))
        ++entries;
    EXPECT_EQ(entries, 7u) << "no partial file stays";

    // The next list fetches only the one still missing; an empty file, as a
    // cut write of an earlier run leaves, is fetched again.
    WriteFileBytes("retiko/abc-global.png", "");
    // Six files are in place and are skipped. The emptied one and the missing one are requested,
    // which takes the total from 8 to 10, and only the first of them succeeds.
    EXPECT_EQ(Fetch(logos), 1);
    EXPECT_EQ(LogoRequests(), 10u);
    EXPECT_GT(std::filesystem::file_size("retiko/abc-global.png"), 0u);
    EXPECT_FALSE(std::filesystem::exists("retiko/nsa-dire.png"));
}

TEST_F(FundLogoSimTest, AFolderThatCannotBeWrittenOnlyFailsTheDownloads)
{
    // The list needs no folder, so it is fetched as usual and only the saving has nowhere to go.
    const std::vector<FundLogoDownload> logos = ListedLogos();
    // No "retiko" folder: every download fails, and nothing is left.
    EXPECT_EQ(Fetch(logos), 0);
    EXPECT_FALSE(std::filesystem::exists("retiko"));
}
} // namespace fund_product_list_test
