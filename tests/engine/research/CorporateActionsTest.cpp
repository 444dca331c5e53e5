// The report host's corporate actions: how each kind's reply is read into
// its table (shapes, skipped items, blank fields, derived texts), that rows
// are only added, two loads of one kind at once, and the seven requests as
// the simulated broker receives and answers them.
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "engine/TIKOProClass.h"
#include "engine/research/CorporateActions.h"
#include "engine/research/Research.h"
#include "engine/servers/Servers.h"
#include "tables/DataTable.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"
#include "transport/ParseISODateTime.h"

namespace corporate_actions_test
{
using CorporateActions::Read;

/// Reads `body` of `kind` into that kind's fresh table; the result.
int LoadInto(Research& research, CorpActionKind kind, const std::string& body)
{
    // The locale is passed in, so digit grouping in derived texts is the same on each machine: an
    // old_ratio of 1000 comes out as "1,000".
    const CorporateActions::Reply reply = Read(kind, body, CommaLocale());
    // Commit runs even when Read gave -1. A failed reply has no records, so the table stays as it
    // was, and the tests can check that through this same helper.
    CorporateActions::Commit(research.GetTable(kind), reply.records);
    return reply.result;
}

/// The cell of `row` and `column` as a `T`.
template <typename T>
T At(const DataTable& table, int row, int column)
{
    // The lock is held until the function returns, because the row reference points into the
    // table. Each call locks anew, so two calls for one row are not a single snapshot.
    DataTable::ScopedLock lock(table);
    // Value-initialised so that a getter that leaves it alone yields 0, an empty string or an
    // invalid wxDateTime, which is what the blank-field checks compare with.
    T value{};
    const DataRow& r = *table.GetRow(row);
    // The branch must be chosen at compile time: a plain if would compile each getter for each T,
    // and a std::string cannot bind to GetInt. A T not named here goes to GetDateTime.
    if constexpr (std::is_same_v<T, int>)
        r.GetInt(column, value);
    else if constexpr (std::is_same_v<T, float>)
        r.GetFloat(column, value);
    else if constexpr (std::is_same_v<T, double>)
        r.GetDouble(column, value);
    else if constexpr (std::is_same_v<T, std::string>)
        r.GetString(column, value);
    else
        r.GetDateTime(column, value);
    return value;
}

std::string TextAt(const DataTable& table, int row, int column)
{
    return At<std::string>(table, row, column);
}

wxDateTime DateAt(const DataTable& table, int row, int column)
{
    return At<wxDateTime>(table, row, column);
}

// The ids, read from column 0, in row order, so comparing the result with a list checks the order
// of the rows as well as their presence.
std::vector<int> Ids(const DataTable& table)
{
    std::vector<int> ids;
    // Count and cells are read under separate locks, so call this when no load is running.
    for (int row = 0; row < table.GetRowCount(); ++row)
        ids.push_back(At<int>(table, row, 0));
    return ids;
}

TEST(CorporateActionsTest, TheRootsEachKindNeeds)
{
    using K = CorpActionKind;
    // A result of 1 with no records means the reply was accepted but held nothing usable, while -1
    // means it was refused. Meetings accept parsable JSON of another shape and need the exact
    // status "success" before items are taken; cash dividends need an object with a "data" array,
    // and the other kinds shown need an array at the root.
    const struct
    {
        K kind;
        const char* body;
        int result;
        size_t records;
    } cases[] = {
        {K::Rups, R"({"status":"success","data":[{"id":1}]})", 1, 1},
        {K::Rups, R"({"status":"Success","data":[{"id":1}]})", 1, 0},
        {K::Rups, R"({"status":"success"})", 1, 0},
        {K::Rups, R"([{"id":1}])", 1, 0},
        {K::Rups, "", -1, 0},
        {K::Rups, "{", -1, 0},
        {K::CashDividend, R"({"data":[{"id":1}]})", 1, 1},
        {K::CashDividend, R"({"rows":[{"id":1}]})", -1, 0},
        {K::CashDividend, R"({"data":{"id":1}})", -1, 0},
        {K::CashDividend, R"([{"id":1}])", -1, 0},
        {K::Warrants, R"([{"id":1}])", 1, 1},
        {K::Warrants, R"({"data":[{"id":1}]})", -1, 0},
        {K::StockSplit, "could not resolve host", -1, 0},
        {K::ReverseSplit, "[]", 1, 0},
    };
    for (const auto& c : cases)
    {
        const CorporateActions::Reply reply = Read(c.kind, c.body, CommaLocale());
        EXPECT_EQ(reply.result, c.result) << c.body;
        EXPECT_EQ(reply.records.size(), c.records) << c.body;
    }
}

TEST(CorporateActionsTest, ItemsWithoutAWholeIdAreSkippedAndFieldsStartBlank)
{
    Research research;
    const DataTable& table = research.GetTable(CorpActionKind::Warrants);
    // Five entries are dropped before the three good ones: a text id, a fractional id, a missing
    // id, 4294967296 (2 to the 32nd, beyond a 32-bit int) and a bare number that is no object. A
    // bad entry does not fail the reply, so the result is still 1.
    ASSERT_EQ(LoadInto(research, CorpActionKind::Warrants,
                       R"([{"id":"7","code":"AAAA"},{"id":7.5},{"code":"BBBB"},{"id":4294967296},2,
                           {"id":1,"code":"ADRO-W","type":"Waran","description":"Seri I",
                            "trading_start":"2023-07-10T00:00:00+07:00","maturity_date":"2026-07-09T00:00:00+07:00",
                            "price":1250},
                           {"id":2,"maturity_date":"2026-07-09T00:00:00+07:00","price":1250.0},
                           {"id":3,"trading_start":"2023-07-10T00:00:00+07:00","code":5}])"),
              1);
    EXPECT_EQ(Ids(table), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(TextAt(table, 0, 4), "ADRO-W");
    EXPECT_EQ(TextAt(table, 0, 7), "2023-07-10 > 2026-07-09");
    EXPECT_EQ(At<int>(table, 0, 8), 1250);
    // A missing start keeps the separator before the end date, whereas a missing end, as in the
    // third item, leaves the start date alone without a separator.
    EXPECT_EQ(TextAt(table, 1, 7), " > 2026-07-09");
    EXPECT_EQ(At<int>(table, 1, 8), 0) << "1250.0 is no JSON integer";
    EXPECT_EQ(TextAt(table, 1, 4), "") << "nothing carries over from the item before";
    EXPECT_EQ(TextAt(table, 2, 7), "2023-07-10");
    EXPECT_EQ(TextAt(table, 2, 4), "") << "a code of another type is blank";
    EXPECT_FALSE(DateAt(table, 2, 2).IsValid());
}

TEST(CorporateActionsTest, DerivedTextsOfMeetingsRightsDividendsAndSplits)
{
    Research research;
    ASSERT_EQ(LoadInto(research, CorpActionKind::Rups,
                       R"({"status":"success","data":[
                           {"id":1,"code":"BBCA","place":"Jakarta","isExtraordinary":true,
                            "record_date":"2026-10-05T01:00:00.000Z","date":"2026-10-26T09:00:00+07:00"},
                           {"id":2,"code":"BBRI","isExtraordinary":"yes"}]})"),
              1);
    const DataTable& rups = research.GetTable(CorpActionKind::Rups);
    EXPECT_EQ(TextAt(rups, 0, 5), "RUPS Luar Biasa");
    EXPECT_EQ(TextAt(rups, 0, 6), "Extraordinary");
    // The flag counts as set when it is JSON true; the text "yes" leaves the meeting an ordinary
    // one.
    EXPECT_EQ(TextAt(rups, 1, 5), "RUPS Tahunan");
    EXPECT_EQ(TextAt(rups, 1, 6), "Ordinary");
    EXPECT_EQ(DateAt(rups, 0, 2), ParseISODateTime("2026-10-26T09:00:00+07:00"));
    EXPECT_TRUE(DateAt(rups, 0, 1).IsValid());

    ASSERT_EQ(LoadInto(research, CorpActionKind::Rights,
                       R"([{"id":1,"old_ratio":1,"new_ratio":5,"price":975.5,
                            "trading_start":"2026-10-08T00:00:00.000Z","trading_end":"2026-10-15T00:00:00+07:00"},
                           {"id":2,"old_ratio":1000,"new_ratio":1,"trading_start":"2026-10-08T00:00:00.000Z"},
                           {"id":3,"old_ratio":2,"new_ratio":1.5}])"),
              1);
    const DataTable& rights = research.GetTable(CorpActionKind::Rights);
    EXPECT_EQ(TextAt(rights, 0, 8), "1 : 5");
    // The left date is formatted from the stored cell instead of being spelled out, so the check
    // holds whatever calendar day the parser gives midnight UTC. The right one goes through the
    // same parser.
    EXPECT_EQ(TextAt(rights, 0, 6),
              DateAt(rights, 0, 1).Format("%Y-%m-%d").utf8_string() + " > " +
                  ParseISODateTime("2026-10-15T00:00:00+07:00").Format("%Y-%m-%d").utf8_string());
    EXPECT_EQ(TextAt(rights, 1, 8), "1,000 : 1");
    EXPECT_FALSE(DateAt(rights, 1, 1).IsValid()) << "no trading end: no issued date";
    // Unlike a warrant, a rights issue with a start but no end gets no period text at all.
    EXPECT_EQ(TextAt(rights, 1, 6), "");
    // Both sides must be whole numbers: 2 and 1.5 give a blank text, not "2 : ".
    EXPECT_EQ(TextAt(rights, 2, 8), "") << "a fractional ratio";
    EXPECT_FLOAT_EQ(At<float>(rights, 0, 9), 975.5F);

    ASSERT_EQ(LoadInto(research, CorpActionKind::StockDividend,
                       R"([{"id":1,"price":12.5,"old_ratio":10,"new_ratio":1}])"),
              1);
    const DataTable& stockDividends = research.GetTable(CorpActionKind::StockDividend);
    EXPECT_EQ(TextAt(stockDividends, 0, 6), "10 : 1");
    EXPECT_DOUBLE_EQ(At<double>(stockDividends, 0, 7), 12.5);

    ASSERT_EQ(
        LoadInto(research, CorpActionKind::StockSplit,
                 R"([{"id":1,"code":"BBCA","rec_date":"2026-10-07T00:00:00.000Z","old_ratio":1,"new_ratio":5,
                            "price":100}])"),
        1);
    const DataTable& splits = research.GetTable(CorpActionKind::StockSplit);
    EXPECT_EQ(DateAt(splits, 0, 1), ParseISODateTime("2026-10-07T00:00:00.000Z"))
        << "the record date is issued";
    EXPECT_FALSE(DateAt(splits, 0, 4).IsValid());
    // The item carries a price of 100, yet both float columns stay at zero for a split.
    EXPECT_EQ(At<float>(splits, 0, 7), 0.0F);
    EXPECT_EQ(At<float>(splits, 0, 8), 0.0F);
}

