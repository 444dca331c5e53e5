#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A grid's user-visible layout as one line of text, kept by panels inside
// their state text and so inside workspace files:
//   AllowSorting=1;FitToPage=0;ShowSummary=1;FixCol=0;Columns=(0:80:0|1:0:1|2:95:2);ColSort=2;SortOrder=0;
// Parsing and writing are pure; GridSettingsHost is what a grid offers to
// have a text applied to it or read from it. Any thread.

/// One column item: index, width in pixels (0 hidden) and display position.
struct GridColumnSetting
{
    int index = -1;
    int width = 0;
    int position = -1;

    bool operator==(const GridColumnSetting&) const = default;
};

/// A sort the text asks for.
struct GridSortSetting
{
    int column = -1;
    bool ascending = true;

    bool operator==(const GridSortSetting&) const = default;
};

/// What a settings text asks of a grid, entry by entry already reduced to its
/// effect. Unset members leave the grid's value as it is.
struct GridSettings
{
    std::optional<bool> allowSorting;
    std::optional<bool> fitToPage;
    std::optional<bool> showSummary;
    std::optional<int> fixCol;
    /// Each "Columns" entry that was not empty, in text order: every one
    /// first hides all columns, then shows or hides and moves its items.
    std::vector<std::vector<GridColumnSetting>> columnEntries;
    /// The last sort asked for by a SortOrder after a ColSort of 0 or more.
    std::optional<GridSortSetting> sort;
};

/// Reads a settings text. Entries end at ";", tokens at "=" (empty ones are
/// skipped); the first token is the key (exact, case-sensitive; others are
/// ignored) and every further token a value applied in turn, so FixCol=1=2
/// ends with 2. Numbers read like std::stoi ("1x" is 1); a value that does
/// not start with a number, or lies outside the int range, is ignored.
/// ColSort only marks a pending column for the SortOrder entries after it.
GridSettings ParseGridSettings(std::string_view text);

/// The int at the start of `token` read like std::stoi (leading white space,
/// a sign, decimal digits; the rest ignored); none when no digit starts it or
/// the number does not fit an int.
std::optional<int> ReadSettingsInt(std::string_view token);

/// A grid's state as SaveSettings writes it.
struct GridSettingsState
{
    bool allowSorting = false;
    bool fitToPage = false;
    bool showSummary = false;
    int fixCol = 0;
    /// Every column in index order; width from the grid (0 when hidden).
    std::vector<GridColumnSetting> columns;
    int sortColumn = -1;
    bool ascending = true;
};

/// The text of a state, entries in the fixed order; "Columns" only when
/// there is at least one column.
std::string FormatGridSettings(const GridSettingsState& state);

/// What a grid offers to settings texts; the grid control implements it over
/// itself and its table.
class GridSettingsHost
{
public:
    virtual ~GridSettingsHost() = default;

    /// The state SaveSettings writes.
    virtual GridSettingsState GetSettingsState() const = 0;
    virtual int GetSettingsColumnCount() const = 0;
    virtual void SetAllowSorting(bool allow) = 0;
    virtual void SetFitToPage(bool fit) = 0;
    /// Shows or hides the summary bar with its flag.
    virtual void SetSummaryShown(bool shown) = 0;
    /// The frozen column count, without a re-layout.
    virtual void SetFrozenColumns(int count) = 0;
    /// Marks the column not visible in the table and hides it in the grid.
    virtual void HideSettingsColumn(int column) = 0;
    /// Marks the column visible, shows it and gives it `width` pixels.
    virtual void ShowSettingsColumn(int column, int width) = 0;
    virtual void MoveSettingsColumn(int column, int position) = 0;
    virtual void SetSettingsSort(int column, bool ascending) = 0;
};

/// The widest a settings text makes a column: the width of the widest
/// screen a page is shown on.
inline constexpr int kWidestSettingsColumn = 3840;

/// Applies parsed settings to a grid, in the text's order for the columns;
/// nothing is refreshed. What no grid can show is brought within it: the
/// frozen columns to 0 .. the column count, a width to kWidestSettingsColumn.
void ApplyGridSettings(const GridSettings& settings, GridSettingsHost& grid);
