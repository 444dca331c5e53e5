/*
 * Checks how the world index and currency grids choose their rows, and how the saved texts behind
 * those choices are read. Rows are written into the tables of a MarketData, a row view is bound to
 * one table, attached and sorted, and then only its filter is changed. Each change takes effect in
 * two steps, a rebuild and a commit, which Shown performs before it reads the codes. The market is
 * declared before the view in each test, so the table outlives the view bound to it. The text
 * rules at the end need neither table nor view.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/market/MarketData.h"
#include "engine/stream/MarketColumns.h"
#include "panels/market/core/CurrencyRowView.h"
#include "panels/market/core/IndexBoardParams.h"
#include "panels/market/core/RegIndexRowView.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace IndexBoardFiltersTest
{
// The lock is held from BeginRow to CommitRow, so the row is filled and added as one step.
void AddWorldIndex(DataTable& table, const std::string& code, const std::string& region)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(WorldIndexColumn::Code, code);
    row->SetDouble(WorldIndexColumn::Close, 100);
    row->SetString(WorldIndexColumn::Region, region);
    table.CommitRow();
}

// The two rates of a row differ, so it matters which of them the Last column is bound to.
void AddRate(DataTable& table, const std::string& code, const std::string& base, double usd, double idr)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(CurrencyColumn::Code, code);
    row->SetString(CurrencyColumn::Base, base);
    row->SetDouble(CurrencyColumn::LastUsd, usd);
    row->SetDouble(CurrencyColumn::LastIdr, idr);
    table.CommitRow();
}

// Rebuilds as the grid's worker does and commits; the shown column 0 texts.
std::vector<std::string> Shown(GridRowView& rows)
{
    // Rebuild returns false when nothing has changed. There is nothing to commit then, and the
    // rows shown before are read again.
    if (rows.Rebuild())
        rows.CommitRows();
    std::vector<std::string> codes;
    for (int r = 0; r < static_cast<int>(rows.GetShownRows().size()); ++r)
        codes.push_back(rows.GetCellText(r, 0));
    return codes;
}

using Codes = std::vector<std::string>;

TEST(RegIndexRowView, RegionRule)
{
    struct Case
    {
        std::string region;
        std::string filter;
        bool passes;
    };
    // "All" is not quite all: Latin America and rows without a region are left out and appear only
    // under a filter of exactly their own text. An empty filter is no wildcard either, it passes
    // only an empty region.
    const Case cases[] = {
        {"Asia", "All", true},
        {"Asia", "Asia", true},
        {"Asia", "US", false},
        {"Asia", "asia", false}, // case counts
        {"Latin America", "All", false},
        {"Latin America", "Latin America", true},
        {"Latin America", "latin america", false},
        {"", "All", false},
        {"", "", true},
        {"Asia", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegIndexRowView::RegionPasses(c.region, c.filter), c.passes)
            << "region '" << c.region << "' filter '" << c.filter << "'";
}

TEST(RegIndexRowView, ARegionChangeRebuildsTheSameTable)
{
    MarketData market;
    DataTable& table = market.GetWorldIndexTable().Table;
    AddWorldIndex(table, "N225", "Asia");
    AddWorldIndex(table, "DJIA", "US");
    AddWorldIndex(table, "HSI", "Asia");
    // Added so that "All" has a row to leave out.
    AddWorldIndex(table, "BVSP", "Latin America");

    RegIndexRowView rows;
    rows.AddColumn(GridColumn{"Code", true, 40, WorldIndexColumn::Code});
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    // Sorted ascending by code, so the expected lists are alphabetical and do not follow the order
    // in which the rows were added.
    rows.SetSortColumn(0, true);
    EXPECT_EQ(rows.GetRegion(), "All");
    EXPECT_EQ(Shown(rows), (Codes{"DJIA", "HSI", "N225"}));
    EXPECT_FALSE(rows.Rebuild()) << "neither the table nor the region changed";

    // The table is untouched from here on, so the new region alone has to make Rebuild return
    // true; otherwise Shown would repeat the former list.
    rows.SetRegion("Asia");
    EXPECT_EQ(Shown(rows), (Codes{"HSI", "N225"}));
    rows.SetRegion("Latin America");
    EXPECT_EQ(Shown(rows), (Codes{"BVSP"}));
    rows.SetRegion("asia");
    EXPECT_EQ(Shown(rows), Codes{});
}

TEST(CurrencyRowView, BaseFilterAndLastColumn)
{
    MarketData market;
    DataTable& table = market.GetCurrencyTable().Table;
    AddRate(table, "USDIDR", "IDR", 1, 16125);
    AddRate(table, "EURUSD", "USD", 1.0821, 2);
    AddRate(table, "SGDIDR", "IDR", 3, 11952.5);

    CurrencyRowView rows;
    rows.AddColumn(GridColumn{"Code", true, 30, CurrencyColumn::Code});
    rows.AddColumn(GridColumn{"Base", true, 30, CurrencyColumn::Base});
    // Added on the dollar rate, as the board adds it; the base moves it.
    rows.AddColumn(GridColumn{"Last", true, 30, CurrencyColumn::LastUsd});
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    rows.SetSortColumn(0, true);
    // Looks the column up afresh at each call, because SetBase changes which data column it shows.
    const auto last = [&]
    {
        return rows.GetColumn(CurrencyRowView::LastColumn)->dataColumn;
    };

    rows.SetBase("IDR");
    // The column has moved already, before Shown rebuilds the rows.
    EXPECT_EQ(last(), CurrencyColumn::LastIdr);
    EXPECT_EQ(Shown(rows), (Codes{"SGDIDR", "USDIDR"}));

    rows.SetBase("USD");
    EXPECT_EQ(last(), CurrencyColumn::LastUsd);
    EXPECT_EQ(Shown(rows), Codes{"EURUSD"});

    // Another base filters exactly and leaves the column where it is.
    rows.SetBase("usd");
    EXPECT_EQ(last(), CurrencyColumn::LastUsd);
    EXPECT_EQ(Shown(rows), Codes{});
    rows.SetBase("IDR");
    EXPECT_EQ(last(), CurrencyColumn::LastIdr);
    EXPECT_EQ(Shown(rows), (Codes{"SGDIDR", "USDIDR"}));
}

TEST(IndexBoardParams, StateTexts)
{
    using namespace IndexBoardParams;
    // The settings run from the first "[" to the next "]", or to the end of the text if none
    // follows; without a "[" they are empty.
    EXPECT_EQ(GridSettings("Asia[abc]"), "abc");
    EXPECT_EQ(GridSettings("[a]b]"), "a");
    EXPECT_EQ(GridSettings("Europe"), "");
    EXPECT_EQ(GridSettings("x[open"), "open");
    EXPECT_EQ(Region("Asia[abc]"), "Asia");
    EXPECT_EQ(Region("Europe"), "Europe");
    EXPECT_EQ(Region(""), "All");
    // The region is what stands before the "["; when nothing does, it falls back to "All", with or
    // without settings behind it.
    EXPECT_EQ(Region("[abc]"), "All");
    EXPECT_EQ(Region("Latin America[x]"), "Latin America");
    EXPECT_EQ(Base(""), "IDR");
    EXPECT_EQ(Base("USD"), "USD");

    const std::vector<std::string> regions = {"All", "US", "Asia", "Europe", "Australia", "Future"};
    // The result is the position in the list, counted from 0, or -1. Case is ignored here, unlike
    // in the row filter, where "asia" matches nothing.
    EXPECT_EQ(FindChoiceIgnoringCase(regions, "asia"), 2);
    EXPECT_EQ(FindChoiceIgnoringCase(regions, "FUTURE"), 5);
    EXPECT_EQ(FindChoiceIgnoringCase(regions, "Latin America"), -1);
    EXPECT_EQ(FindChoiceIgnoringCase(regions, ""), -1);
}
} // namespace IndexBoardFiltersTest
