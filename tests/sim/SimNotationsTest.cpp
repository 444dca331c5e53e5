// The simulated broker's stock list as the engine receives it over the
// stream: the fixture's status remarks and special notations sit at their
// positions of the remark strings, each with its definition, and one stock
// is of a call-auction type.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/reference/RemarkNotations.h"
#include "tables/DataTable.h"
#include "tests/support/SimProcess.h"
#include "tests/support/StreamLogin.h"
#include "tests/support/WaitFor.h"

namespace sim_notations_test
{
class SimNotationsTest : public SimBrokerTest
{
protected:
    // The stock list and the definitions arrive over the stream after the login, so each is waited
    // for. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(StartEngineOnStream(m_Engine, m_Sim.StreamPort(), "budi.santoso"));
        ASSERT_TRUE(WaitFor([&] { return !Text(StockList(), "BUKA", StockListColumn::Code).empty(); }));
        ASSERT_TRUE(WaitFor([&] { return !Text(StockList(), "EMTK", StockListColumn::Code).empty(); }));
        ASSERT_TRUE(WaitFor([&] { return !Text(StockList(), "BBCA", StockListColumn::Code).empty(); }));
        ASSERT_TRUE(WaitFor([&] { return !Definition("29.X").empty(); }));
    }

    // GoogleTest calls this even when SetUp failed, so the thread is stopped before the engine is
    // destroyed.
    void TearDown() override { m_Engine.StopThread(); }

    const DataTable& StockList() { return m_Engine.GetReference().GetStockListTable(); }

    /// A text cell of the row `key`; empty without the row.
    static std::string Text(const DataTable& table, const std::string& key, int column)
    {
        // The lock covers both the lookup and the read, since the row belongs to the table. The
        // text is copied out before the lock is released.
        DataTable::ScopedLock lock(table);
        const DataRow* row = table.FindRow(key);
        std::string text;
        if (row != nullptr)
            row->GetString(column, text);
        return text;
    }

    std::string Remarks2(const std::string& code)
    {
        return Text(StockList(), code, StockListColumn::Remarks2);
    }
    // The key is the two-digit position, a dot and the character found there, as in "02.W". A
    // missing definition reads as an empty text.
    std::string Definition(const std::string& key)
    {
        return Text(m_Engine.GetReference().GetRemarkTable(), key, RemarkColumn::Description);
    }

    TIKOProClass m_Engine;
};

TEST_F(SimNotationsTest, FixtureStocksCarryStatusRemarksAndNotationsWithTheirDefinitions)
{
    const struct
    {
        const char* code;
        const char* stockType;
        // Positions count from 0 within the remark string; those not named must hold a dash.
        std::vector<std::pair<int, char>> marks;
        // Each code is followed by the separator. BUKA gives only "K " because its marks at 2 and
        // 29 lie outside the range, while EMTK's at 20 and 24 give "E L ".
        const char* codes; // what the engine reads at positions 18 to 28
    } cases[] = {
        {"BUKA", "Saham_CALL", {{2, 'W'}, {27, 'K'}, {29, 'X'}}, "K "},
        {"EMTK", "Saham", {{3, 'C'}, {20, 'E'}, {24, 'L'}}, "E L "},
        {"BBCA", "Saham", {}, ""},
        {"BBCASW1", "S_WARI", {}, ""},
        {"BBRI-R", "Saham", {}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        const std::string remarks = Remarks2(c.code);
        // Position 29 is read below, so the string needs at least 30 characters.
        ASSERT_GE(remarks.size(), 30u);
        EXPECT_EQ(Text(StockList(), c.code, StockListColumn::StockType), c.stockType);
        for (int position : {2, 3, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29})
        {
            char expected = '-';
            for (const auto& [at, character] : c.marks)
                if (at == position)
                    expected = character;
            EXPECT_EQ(remarks[static_cast<std::size_t>(position)], expected) << "position " << position;
        }
        for (const auto& [at, character] : c.marks)
        {
            char key[8];
            // The padding turns position 2 into "02", which matches the form of the definition
            // keys.
            std::snprintf(key, sizeof key, "%02d.%c", at, character);
            EXPECT_FALSE(Definition(key).empty()) << key << " has a definition";
        }
        // The codes are polled until they match. If they never do, the message shows what the
        // engine reads at that point.
        ASSERT_TRUE(WaitFor(
            [&]
            { return RemarkNotations::GetNotationCodes(m_Engine.GetReference(), c.code, " ") == c.codes; }))
            << RemarkNotations::GetNotationCodes(m_Engine.GetReference(), c.code, " ");
    }
    EXPECT_EQ(Definition("02.W"), "Special monitoring");
    EXPECT_EQ(Definition("29.X"), "Special monitoring board");
    EXPECT_EQ(Definition("03.C"), "Cum dividend");
    EXPECT_EQ(Definition("02.-"), "") << "a plain stock's dashes mean nothing";
}
} // namespace sim_notations_test
