/*
 * Describes the columns of the holdings and order grids as constant arrays and turns each array
 * into a grid table. A factory creates the row view, the shared helper adds one view column per
 * array entry and attaches the data, and the finished table takes over the view. Bind then gives
 * that table to a grid and sets its sorting. The data table is shared with the view, so it lives
 * at least as long as the view needs it.
 */
#include "products/funds/ReTIKOGrids.h"

#include <span>
#include <utility>

#include <wx/defs.h>
#include <wx/grid.h>

#include "products/funds/core/FundAccountData.h"
#include "products/funds/core/FundOrderRowView.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridRowView.h"

namespace
{
constexpr int kReTIKOGridReserve = 100;
constexpr int kReTIKOGridText = 0xCCCCCC;
constexpr int kReTIKOGridBack = 0x000000;

// The arrays below fill this by position, so a new field belongs at the end, and a later flag can
// be set only by writing out those before it.
struct ReTIKOGridColumn
{
    const char* label;
    /// The table's column key; nullptr for the row number.
    const char* key;
    int width;
    int align;
    bool ascending = false;
    int precision = 0;
    /// Summed in the summary bar.
    bool sum = false;
    /// Sorted by this column, rows where it is 0 or empty are left out.
    bool hideEmpty = false;
    bool button = false;
};

// Amounts and gain are summed, but prices, units and the percentage are not. In "Unit Dimiliki"
// the values false, 4, false, true mean not ascending, four decimals, no sum, and empty rows
// hidden when sorted by it.
constexpr ReTIKOGridColumn kPortfolioGridColumns[] = {
    {"No.", nullptr, 40, wxALIGN_RIGHT, true},
    {"Name", "fundName", 80, wxALIGN_LEFT, true},
    {"Type", "fundType", 80, wxALIGN_LEFT},
    {"Total Investasi", "runningNominal", 40, wxALIGN_RIGHT, false, 0, true, true},
    {"Unit Dimiliki", "custody", 40, wxALIGN_RIGHT, false, 4, false, true},
    {"NAV Rata-rata", "avgPrice", 40, wxALIGN_RIGHT, false, 4},
    {"NAV Saat ini", "marketPrice", 40, wxALIGN_RIGHT, false, 4},
    {"Nilai Rata-rata", "averagevalue", 40, wxALIGN_RIGHT, false, 0, true, true},
    {"Nilai Pasar", "marketvalue", 40, wxALIGN_RIGHT, false, 0, true, true},
    {"+/-", "gain", 40, wxALIGN_RIGHT, false, 2, true, true},
    {"+/- (%)", "gainpct", 40, wxALIGN_RIGHT, false, 2},
    {"Beli", "Beli", 80, wxALIGN_CENTRE, false, 0, false, false, true},
    {"Jual", "Jual", 80, wxALIGN_CENTRE, false, 0, false, false, true},
};

// No column here is summed or hides empty rows. The date stays at position 1 because Bind sorts by
// that position.
constexpr ReTIKOGridColumn kOrderGridColumns[] = {
    {"No.", nullptr, 40, wxALIGN_RIGHT, true},
    {"Date", FundAccountData::kOrderDateKey, 100, wxALIGN_LEFT, true},
    {"Name", "fundName", 40, wxALIGN_LEFT, true},
    {"Type", "fundType", 40, wxALIGN_LEFT},
    {"Order Type", "trxType", 60, wxALIGN_LEFT},
    {"Nominal (Rp.)", "grossAmount", 120, wxALIGN_RIGHT},
    {"Status", "status", 40, wxALIGN_LEFT},
};

// Returns a table the caller owns until Bind passes it to a grid. Each key in `columns` has to
// exist in the schema of `rows`.
CustomGridTableDT* NewReTIKOGridTable(std::unique_ptr<GridRowView> view,
                                      const std::shared_ptr<DataTable>& rows,
                                      std::span<const ReTIKOGridColumn> columns, const std::locale& numbers)
{
    const ColumnSchema& schema = rows->GetSchema();
    for (const ReTIKOGridColumn& column : columns)
    {
        // The buttons are drawn dark on the light grey the text is in elsewhere.
        const int text = column.button ? kReTIKOGridBack : kReTIKOGridText;
        const int back = column.button ? kReTIKOGridText : kReTIKOGridBack;
        // The view finds data by schema index, so grid order and data order may differ; -1 marks
        // the row number, which has no data column. hideEmpty goes in negated, as the view is told
        // whether to keep such rows.
        view->AddColumn(column.label, true, column.width,
                        column.key != nullptr ? schema.GetIndex(column.key) : -1, column.align,
                        wxALIGN_CENTRE_VERTICAL, text, back, column.ascending, column.precision,
                        !column.hideEmpty, true, column.button ? RendererKind::Button : RendererKind::Default,
                        0, column.sum ? SummaryType::Sum : SummaryType::None, nullptr, nullptr, true);
    }
    // This has to come before the move below, which leaves `view` null.
    view->SetDataTable(rows);
    return new CustomGridTableDT(numbers, std::move(view));
}
} // namespace

void ReTIKOGrids::Bind(UltimateGrid& host, CustomGridTableDT* table, bool ascending)
{
    CustomGrid& grid = *host.GetGrid();
    // Passing true makes the grid the owner: it deletes the table, so one table must not be bound
    // to two grids or deleted by the caller.
    grid.SetTable(table, true, wxGrid::wxGridSelectRows);
    grid.AllowSorting = true;
    grid.FitToPage = true;
    // Position 1 is the first column after "No.": the fund name for holdings, the date for orders.
    grid.SetSort(1, ascending);
}

CustomGridTableDT* ReTIKOGrids::NewPortfolioTable(const std::shared_ptr<DataTable>& holdings,
                                                  const std::locale& numbers)
{
    return NewReTIKOGridTable(std::make_unique<GridRowView>(kReTIKOGridReserve), holdings,
                              kPortfolioGridColumns, numbers);
}

CustomGridTableDT* ReTIKOGrids::NewOrderTable(const std::shared_ptr<DataTable>& orders,
                                              const std::locale& numbers)
{
    // This is the date's index in the data table, not its place in the grid, which is 1.
    const int date = orders->GetSchema().GetIndex(FundAccountData::kOrderDateKey);
    return NewReTIKOGridTable(std::make_unique<FundOrderRowView>(kReTIKOGridReserve, date), orders,
                              kOrderGridColumns, numbers);
}
