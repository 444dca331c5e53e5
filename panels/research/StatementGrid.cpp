/*
 * Free functions that keep no state of their own: the caller holds the timer, the host and the
 * model and passes them in. Show comes first and returns the table that Release needs at the end.
 * In between, the caller's timer handler is meant to call Tick, and changes to the model go
 * through Change.
 */
#include "panels/research/StatementGrid.h"

#include <memory>

#include <wx/timer.h>

#include "panels/research/core/FinancialStatementModel.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/UltimateGrid.h"

namespace StatementGrid
{
CustomGridTableDT* Show(UltimateGrid& host, FinancialStatementModel& model, const std::locale& numbers,
                        int descriptionWidth, bool valueZeros, bool fitToPage)
{
    constexpr int kTextColour = 0xCCCCCC;
    auto* table = new CustomGridTableDT(numbers, 100);
    GridRowView& rows = table->GetRowView();
    const auto add = [&rows](const wxString& label, bool visible, int width, int data, int align, bool zeros)
    {
        rows.AddColumn(label, visible, width, data, align, wxALIGN_CENTRE_VERTICAL, kTextColour, 0, true, 0,
                       true, zeros, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    };
    // Added first to be view column 0, the one SetSort(0, true) below orders the rows by, although
    // it is hidden.
    add("No.", false, 0, StatementColumn::Id, wxALIGN_LEFT, true);
    add("Description", true, descriptionWidth, StatementColumn::Description, wxALIGN_LEFT, true);
    // Value k lands in view column 2 + k: three value columns become 2, 3 and 4. The count is read
    // once, so a later change of it in the model adds no column here.
    for (int k = 0; k < model.GetValueColumnCount(); ++k)
        add(wxEmptyString, true, 120, StatementColumn::FirstValue + k, wxALIGN_RIGHT, valueZeros);

    CustomGrid* grid = host.GetGrid();
    grid->SetTable(table, true, wxGrid::wxGridSelectRows);
    rows.SetDataTable(model.GetDisplayTable());
    host.SetMinSize(wxSize(10, 10));
    grid->SetFocus();
    grid->SetSort(0, true);
    grid->FitToPage = fitToPage;
    grid->AllowSorting = false;
    grid->SetRowLabelSize(0);
    grid->SetShowSummary(false);
    grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->ForceRefresh();
    return table;
}

void Change(wxTimer& refresh, UltimateGrid& host, const std::function<void()>& change)
{
    // With the timer stopped first, no tick can start a rebuild while the model changes. The
    // change has to return normally for the refresh to resume, and the timer then begins a full
    // new period.
    refresh.Stop();
    host.GetGrid()->PauseRefresh();
    change();
    host.GetGrid()->ResumeRefresh();
    refresh.Start(kRefreshMs);
}

bool Tick(wxWindow& panel, UltimateGrid& host)
{
    CustomGrid* grid = host.GetGrid();
    const bool start = !grid->IsRefreshBusy();
    if (start)
        grid->StartRefresh();
    panel.Refresh();
    host.UpdateScrollBars();
    return start;
}

void Release(UltimateGrid& host, CustomGridTableDT& table)
{
    host.GetGrid()->PauseRefresh();
    // The empty pointer detaches the model's table from the view; the grid table itself stays with
    // the grid.
    table.GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}
} // namespace StatementGrid