TEST(CorporateActionsTest, ASecondLoadAddsOnlyNewIdsAndKeepsKnownOnesAsTheyWere)
{
    Research research;
    const DataTable& table = research.GetTable(CorpActionKind::CashDividend);
    ASSERT_EQ(
        LoadInto(research, CorpActionKind::CashDividend,
                 R"({"data":[{"id":1,"code":"BBCA","proceed_instrument":170},{"id":2,"code":"BBRI"}]})"),
        1);
    ASSERT_EQ(LoadInto(research, CorpActionKind::CashDividend,
                       R"({"data":[{"id":1,"code":"XXXX","proceed_instrument":1},{"id":2,"code":"BBRI"},
                                   {"id":3,"code":"TLKM"}]})"),
              1);
    // Ids 1 and 2 come again and are passed over, so only 3 is appended. The changed code and
    // amount for id 1 must not reach its row, which keeps BBCA and 170.
    EXPECT_EQ(Ids(table), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(TextAt(table, 0, 5), "BBCA");
    EXPECT_DOUBLE_EQ(At<double>(table, 0, 6), 170.0);
    // A failed reply changes nothing.
    EXPECT_EQ(LoadInto(research, CorpActionKind::CashDividend, R"({"data":{}})"), -1);
    EXPECT_EQ(Ids(table).size(), 3U);
}

