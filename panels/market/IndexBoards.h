#pragma once

#include <span>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

class GridRowView;
class UltimateGrid;
class wxChoice;
class CustomGridTableDT;
class wxWindow;

/// What the index, regional index and currency boards share: how their
/// columns are declared, the look of each skin and the refresh interval.
/// GUI thread only.
namespace IndexBoards
{
/// One column: black background, centred vertically, plain text, no
/// summary, no filter, sortable.
struct Column
{
    const char* label;
    int dataColumn;
    int width;
    bool right;     ///< right-aligned (numbers), else left
    int textColour; ///< 0x00BBGGRR, for cells whose row stores no colour
    bool ascending; ///< direction of the first sort
    int precision;
    bool showZero; ///< a zero shows, and empty cells take part in sorting
};

/// Adds `columns` to `rows` in order.
void AddColumns(GridRowView& rows, std::span<const Column> columns);

/// The colours a skin gives the boards' panel or label: "Dark", "Material"
/// (compared with their translations) or any other name.
struct SkinColours
{
    wxColour background;
    wxColour foreground;
};
SkinColours ColoursOf(const std::string& skin);

/// Puts `table` (the grid takes it) into a board's grid: whole rows are
/// selected, columns fit the page (sized to their text first with
/// `sizeColumns`), sorting is allowed, the first column is sorted ascending
/// and the grid takes the focus.
void ShowTable(UltimateGrid& grid, CustomGridTableDT* table, bool sizeColumns);
/// The skin's colours on `coloured` (the panel or its label), the skin to
/// the grid, and `panel` repaints.
void ApplyTheme(const std::string& skin, UltimateGrid& grid, wxWindow& panel, wxWindow& coloured);

/// The texts of a choice's items, in order.
std::vector<std::string> ChoiceItems(const wxChoice& choice);

/// Every refresh tick after a board's first runs this much later.
constexpr int kRefreshMs = 1000;
} // namespace IndexBoards
