#pragma once

#include <initializer_list>
#include <string>

class CustomButton;
class CustomGrid;
class GridRowView;
class wxKeyEvent;
class wxMouseEvent;

/// What the order lists' panels (the order list, the conditional-order list,
/// the GTC and trailing order lists) do alike around their grids. GUI thread only.
namespace OrderListChores
{
/// The buttons black with light labels (focused: dark grey), whatever the skin.
void PaintDark(std::initializer_list<CustomButton*> buttons);
/// Fits the columns to what the rows show (an empty grid keeps its widths)
/// and lays out the frozen header, columns and summary bar again.
void FitGrid(CustomGrid& grid);
/// Writes the grid into today's "OrderList_YYYY_MM_DD.xlsx" in the exports
/// folder, the sheet named after the day; the export says how it went.
void ExportToday(CustomGrid& grid);
/// A motion over the grid's cells (passed on): over a cell the tooltip is
/// the row's `firstColumn` text, else its `secondColumn` text, and stays as
/// it was when both are empty; outside the cells there is none.
void ShowRowTooltip(CustomGrid& grid, const GridRowView& rows, wxMouseEvent& event, int firstColumn,
                    int secondColumn);
/// A key whose shortcut `command` is "Copy to Clipboard" puts the text of
/// `column` of the first selected row ("" with none) on the clipboard and
/// is consumed; any other key, or a clipboard that does not open, is passed on.
void CopyOnShortcut(wxKeyEvent& event, const std::string& command, CustomGrid& grid, const GridRowView& rows,
                    int column);
} // namespace OrderListChores
