/*
 * Free functions that order list panels call from their own event handlers; nothing is kept
 * between calls. Grid, row view and event come in as arguments, and file names, sheet names and
 * tooltip texts come from OrderListState, so what stands here is the toolkit work around them. The
 * two event helpers also decide whether the event travels on.
 */
#include "orders/OrderListChores.h"

#include <filesystem>

#include <wx/clipbrd.h>
#include <wx/datetime.h>
#include <wx/event.h>

#include "trading/OrderListState.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/GridExport.h"
#include "ui/core/GridRowView.h"

void OrderListChores::PaintDark(std::initializer_list<CustomButton*> buttons)
{
    for (CustomButton* button : buttons)
    {
        button->FaceColour = wxColour(0, 0, 0);
        button->TextColour = wxColour(240, 240, 240);
        button->FocusFaceColour = wxColour(40, 40, 40);
        button->Refresh();
    }
}

void OrderListChores::FitGrid(CustomGrid& grid)
{
    if (grid.GetNumberRows() > 0)
        grid.AutoFitColumns();
    grid.LayoutFixedHeader();
    grid.LayoutFixedColumns();
    grid.LayoutSummaryBar();
}

void OrderListChores::ExportToday(CustomGrid& grid)
{
    const wxDateTime today = ExchangeToday();
    const int year = today.GetYear();
    // wxDateTime counts months from 0, so January gives 0 + 1 = 1 and December 11 + 1 = 12.
    const int month = static_cast<int>(today.GetMonth()) + 1;
    const int day = today.GetDay();
    const std::filesystem::path path = ExportPath(OrderListState::ExportFileName(year, month, day));
    grid.ExportToExcel(wxString::FromUTF8(path.string()),
                       wxString::FromUTF8(OrderListState::ExportSheetName(year, month, day)), true);
}

void OrderListChores::ShowRowTooltip(CustomGrid& grid, const GridRowView& rows, wxMouseEvent& event,
                                     int firstColumn, int secondColumn)
{
    // Skipped before the early return, so the motion is passed on from either way out.
    event.Skip();
    wxWindow* cells = grid.GetGridWindow();
    // The event's position is relative to the visible window. YToRow and XToCol need the scroll
    // offset added, or a scrolled grid would show another row's tooltip.
    const wxPoint at = grid.CalcUnscrolledPosition(event.GetPosition());
    const int row = grid.YToRow(at.y);
    const int column = grid.XToCol(at.x);
    if (row < 0 || column < 0)
    {
        cells->UnsetToolTip();
        return;
    }
    std::string tooltip;
    if (OrderListState::RowTooltip(rows.GetCellText(row, firstColumn), rows.GetCellText(row, secondColumn),
                                   tooltip))
        cells->SetToolTip(wxString::FromUTF8(tooltip));
}

void OrderListChores::CopyOnShortcut(wxKeyEvent& event, const std::string& command, CustomGrid& grid,
                                     const GridRowView& rows, int column)
{
    // The command is tested first, so other keys never open the clipboard. Past this point it is
    // open and must reach Close below.
    if (command != "Copy to Clipboard" || !wxTheClipboard->Open())
    {
        event.Skip();
        return;
    }
    std::string text;
    const wxArrayInt selected = grid.GetSelectedRows();
    if (!selected.empty())
        text = rows.GetCellText(selected.front(), column);
    wxTheClipboard->Clear();
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->Close();
}