TEST(CorporateActionsTest, TwoLoadsOfOneKindAtOnceLeaveWholeRows)
{
    Research research;
    std::string body = "[";
    // Code and ratio both follow from the id, so a row mixed from two records would show: id 7 has
    // code "C7" and ratio "1 : 7". Ids stay below 1000, so the ratio text gets no thousands
    // separator and can be compared with std::to_string.
    for (int id = 1; id <= 400; ++id)
    {
        if (id > 1)
            body += ',';
        const std::string number = std::to_string(id);
        body += R"({"id":)" + number + R"(,"code":"C)" + number + R"(","old_ratio":1,"new_ratio":)" + number +
                "}";
    }
    body += "]";
    // Both threads borrow the table owner and the body by reference, so they must be joined before
    // either goes out of scope. The body is not changed after this point.
    std::thread first([&] { LoadInto(research, CorpActionKind::StockSplit, body); });
    std::thread second([&] { LoadInto(research, CorpActionKind::StockSplit, body); });
    first.join();
    second.join();
    const DataTable& table = research.GetTable(CorpActionKind::StockSplit);
    // The two loads bring 800 records in all; 400 rows means that the ids one load had already
    // added were passed over by the other, even with both running.
    ASSERT_EQ(table.GetRowCount(), 400);
    for (int row = 0; row < table.GetRowCount(); ++row)
    {
        // The id is taken from the row itself, so the check does not depend on the order in which
        // the threads added rows.
        const std::string id = std::to_string(At<int>(table, row, 0));
        EXPECT_EQ(TextAt(table, row, 5), "C" + id);
        EXPECT_EQ(TextAt(table, row, 6), "1 : " + id);
    }
}

