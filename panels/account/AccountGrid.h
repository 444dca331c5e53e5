#pragma once

#include <initializer_list>
#include <locale>
#include <span>

class CustomButton;
class CustomGrid;
class CustomGridTableDT;
class DataTable;
class UltimateGrid;

/// What the account panels' grids share. GUI thread only.
namespace AccountGrid
{
/// One column of a portfolio page's grid: every column is shown, centred
/// vertically, without a back colour, sortable and drawn by the default renderer.
struct Column
{
    const char* label;
    int dataColumn;
    int width;
    int align;
    /// Text colour, wx long form 0x00BBGGRR.
    int colour;
    bool ascending;
    int precision;
    bool includeEmpty;
    bool showZero;
    bool summed;
};
/// Declares the columns on `table` in order and hands it to the grid of
/// `host`, which owns it: whole rows selected, no row labels, the columns
/// fitted to the page.
CustomGrid& SetUpGrid(UltimateGrid& host, CustomGridTableDT* table, std::initializer_list<Column> columns);

/// Each shown column at least as wide as its contents, the columns fitted to the page.
void FitColumns(CustomGrid& grid);
/// Starts a rebuild unless one runs and repaints, for the panels' repaint timer.
void Repaint(CustomGrid& grid);
/// A column of the trade panels' grids: text (204,204,204) on black,
/// centred vertically, visible, sortable, plain, no decimals, no filter.
struct PlainColumn
{
    const char* label;
    int dataColumn;
    int width;
    int horizontalAlign;
    bool ascending;
    bool includeEmptyInSort;
    bool showZero;
    int summaryType;
};
/// Gives the grid of `host` a table view (`reserve` rows, owned by the grid,
/// whole rows selected) with `columns` over `shown`, each column at least as
/// wide as its contents (FitColumns), sorted by column 0 ascending and
/// sortable by a click, and the focus. The view, which the grid owns.
CustomGridTableDT* BuildPlainGrid(UltimateGrid& host, const std::locale& numbers, int reserve,
                                  std::span<const PlainColumn> columns, DataTable& shown);
/// Repaint, then the host's scroll bars in step with its grid, for a repaint timer.
void RepaintHost(UltimateGrid& host);
/// A button black with a light label and a dark grey focus, whatever the skin.
void PaintBlack(CustomButton& button);
/// Pauses the grid's refresh and lets go of the bound table, before the panel goes.
void Release(CustomGrid& grid, CustomGridTableDT& table);
} // namespace AccountGrid
