#pragma once

class CustomGrid;
class CustomGridTableDT;

/// What the account panels' grids share. GUI thread only.
namespace AccountGrid
{
/// Each shown column at least as wide as its contents, the columns fitted to the page.
void FitColumns(CustomGrid& grid);
/// Starts a rebuild unless one runs and repaints, for the panels' repaint timer.
void Repaint(CustomGrid& grid);
/// Pauses the grid's refresh and lets go of the bound table, before the panel goes.
void Release(CustomGrid& grid, CustomGridTableDT& table);
} // namespace AccountGrid
