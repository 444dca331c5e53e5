#pragma once

#include <initializer_list>

class BoardPanel;
class CustomGrid;
class CustomGridTableDT;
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
/// Pauses the grid's refresh and lets go of the bound table, before the panel goes.
void Release(CustomGrid& grid, CustomGridTableDT& table);
/// The panel's filter bar keeps only its export button.
void KeepOnlyExport(BoardPanel& bar);
} // namespace AccountGrid
