/*
 * Fills tables with a few hand-picked trades and checks what readers get back once rows are kept
 * packed. WriteTrade turns a Written record into cells, AppendTrade commits it under the table's
 * lock, and SeenCells flattens a row into strings so that two rows compare in one step. An
 * unpacked table filled with the same records is the reference for the full comparison.
 * KeepRowsPacked has to come after the columns are declared and before the first commit, because
 * it refuses a table that has rows.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "tables/DataTable.h"

// A table that keeps its rows packed reads every row as it was written:
// each cell of each kind (a column may hold another kind than its own),
// colours and strike-through, a row written again, many rows at once.
namespace
{
// WriteTrade addresses these columns by literal index and SeenCells loops over exactly ten, so a
// column added or moved here has to be followed there. The Int64 key in column 0 is why the tests
// look rows up with FindRowByInt64.
void DeclareTradeColumns(DataTable& table)
{
    table.AddColumn(ColumnType::Int64, "NO", "No", true, 30);
    table.AddColumn(ColumnType::Text, "TIME", "Time", true, 30);
    table.AddColumn(ColumnType::Double, "PRICE", "Price", true, 30);
    table.AddColumn(ColumnType::Int, "VOLUME", "Vol", true, 30);
    table.AddColumn(ColumnType::Char, "TYPE", "T", true, 30);
    table.AddColumn(ColumnType::Text, "NAME", "Name", true, 30);
    table.AddColumn(ColumnType::Float, "LAST", "Last", true, 30);
    table.AddColumn(ColumnType::Short, "LOTS", "Lots", true, 30);
    table.AddColumn(ColumnType::Bool, "HELD", "Held", true, 30);
    table.AddColumn(ColumnType::DateTime, "AT", "At", true, 30);
    table.SetKeyColumn(0);
}

// One field per column, in column order, then the attributes. kRows fills it by position, so the
// order of the fields matters.
struct Written
{
    std::int64_t number;
    std::string time;
    double price;
    int volume;
    char type;
    std::string name;
    float last;
    short lots;
    bool held;
    wxDateTime at;
    int colouredColumn; // -1 for none
    bool struck;
};

// Neither locks nor commits: the caller holds the lock and calls CommitRow afterwards.
void WriteTrade(DataRow& row, const Written& w)
{
    row.SetInt64(0, w.number);
    row.SetString(1, w.time);
    row.SetDouble(2, w.price);
    row.SetInt(3, w.volume);
    row.SetChar(4, w.type);
    // "<char>" is a marker that is never stored as text; it selects the char branch.
    if (w.name == "<char>")
        row.SetChar(5, 'X'); // a text column holding a char, as a trade's type does
    else
        row.SetString(5, w.name);
    row.SetFloat(6, w.last);
    row.SetShort(7, w.lots);
    row.SetBool(8, w.held);
    row.SetDateTime(9, w.at);
    if (w.colouredColumn >= 0)
    {
        // The colour depends on the column, 0x00FF02 for column 2, so a colour that came back on
        // another column would not match.
        row.SetTextColour(w.colouredColumn, 0x00FF00 + w.colouredColumn);
        row.SetBackColour(w.colouredColumn, 0x202020);
    }
    row.SetStrikethrough(1, w.struck);
}

void AppendTrade(DataTable& table, const Written& w)
{
    DataTable::ScopedLock lock(table);
    WriteTrade(*table.BeginRow(), w);
    table.CommitRow();
}

/// Every cell and attribute of a row, as readers see them.
std::vector<std::string> SeenCells(const DataRow& row)
{
    std::vector<std::string> seen;
    // Each entry reads kind:text/text colour/back colour/flags; column 2 of the first trade has
    // "/65282/2105376/" in it. The kind is included because an int 3 and a short 3 may print
    // alike. Comparing text also lets a NaN match itself, which == on doubles would not.
    for (int c = 0; c < 10; ++c)
        seen.push_back(std::to_string(row.GetCell(c).GetKind()) + ":" + row.GetCell(c).ToString() + "/" +
                       std::to_string(row.GetTextColour(c)) + "/" + std::to_string(row.GetBackColour(c)) +
                       "/" + (row.IsStrikethrough(c) ? "s" : "-") + (row.IsHighlighted(c) ? "h" : "-"));
    // The loop stops at ten cells, so a row of another length would otherwise go unnoticed.
    seen.push_back(std::to_string(row.GetCellCount()));
    return seen;
}

const std::string kLong(300, 'L'); // longer than a length byte
// The numbers are keys and must differ, or a later commit would insert nothing. The tests rely on
// key 2 standing at position 1. The values sit at the edges: NaN, infinity, the smallest int, a
// NUL char, empty and long texts, invalid dates, and colours on the first column, the last one and
// none.
const Written kRows[] = {
    {1, "09:00:01", 1500.0, 10, 'D', "BBCA", 1500.0f, 3, true, wxDateTime(1, wxDateTime::Mar, 2024, 9, 0, 1),
     2, false},
    {2, "09:00:02", 0.33, -7, 'F', "Bank Central Asia Tbk.", -2.5f, -300, false, wxDateTime(), -1, true},
    {std::numeric_limits<std::int64_t>::max(), "", std::nan(""), std::numeric_limits<int>::min(), '\0', kLong,
     std::numeric_limits<float>::infinity(), 0, false, wxDateTime(), 9, true},
    {-4, "10:15:59", 1e300, 0, 'x', "", 0.0f, 32767, true, wxDateTime(31, wxDateTime::Dec, 1999), 0, false},
    {5, "fourteen bytes", -0.0, 500, 'D', "<char>", 1e-30f, 1, false, wxDateTime(), 5, false},
};
} // namespace

TEST(PackedRows, EveryRowReadsAsWritten)
{
    DataTable plain;
    DataTable packed;
    DeclareTradeColumns(plain);
    DeclareTradeColumns(packed);
    ASSERT_TRUE(packed.KeepRowsPacked());
    for (const Written& w : kRows)
    {
        AppendTrade(plain, w);
        AppendTrade(packed, w);
    }
    DataTable::ScopedLock plainLock(plain);
    DataTable::ScopedLock packedLock(packed);
    ASSERT_EQ(packed.GetRowCount(), plain.GetRowCount());
    // All rows at once, in one hold: each keeps its own.
    std::vector<const DataRow*> rows;
    // Every pointer is collected before any row is read, so a row whose storage was reused for a
    // later one would show up as a mismatch.
    for (int position = 0; position < packed.GetRowCount(); ++position)
        rows.push_back(std::as_const(packed).GetRow(position));
    for (int position = 0; position < packed.GetRowCount(); ++position)
    {
        SCOPED_TRACE(position);
        EXPECT_EQ(SeenCells(*rows[static_cast<std::size_t>(position)]),
                  SeenCells(*std::as_const(plain).GetRow(position)));
    }
    const DataRow* found = packed.FindRowByInt64(2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, rows[1]) << "one row, read twice in a hold, is one row";
    // Without this check, a table that had quietly stayed unpacked would pass all the comparisons
    // above.
    EXPECT_GT(packed.GetPackedBytes(), 0u);
}

TEST(PackedRows, ARowWrittenAgainReadsItsNewValuesInTheNextHold)
{
    DataTable table;
    DeclareTradeColumns(table);
    ASSERT_TRUE(table.KeepRowsPacked());
    for (const Written& w : kRows)
        AppendTrade(table, w);
    {
        DataTable::ScopedLock lock(table);
        DataRow* row = table.FindRowByInt64(2);
        ASSERT_NE(row, nullptr);
        // The new name has 32 characters where the old one had 22, so the text does not fit in the
        // room it took before.
        row->SetString(5, "Bank Central Asia Tbk. (Persero)");
        row->SetDouble(2, 9075.0);
        // This trade was written without colours, so the row also gains an attribute it did not
        // have.
        row->SetTextColour(3, 0x0000FF);
        table.CommitRow();
    }
    // The block above has ended its hold, so these reads show what was kept beyond it.
    DataTable::ScopedLock lock(table);
    const DataRow& row = *std::as_const(table).GetRow(1);
    EXPECT_EQ(row.GetCell(5).ToString(), "Bank Central Asia Tbk. (Persero)");
    EXPECT_EQ(row.GetCell(2).ToDouble(), 9075.0);
    EXPECT_EQ(row.GetTextColour(3), 0x0000FF);
    EXPECT_EQ(row.GetCell(1).ToString(), "09:00:02") << "the cells not written again";
    EXPECT_EQ(std::as_const(table).GetRow(0)->GetCell(5).ToString(), "BBCA") << "the other rows";
}

TEST(PackedRows, ATableWithRowsOrTooManyColumnsIsNotPacked)
{
    DataTable table;
    DeclareTradeColumns(table);
    AppendTrade(table, kRows[0]);
    EXPECT_FALSE(table.KeepRowsPacked());
    DataTable wide;
    for (int c = 0; c < 256; ++c)
        wide.AddColumn(ColumnType::Int, "C" + std::to_string(c), "C", false, 10);
    EXPECT_FALSE(wide.KeepRowsPacked());
}
