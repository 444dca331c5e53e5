// The running trade's screen lines over the engine's 250-row ring, headless:
// which trade each line shows, the lap colours, when a rebuild runs, the
// cell texts by type; and the trade list's board filter.
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/market/core/RunningTradeRing.h"
#include "panels/market/core/TransDetailBoardFilter.h"
#include "tables/DataTable.h"
#include "tests/support/CommaLocale.h"

namespace running_trade_ring_test
{
constexpr int kYellow = RunningTradeRing::kEvenLapColour;
constexpr int kCyan = RunningTradeRing::kOddLapColour;

/// A ring with the engine's running-trade columns.
std::shared_ptr<DataTable> RingTable()
{
    auto table = std::make_shared<DataTable>();
    const short types[] = {ColumnType::Short,  ColumnType::Text,   ColumnType::Text, ColumnType::Text,
                           ColumnType::Double, ColumnType::Double, ColumnType::Int,  ColumnType::Double,
                           ColumnType::Double, ColumnType::Char,   ColumnType::Text, ColumnType::Text,
                           ColumnType::Char,   ColumnType::Text,   ColumnType::Short};
    int index = 0;
    for (const short type : types)
        table->AddColumn(type, std::string("C").append(std::to_string(index++)), "", true, 30);
    table->SetKeyColumn(0);
    return table;
}

/// Writes trade `s` (its time text is its number) as the engine does: the
/// first 250 append lines, later ones overwrite line s % 250.
void WriteTrade(DataTable& table, int sequence)
{
    DataTable::ScopedLock lock(table);
    const bool full = table.GetRowCount() >= RunningTradeRing::kRingRows;
    DataRow* row = nullptr;
    if (!full)
    {
        row = table.BeginRow();
        row->SetShort(0, static_cast<short>(table.GetRowCount()));
    }
    else
        row = table.FindRowByShort(static_cast<short>(table.GetAppendCount() % RunningTradeRing::kRingRows));
    ASSERT_NE(row, nullptr);
    row->SetString(1, std::to_string(sequence));
    row->SetString(2, sequence % 2 ? "BBCA" : "GOTO");
    row->SetString(3, "RG");
    row->SetDouble(4, 10000);
    row->SetDouble(5, 9975);
    row->SetInt(6, 15000);
    row->SetDouble(7, -25);
    row->SetDouble(8, -0.25);
    row->SetChar(9, 'D');
    row->SetString(10, "CC");
    row->SetString(11, "YP");
    row->SetChar(12, 'F');
    row->SetTextColour(5, 0x0000FF);
    row->SetTextColour(11, 0x123456);
    row->SetStrikethrough(2, sequence % 2 == 1);
    table.CommitRow();
    table.IncrementAppendCount();
    if (full)
        table.IncrementVersion();
}

class RunningTradeRingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Ring.SetDataTable(m_Table);
        m_Ring.SetViewAttached(true);
    }

    void Write(int trades)
    {
        for (int i = 0; i < trades; ++i)
            WriteTrade(*m_Table, m_Written++);
    }

    bool Rebuild()
    {
        const bool rebuilt = m_Ring.Rebuild();
        if (rebuilt)
            m_Ring.CommitRows();
        return rebuilt;
    }

    /// The trade each line shows (its time text), "" for an empty line.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < m_Ring.GetVisibleRows(); ++i)
            lines.push_back(m_Ring.GetLineText(i, RunningTradeRing::kTime));
        return lines;
    }

    std::shared_ptr<DataTable> m_Table = RingTable();
    RunningTradeRing m_Ring;
    int m_Written = 0;
};

