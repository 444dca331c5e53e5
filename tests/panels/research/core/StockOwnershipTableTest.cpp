// The stockholder aggregate reply loaded into the holders table: one row per
// "id", the later valid time winning, every other reply leaving it empty.
#include <string>

#include <gtest/gtest.h>

#include "panels/research/core/StockOwnershipTable.h"
#include "tables/DataTable.h"

namespace
{
namespace Column = StockOwnershipTable::Column;

// Gives each test a table that has its columns but no rows.
class StockOwnershipTableTest : public ::testing::Test
{
protected:
    void SetUp() override { StockOwnershipTable::Declare(m_Table); }

    // A missing row gives a marker text, so it cannot be mistaken for a row whose name is empty.
    // The text is copied out before the lock goes.
    std::string NameOf(int id)
    {
        DataTable::ScopedLock lock(m_Table);
        const DataRow* row = m_Table.FindRowByInt(id);
        return row ? row->GetCell(Column::Name).ToString() : "<none>";
    }

    DataTable m_Table;
};

// Ten elements that leave two rows. Id 11 is settled by time: 1 December beats 30 November, the
// October one comes too late in the list to win, and an unreadable or absent time never replaces a
// valid one. An absent, fractional or text id, or an element that is no object, makes no row.
const std::string kBbca = R"({"data":[
    {"id":11,"stockCode":"BBCA","investorId":"X1","investorName":"PT Dwimuria Investama Andalan",
     "investorType":"CP","investorLocalForeign":"L","totalHoldingShares":67729950000,"percentageOwnership":54.94,
     "updatedAt":"2026-11-30T16:00:00"},
    {"id":12,"investorName":"Anthoni Salim","investorType":"ID","investorLocalForeign":"L",
     "totalHoldingShares":"lots","percentageOwnership":1.77,"updatedAt":"2026-11-30T16:00:00"},
    {"id":11,"investorName":"later","updatedAt":"2026-12-01T16:00:00"},
    {"id":11,"investorName":"earlier","updatedAt":"2026-10-01T16:00:00"},
    {"id":11,"investorName":"unreadable","updatedAt":"kemarin"},
    {"id":11,"investorName":"no time"},
    {"investorName":"no id"},
    {"id":1.5,"investorName":"half an id"},
    {"id":"13","investorName":"a text id"},
    "BBCA"]})";
} // namespace

TEST_F(StockOwnershipTableTest, EachIdOnceWithTheLaterValidTime)
{
    EXPECT_EQ(StockOwnershipTable::Load(m_Table, 200, kBbca), 2);
    EXPECT_EQ(NameOf(11), "later");
    EXPECT_EQ(NameOf(12), "Anthoni Salim");
    // Taken after the NameOf calls, each of which locks for itself, and held while the row pointer
    // is in use.
    DataTable::ScopedLock lock(m_Table);
    const DataRow* salim = m_Table.FindRowByInt(12);
    ASSERT_NE(salim, nullptr);
    // Starting at -1 shows that the 0 below was read from the cell and is not just the initial
    // value.
    double total = -1;
    double pct = -1;
    salim->GetDouble(Column::Total, total);
    salim->GetDouble(Column::Percentage, pct);
    EXPECT_EQ(total, 0.0) << "a text where a number belongs reads as 0";
    EXPECT_DOUBLE_EQ(pct, 1.77);
    // The later element's empty fields replace the earlier's.
    EXPECT_EQ(m_Table.FindRowByInt(11)->GetCell(Column::Type).ToString(), "");
}

TEST_F(StockOwnershipTableTest, AnyOtherReplyEmptiesTheTable)
{
    // The first body would load under status 200, so there the status alone refuses it. The later
    // ones arrive with 200 but hold no list of elements under "data", or an empty one.
    const struct
    {
        int status;
        const char* body;
    } cases[] = {
        {404, R"({"data":[{"id":1,"investorName":"A"}]})"},
        {0, "Couldn't connect to server"},
        {401, R"({"error":"no session"})"},
        {200, ""},
        {200, "not json"},
        {200, R"({"data":{}})"},
        {200, R"({"data":[]})"},
        {200, R"([{"id":1}])"},
    };
    for (const auto& c : cases)
    {
        // Filled afresh for each case, so the zero rows afterwards prove that the load emptied the
        // table.
        ASSERT_EQ(StockOwnershipTable::Load(m_Table, 200, kBbca), 2);
        EXPECT_EQ(StockOwnershipTable::Load(m_Table, c.status, c.body), 0) << c.status << " " << c.body;
        EXPECT_EQ(m_Table.GetRowCount(), 0) << c.status << " " << c.body;
    }
}
