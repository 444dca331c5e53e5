#pragma once

#include <span>

class CustomGrid;
class CustomGridTableDT;
class GridRowView;

/// What the account panels' grids share. GUI thread only.
namespace AccountGrid
{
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
/// Adds `columns` to `rows` in order.
void AddPlainColumns(GridRowView& rows, std::span<const PlainColumn> columns);
/// Pauses the grid's refresh and lets go of the bound table, before the panel goes.
void Release(CustomGrid& grid, CustomGridTableDT& table);
} // namespace AccountGrid