TEST_F(RunningTradeRingTest, EachLineShowsTheNewestTradeOfItsPositionInTheLapColours)
{
    struct Case
    {
        int lines;
        int trades;
        /// The trade on each line (-1 empty) and its colour.
        std::vector<int> expected;
        std::vector<int> colours;
    };
    auto span = [](int lineCount, auto value)
    {
        std::vector<decltype(value(0))> out;
        for (int i = 0; i < lineCount; ++i)
            out.push_back(value(i));
        return out;
    };
    const std::vector<Case> cases = {
        // Lap 5 (odd) is being written: its five trades are cyan, the rest of lap 4 yellow.
        {20, 105, span(20, [](int i) { return i < 5 ? 100 + i : 80 + i; }),
         span(20, [](int i) { return i < 5 ? kCyan : kYellow; })},
        // The first lap: seven lines, the rest empty.
        {20, 7, span(20, [](int i) { return i < 7 ? i : -1; }), span(7, [](int) { return kYellow; })},
        // Lap 2 (even) has written nothing yet: every line is lap 1's, cyan.
        {20, 40, span(20, [](int i) { return 20 + i; }), span(20, [](int) { return kCyan; })},
        {20, 0, span(20, [](int) { return -1; }), {}},
        {0, 105, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, " << c.trades << " trades");
        m_Table->Clear();
        m_Written = 0;
        Write(c.trades);
        m_Ring.SetVisibleRows(c.lines);
        ASSERT_TRUE(Rebuild());
        std::vector<std::string> expected;
        for (const int trade : c.expected)
            expected.push_back(trade < 0 ? "" : std::to_string(trade));
        EXPECT_EQ(Lines(), expected);
        for (std::size_t i = 0; i < c.colours.size(); ++i)
        {
            const auto time = m_Ring.GetLineStyle(static_cast<int>(i), RunningTradeRing::kTime);
            const auto code = m_Ring.GetLineStyle(static_cast<int>(i), RunningTradeRing::kCode);
            ASSERT_TRUE(time && code) << i;
            EXPECT_EQ(time->textColour, c.colours[i]) << i;
            EXPECT_EQ(code->textColour, c.colours[i]) << i;
        }
        if (c.colours.size() < c.expected.size())
        {
            EXPECT_FALSE(m_Ring.GetLineStyle(static_cast<int>(c.colours.size()), RunningTradeRing::kTime));
        }
    }
}

TEST_F(RunningTradeRingTest, TheRingWrapsAt250AndWideScreensShowARingRowTwice)
{
    Write(251);
    m_Ring.SetVisibleRows(20);
    ASSERT_TRUE(Rebuild());
    // Trade 250 overwrote ring row 0; trade 249 stays in ring row 249.
    EXPECT_EQ(m_Ring.GetLineTrade(10), 250);
    EXPECT_EQ(m_Ring.GetLineText(10, RunningTradeRing::kTime), "250");
    EXPECT_EQ(m_Ring.GetLineTrade(9), 249);
    EXPECT_EQ(m_Ring.GetLineText(9, RunningTradeRing::kTime), "249");
    // Line 11 holds trade 231 (the previous lap), still in its ring row.
    EXPECT_EQ(m_Ring.GetLineText(11, RunningTradeRing::kTime), "231");

    Write(349); // 600 in all
    m_Ring.SetVisibleRows(300);
    ASSERT_TRUE(Rebuild());
    // Lines 0 and 250 hold trades 300 and 550: one ring row, the newer trade.
    EXPECT_EQ(m_Ring.GetLineTrade(0), 300);
    EXPECT_EQ(m_Ring.GetLineTrade(250), 550);
    EXPECT_EQ(m_Ring.GetLineText(0, RunningTradeRing::kTime), "550");
    EXPECT_EQ(m_Ring.GetLineText(250, RunningTradeRing::kTime), "550");
}

TEST_F(RunningTradeRingTest, LinesFollowANewHeightOrSortOnlyWhenTheRingOrSortMoved)
{
    Write(30);
    m_Ring.SetVisibleRows(20);
    ASSERT_TRUE(Rebuild());
    EXPECT_FALSE(Rebuild()) << "nothing new";

    // Growing: the new lines stay empty until the next trade.
    m_Ring.SetVisibleRows(40);
    EXPECT_FALSE(Rebuild());
    EXPECT_EQ(m_Ring.GetLineText(30, RunningTradeRing::kTime), "");
    EXPECT_EQ(m_Ring.GetLineText(5, RunningTradeRing::kTime), "25");
    Write(1);
    ASSERT_TRUE(Rebuild());
    EXPECT_EQ(m_Ring.GetLineText(30, RunningTradeRing::kTime), "30");
    EXPECT_EQ(m_Ring.GetLineText(5, RunningTradeRing::kTime), "5");

    // Shrunk below two rows: no line, nothing computed.
    m_Ring.SetVisibleRows(0);
    Write(1);
    ASSERT_TRUE(Rebuild());
    EXPECT_TRUE(m_Ring.GetShownRows().empty());
    EXPECT_EQ(m_Ring.GetLineText(0, RunningTradeRing::kTime), "");

    // Descending reads the list from its end.
    m_Ring.SetVisibleRows(10);
    Write(1); // 33 trades: lines 0 to 2 trades 30 to 32, lines 3 to 9 trades 23 to 29
    ASSERT_TRUE(Rebuild());
    m_Ring.SetSortColumn(-1, false);
    EXPECT_FALSE(Rebuild()) << "the direction alone is read at the cell";
    EXPECT_EQ(m_Ring.GetLineText(0, RunningTradeRing::kTime), "29");
    EXPECT_EQ(m_Ring.GetLineText(7, RunningTradeRing::kTime), "32");
    EXPECT_EQ(m_Ring.GetLineText(9, RunningTradeRing::kTime), "30");

    // A sort by a column that is not the ring's short line number keeps the list as it was.
    m_Ring.SetSortColumn(RunningTradeRing::kTime, true);
    Write(5);
    EXPECT_FALSE(Rebuild());
    EXPECT_EQ(m_Ring.GetLineText(0, RunningTradeRing::kTime), "30");

    // A cleared ring (its version back to 0) is seen, and its lines go.
    m_Ring.SetSortColumn(-1, true);
    ASSERT_TRUE(Rebuild());
    m_Table->Clear();
    ASSERT_TRUE(Rebuild());
    EXPECT_EQ(m_Ring.GetLineText(0, RunningTradeRing::kTime), "");
    EXPECT_FALSE(m_Ring.GetLineStyle(0, RunningTradeRing::kTime));
}

TEST_F(RunningTradeRingTest, CellsPrintEveryValueByTypeInTheRowsOwnColours)
{
    m_Ring.SetNumberLocale(CommaLocale());
    Write(2);
    m_Ring.SetVisibleRows(5);
    ASSERT_TRUE(Rebuild());
    const std::vector<std::string> expected = {"1",     "BBCA", "RG", "9,975", "15000", "-25",
                                               "-0.25", "D",    "CC", "YP",    "F"};
    for (int col = 0; col < RunningTradeRing::kColumnCount; ++col)
        EXPECT_EQ(m_Ring.GetLineText(1, col), expected[static_cast<std::size_t>(col)]) << col;
    EXPECT_EQ(m_Ring.GetLineText(1, 11), "");
    EXPECT_EQ(m_Ring.GetLineText(2, RunningTradeRing::kPrice), "") << "a line without a trade";

    // "Mkt" keeps the column's look; "Prc" to "S" the row's colour, else white.
    EXPECT_FALSE(m_Ring.GetLineStyle(1, RunningTradeRing::kBoard));
    EXPECT_EQ(m_Ring.GetLineStyle(1, RunningTradeRing::kPrice)->textColour, 0x0000FF);
    EXPECT_EQ(m_Ring.GetLineStyle(1, RunningTradeRing::kSeller)->textColour, 0x123456);
    EXPECT_EQ(m_Ring.GetLineStyle(1, RunningTradeRing::kBuyer)->textColour, RunningTradeRing::kWhite);
    // Code is struck through by its bit (odd trades here).
    EXPECT_TRUE(m_Ring.GetLineStyle(1, RunningTradeRing::kCode)->strikethrough);
    EXPECT_FALSE(m_Ring.GetLineStyle(0, RunningTradeRing::kCode)->strikethrough);
    EXPECT_FALSE(m_Ring.GetLineStyle(1, RunningTradeRing::kTime)->strikethrough);
}

TEST(TransDetailBoardFilterTest, AllPassesEveryRowOtherValuesOnlyTheirBoard)
{
    auto table = std::make_shared<DataTable>();
    table->AddColumn(ColumnType::Int64, "LINE_NUMBER", "Line", true, 30);
    table->AddColumn(ColumnType::Text, "BOARD_CODE", "Mkt", true, 30);
    table->SetKeyColumn(0);
    for (const char* board : {"RG", "NG", "TN", "rg", ""})
    {
        DataTable::ScopedLock lock(*table);
        DataRow* row = table->BeginRow();
        row->SetInt64(0, table->GetRowCount() + 1);
        if (*board != '\0')
            row->SetString(1, board);
        table->CommitRow();
    }
    TransDetailBoardFilter filter;
    GridRowView rows;
    GridColumn column;
    column.dataColumn = 1;
    column.filter = &filter;
    rows.AddColumn(column);
    rows.SetDataTable(table);

    struct Case
    {
        const char* value;
        std::vector<bool> passes; // RG, NG, TN, rg, no board
    };
    const std::vector<Case> cases = {
        {nullptr, {true, false, false, false, false}}, // "RG" from the start
        {"NG", {false, true, false, false, false}},    {"TN", {false, false, true, false, false}},
        {"All", {true, true, true, true, true}},       {"RG ", {false, false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        if (c.value)
            filter.SetFilterValue(c.value);
        filter.BeginRebuild();
        SCOPED_TRACE(c.value ? c.value : "(start)");
        EXPECT_EQ(filter.KeepsEveryRow(rows, 0), std::string(c.value ? c.value : "") == "All");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(filter.Match(rows, i, 0), c.passes[static_cast<std::size_t>(i)]) << i;
        EXPECT_FALSE(filter.Match(rows, 5, 0)) << "no such row";
    }
}
} // namespace running_trade_ring_test
