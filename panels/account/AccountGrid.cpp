#include "panels/account/AccountGrid.h"

#include <initializer_list>
#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "tables/DataTable.h"
#include "ui/BoardPanel.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridRowView.h"

void AccountGrid::FitColumns(CustomGrid& grid)
{
    // The grid hides the columns the table declares hidden; those are not fitted.
    for (int column = 0; column < grid.GetNumberCols(); ++column)
    {
        const int width = grid.BestFitColumn(column, 0);
        if (width > 0)
            grid.SetColMinimalWidth(column, width);
    }
    grid.FitToPage = true;
}

void AccountGrid::Repaint(CustomGrid& grid)
{
    if (!grid.IsRefreshBusy())
        grid.StartRefresh();
    grid.ForceRefresh();
}

void AccountGrid::Release(CustomGrid& grid, CustomGridTableDT& table)
{
    grid.PauseRefresh();
    table.GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}

void AccountGrid::KeepOnlyExport(BoardPanel& bar)
{
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             bar.m_boardAll, bar.m_boardRG, bar.m_boardNG, bar.m_boardTN, bar.m_stockCombo,
             bar.m_accountCombo, bar.m_startDatePicker, bar.m_endDatePicker, bar.m_goButton, bar.m_fdChoice})
        control->Hide();
    bar.m_exportButton->Show();
    bar.GetSizer()->Show(bar.m_stockModeSizer, false);
    bar.m_allStocksRadio->SetValue(false);
    bar.m_oneStockRadio->SetValue(true);
    bar.m_stockCombo->Enable();
    bar.Layout();
}

CustomGrid& AccountGrid::SetUpGrid(UltimateGrid& host, CustomGridTableDT* table,
                                   std::initializer_list<Column> columns)
{
    GridRowView& rows = table->GetRowView();
    for (const Column& c : columns)
        rows.AddColumn(c.label, true, c.width, c.dataColumn, c.align, wxALIGN_CENTRE, c.colour, 0,
                       c.ascending, c.precision, c.includeEmpty, c.showZero, RendererKind::Default, 0,
                       c.summed ? SummaryType::Sum : SummaryType::None, nullptr, nullptr, true);
    CustomGrid& grid = *host.GetGrid();
    grid.SetTable(table, true, wxGrid::wxGridSelectRows);
    grid.SetRowLabelSize(0);
    grid.FitToPage = true;
    return grid;
}
