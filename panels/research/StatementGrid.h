#pragma once

#include <functional>
#include <locale>

class CustomGridTableDT;
class FinancialStatementModel;
class UltimateGrid;
class wxTimer;
class wxWindow;

/// The grid both financial windows show their statements in, and the
/// rhythm they share: a refresh timer ticking every second, paused around
/// every change of the model. GUI thread only.
namespace StatementGrid
{
/// The refresh timer's period.
constexpr int kRefreshMs = 1000;

/// Shows the model's display table in `host`: a hidden "No." column,
/// "Description" `descriptionWidth` wide and one column 120 wide per value
/// column (zeros shown with `valueZeros`), all in (204,204,204); rows in the
/// order of their ID, no sorting by a click, no row labels, no summary bar.
/// Returns the grid's table, which the grid owns.
CustomGridTableDT* Show(UltimateGrid& host, FinancialStatementModel& model, const std::locale& numbers,
                        int descriptionWidth, bool valueZeros, bool fitToPage);
/// Runs `change` with `refresh` stopped and the grid's refresh paused,
/// then resumes both.
void Change(wxTimer& refresh, UltimateGrid& host, const std::function<void()>& change);
/// A tick of the refresh timer: a rebuild when none runs, `panel`
/// repainted and the scroll bars synced. True when a rebuild was started.
bool Tick(wxWindow& panel, UltimateGrid& host);
/// Before the model goes: the grid's refresh paused and the table let go.
void Release(UltimateGrid& host, CustomGridTableDT& table);
} // namespace StatementGrid
