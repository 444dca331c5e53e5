// The quote board's six filter rules as a table of cases, and one filter at
// work on a row view, where a value is taken up at the next rebuild.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/market/core/StockQuoteFilters.h"
#include "tables/DataTable.h"
#include "ui/core/GridRowView.h"

namespace stock_quote_filters_test
{
// Tells Passes() which filter class to ask. The rules are static functions of separate classes, so
// one table of cases needs this tag to reach them all.
enum class Rule
{
    Board,
    TradeBoard,
    Sector,
    SubSector,
    Index,
    Notations
};

// One question to one rule: with `value` chosen in the filter, does a row whose cell holds `cell`
// stay?
struct Case
{
    Rule rule;
    const char* value;
    const char* cell;
    bool passes;
};

// Calls the static rules directly, so no filter object, row view or rebuild is involved.
bool Passes(Rule rule, const std::string& value, const std::string& cell)
{
    // There is no default branch, which lets compilers warn when a new rule is added to the enum
    // but not here. The return after the switch covers values outside the enum.
    switch (rule)
    {
    case Rule::Board:
        return StockQuoteBoardFilter::Passes(value, cell);
    case Rule::TradeBoard:
        return StockQuoteTradeBoardFilter::Passes(value, cell);
    case Rule::Sector:
        return StockQuoteSectorFilter::Passes(value, cell);
    case Rule::SubSector:
        return StockQuoteSubSectorFilter::Passes(value, cell);
    case Rule::Index:
        return StockQuoteIndexFilter::Passes(value, cell);
    case Rule::Notations:
        return StockQuoteSpecialNotationsFilter::Passes(value, cell);
    }
    return false;
}

// Three kinds of rule are covered. Board, trade board, sector and sub-sector need the cell to
// equal the value byte for byte. Index looks for the value plus "#" anywhere in the cell, so
// "LQ45" needs "LQ45#". Notations splits the value at spaces and needs each token somewhere in the
// cell: "X Q " fails for want of a Q. Each rule has its own word for no filtering, and these are
// not interchangeable.
TEST(StockQuoteFiltersTest, RulesCompareBytesAsTheBoardsWordsSay)
{
    const std::vector<Case> cases = {
        {Rule::Board, "All", "NG", true},
        {Rule::Board, "RG", "RG", true},
        {Rule::Board, "RG", "TN", false},
        {Rule::Board, "all", "RG", false}, // the toggles' word is "All", exactly
        {Rule::Board, "ALL", "RG", false}, // the picker's word is not the toggles'
        {Rule::Board, "RG", "rg", false},
        {Rule::TradeBoard, "ALL", "Development Board", true},
        {Rule::TradeBoard, "All", "Main Board", false},
        {Rule::TradeBoard, "Main Board", "Main Board", true},
        {Rule::TradeBoard, "Main Board", "Main Board ", false},
        {Rule::Sector, "ALL SECTORS", "", true},
        {Rule::Sector, "FINANCE", "FINANCE", true},
        {Rule::Sector, "FINANCE", "", false}, // a stock without a sector goes once one is chosen
        {Rule::Sector, "FINANCE", "finance", false},
        {Rule::SubSector, "ALL SUBSECTORS", "BANK", true},
        {Rule::SubSector, "BANK", "BANK", true},
        {Rule::SubSector, "BANK", "BANKS", false},
        {Rule::Index, "ALL", "", true},
        {Rule::Index, "LQ45", "IDX80#LQ45#KOMPAS100#", true},
        {Rule::Index, "LQ45", "IDX80#LQ45", false}, // the name without its "#"
        {Rule::Index, "XYZ", "ABCXYZ#", true},      // no left boundary
        {Rule::Index, "IDX30", "IDX80#", false},
        {Rule::Index, "", "#", true}, // an empty name matches any "#"
        {Rule::Index, "all", "LQ45#", false},
        {Rule::Notations, "", "--X-E-------", true},
        {Rule::Notations, "ALL", "------------", true},
        {Rule::Notations, "X E ", "--X-E-------", true},
        {Rule::Notations, "E X ", "--X-E-------", true}, // any order
        {Rule::Notations, "X Q ", "--X-E-------", false},
        {Rule::Notations, "  X   ", "X", true}, // empty tokens skipped
        {Rule::Notations, "X", "", false},
    };
    // The message prints the rule as its number, counted from 0 in enum order, because an enum
    // class has no stream output of its own.
    for (const Case& c : cases)
        EXPECT_EQ(Passes(c.rule, c.value, c.cell), c.passes)
            << static_cast<int>(c.rule) << " value \"" << c.value << "\" cell \"" << c.cell << "\"";
}

/// A table of boards and index cells, as the quote table holds them.
std::shared_ptr<DataTable> QuoteRows()
{
    auto table = std::make_shared<DataTable>();
    table->AddColumn(ColumnType::Text, "ID", "ID", false, 10);
    table->AddColumn(ColumnType::Text, "BOARD", "Board", false, 10);
    table->AddColumn(ColumnType::Text, "INDEX", "Index", false, 10);
    table->SetKeyColumn(0);
    // The rows are not in key order, so the sorted lists expected later also prove the sort. The
    // empty index cell of BBCA.NG can pass the index filter only while that is set to "ALL".
    const std::vector<std::vector<std::string>> rows = {
        {"BBCA.RG", "RG", "LQ45#IDX30#"}, {"BBCA.NG", "NG", ""}, {"TLKM.RG", "RG", "IDX80#"}};
    for (const auto& cells : rows)
    {
        DataTable::ScopedLock lock(*table);
        DataRow* row = table->BeginRow();
        for (int i = 0; i < 3; ++i)
            row->SetString(i, cells[static_cast<std::size_t>(i)]);
        table->CommitRow();
    }
    return table;
}

// Returns the keys in display order after one rebuild, so each call is the moment at which changed
// filter values take effect.
std::vector<std::string> Shown(GridRowView& rows)
{
    // The new rows are committed only when Rebuild() reports true. Otherwise the keys below come
    // from the rows committed before.
    if (rows.Rebuild())
        rows.CommitRows();
    std::vector<std::string> keys;
    for (int r = 0; r < static_cast<int>(rows.GetShownRows().size()); ++r)
    {
        std::string key;
        rows.GetCellValue(r, 0, &key);
        keys.push_back(key);
    }
    return keys;
}

TEST(StockQuoteFiltersTest, AFilterValueIsTakenUpByTheNextRebuild)
{
    StockQuoteBoardFilter board;
    StockQuoteIndexFilter index;
    // Each filter gets its own neutral word, "All" for the board but "ALL" for the index. The
    // board rule would take "ALL" as a board name and drop every row.
    board.SetFilterValue("All");
    index.SetFilterValue("ALL");
    GridRowView rows;
    GridColumn key;
    key.dataColumn = 0;
    key.sortable = true;
    key.includeEmptyInSort = true;
    rows.AddColumn(key);
    // Copying the key column carries over its sort settings. The filter is set on the copy, so the
    // key column itself stays without one.
    GridColumn boardColumn = key;
    boardColumn.dataColumn = 1;
    boardColumn.filter = &board;
    rows.AddColumn(boardColumn);
    GridColumn indexColumn = key;
    indexColumn.dataColumn = 2;
    indexColumn.filter = &index;
    rows.AddColumn(indexColumn);
    rows.SetDataTable(QuoteRows());
    rows.SetViewAttached(true);
    rows.SetSortColumn(0, true);

    EXPECT_EQ(Shown(rows), (std::vector<std::string>{"BBCA.NG", "BBCA.RG", "TLKM.RG"}));
    // Only the filter object changes; the row view is not told. The next Rebuild() reads the new
    // value through the column's pointer.
    board.SetFilterValue("RG");
    EXPECT_EQ(Shown(rows), (std::vector<std::string>{"BBCA.RG", "TLKM.RG"}));
    // Both filters now apply together: RG leaves BBCA.RG and TLKM.RG, and of those only BBCA.RG
    // has "IDX30#" in its index cell.
    index.SetFilterValue("IDX30");
    EXPECT_EQ(Shown(rows), (std::vector<std::string>{"BBCA.RG"}));
    // Going back to the neutral words brings all three rows back, so filtering hides rows without
    // removing them from the table.
    board.SetFilterValue("All");
    index.SetFilterValue("ALL");
    EXPECT_EQ(Shown(rows), (std::vector<std::string>{"BBCA.NG", "BBCA.RG", "TLKM.RG"}));
}
} // namespace stock_quote_filters_test
