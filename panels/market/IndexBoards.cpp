/*
 * Sets up and colours the grids of market boards through free functions that store nothing between
 * calls. A board first fills its row view with AddColumns, then ShowTable hands the table to the
 * grid, because sizing and sorting work on columns that must already be there. ApplyTheme takes
 * its colour pair from ColoursOf and passes the skin name on to the grid.
 */
#include "panels/market/IndexBoards.h"

#include <wx/choice.h>
#include <wx/intl.h>

#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridRowView.h"

namespace IndexBoards
{
void AddColumns(GridRowView& rows, std::span<const Column> columns)
{
    for (const Column& column : columns)
        rows.AddColumn(column.label, true, column.width, column.dataColumn,
                       column.right ? wxALIGN_RIGHT : wxALIGN_LEFT, wxALIGN_CENTRE_VERTICAL,
                       column.textColour, 0x000000, column.ascending, column.precision, column.showZero,
                       column.showZero, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
}

SkinColours ColoursOf(const std::string& skin)
{
    // The match is against the translated names. Where a catalogue translates "Dark", the English
    // word matches nothing here and gets the last pair, light grey 192 on near-black 16.
    const wxString name = wxString::FromUTF8(skin);
    if (name == wxGetTranslation("Dark"))
        return {wxColour(0, 0, 0), wxColour(240, 240, 240)};
    if (name == wxGetTranslation("Material"))
        return {wxColour(0, 0, 0), wxColour(255, 255, 255)};
    return {wxColour(16, 16, 16), wxColour(192, 192, 192)};
}

void ShowTable(UltimateGrid& grid, CustomGridTableDT* table, bool sizeColumns)
{
    CustomGrid* cells = grid.GetGrid();
    cells->SetTable(table, true, wxGrid::wxGridSelectRows);
    if (sizeColumns)
        cells->AutoSizeColumns();
    cells->FitToPage = true;
    cells->AllowSorting = true;
    grid.SetMinSize(wxSize(10, 10));
    cells->SetFocus();
    cells->SetSort(0, true);
}

void ApplyTheme(const std::string& skin, UltimateGrid& grid, wxWindow& panel, wxWindow& coloured)
{
    const SkinColours colours = ColoursOf(skin);
    coloured.SetBackgroundColour(colours.background);
    coloured.SetForegroundColour(colours.foreground);
    grid.ApplyTheme(skin);
    panel.Refresh();
}

std::vector<std::string> ChoiceItems(const wxChoice& choice)
{
    std::vector<std::string> items;
    // A choice without items gives an empty vector.
    for (unsigned i = 0; i < choice.GetCount(); ++i)
        items.push_back(choice.GetString(i).utf8_string());
    return items;
}
} // namespace IndexBoards