class CorporateActionsSimTest : public SimBrokerTest
{
protected:
    // The certificate bundle and the base address must be set before the first load, so that the
    // engine accepts the simulator's certificate and sends its requests there.
    CorporateActionsSimTest()
    {
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        m_Engine.GetServers().SetTransfer(transfer);
        m_Engine.GetServers().SetCorpActionBase(m_Sim.Url("/api/v1/corporate/actions"));
    }

    // Being a member of the derived class, the engine is built after the simulator in the base
    // class and destroyed before it.
    TIKOProClass m_Engine;
};

TEST_F(CorporateActionsSimTest, TheSevenListsAskedWithoutCookiesAndAReloadAddsTheNewEvent)
{
    using Loader = int (TIKOProClass::*)(const std::atomic<bool>*);
    // The order matters: counts and the received requests are matched to these entries by index,
    // and the last check uses counts[3] for cash dividends. Five kinds share the "/type" path and
    // differ by actionType alone.
    const struct
    {
        Loader load;
        CorpActionKind kind;
        const char* path;
        const char* query;
    } kinds[] = {
        {&TIKOProClass::LoadRupsAnnouncements, CorpActionKind::Rups, "/announcement", "page=1&limit=5000"},
        {&TIKOProClass::LoadWarrants, CorpActionKind::Warrants, "/type", "actionType=1&page=1&limit=5000"},
        {&TIKOProClass::LoadRightsIssues, CorpActionKind::Rights, "/type", "actionType=2&page=1&limit=5000"},
        {&TIKOProClass::LoadCashDividends, CorpActionKind::CashDividend, "/dividend", "page=1&limit=5000"},
        {&TIKOProClass::LoadStockDividends, CorpActionKind::StockDividend, "/type",
         "actionType=6&page=1&limit=5000"},
        {&TIKOProClass::LoadReverseSplits, CorpActionKind::ReverseSplit, "/type",
         "actionType=3&page=1&limit=5000"},
        {&TIKOProClass::LoadStockSplits, CorpActionKind::StockSplit, "/type",
         "actionType=4&page=1&limit=5000"},
    };
    std::vector<int> counts;
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.query);
        // The null argument has to be written out, since default arguments are not available
        // through a pointer to member; the direct calls further down leave it off.
        EXPECT_EQ((m_Engine.*k.load)(nullptr), 1);
        const int rows = m_Engine.GetResearch().GetTable(k.kind).GetRowCount();
        EXPECT_GT(rows, 2);
        counts.push_back(rows);
    }
    const std::vector<SimRequest> received = m_Sim.Received();
    // One request per load, in the order of the table. This stops the test on a mismatch, which
    // keeps the index into kinds within bounds below.
    ASSERT_EQ(received.size(), std::size(kinds));
    for (size_t i = 0; i < received.size(); ++i)
    {
        EXPECT_EQ(received[i].path, "/api/v1/corporate/actions" + std::string(kinds[i].path));
        EXPECT_EQ(received[i].query, kinds[i].query);
        EXPECT_EQ(received[i].Header("Cookie"), "");
    }

    m_Sim.AddCorporateActions();
    for (size_t i = 0; i < std::size(kinds); ++i)
    {
        EXPECT_EQ((m_Engine.*kinds[i].load)(nullptr), 1);
        // The simulator sends the earlier events again along with the new one, so growth by
        // exactly one shows that known ids were not added twice.
        EXPECT_EQ(m_Engine.GetResearch().GetTable(kinds[i].kind).GetRowCount(), counts[i] + 1);
    }

    // A failed reply or another status changes nothing.
    m_Sim.NextReply("/api/v1/corporate/actions/dividend", 500, R"({"data":[{"id":42}]})");
    // The body sent with status 500 is a valid dividend list, so the -1 comes from the status and
    // not from parsing.
    EXPECT_EQ(m_Engine.LoadCashDividends(), -1);
    m_Sim.FailNextGet("/api/v1/corporate/actions/type");
    EXPECT_EQ(m_Engine.LoadStockSplits(), -1);
    // Still the count after the reload: the event with id 42 from the refused reply was not added.
    EXPECT_EQ(m_Engine.GetResearch().GetTable(CorpActionKind::CashDividend).GetRowCount(), counts[3] + 1);
}
} // namespace corporate_actions_test
