/*
 * Turns a grid's settings text into a GridSettings, writes a state back as text, and applies
 * parsed settings to a grid. Parsing splits at ";", then "=", and for column lists at "|" and ":",
 * and it skips what it can't read instead of failing. Nothing touches a grid until
 * ApplyGridSettings, which reaches it through GridSettingsHost alone. The formatter and the parser
 * share key names and field order, so a change to one needs the same change in the other.
 */
#include "ui/core/GridSettings.h"

#include <algorithm>
#include <climits>

namespace
{
/// The non-empty pieces of `text` between `separator`s.
std::vector<std::string_view> SettingsTokens(std::string_view text, char separator)
{
    // The views point into the caller's text, which must outlive them.
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            tokens.push_back(text.substr(start, end - start));
        // When no separator is left, end is the text's size, so start lands one past it and the
        // loop ends.
        start = end + 1;
    }
    return tokens;
}

/// The pieces of `text` between `separator`s, empty ones included.
std::vector<std::string_view> SettingsItems(std::string_view text, char separator)
{
    std::vector<std::string_view> items;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
        {
            // The last piece is added even when empty: "a|" gives "a" and "", and an empty text
            // gives one empty piece.
            items.push_back(text.substr(start));
            return items;
        }
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool IsSettingsSpace(char c)
{
    // Spelled out because std::isspace depends on the locale and is undefined for a negative char.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::optional<std::vector<GridColumnSetting>> ParseColumnsValue(std::string_view value)
{
    // A copy, since the brackets are erased from it. The views below point into this local, so
    // only numbers may leave the function.
    std::string text(value);
    if (const std::size_t open = text.find('('); open != std::string::npos)
        text.erase(open, 1);
    if (const std::size_t close = text.find(')'); close != std::string::npos)
        text.erase(close, 1);
    // "()" ends up here too, so it yields no entry and hides no columns.
    if (text.empty())
        return std::nullopt;
    std::vector<GridColumnSetting> items;
    for (const std::string_view item : SettingsItems(text, '|'))
    {
        GridColumnSetting column;
        // Empty fields are dropped before counting: "0::5" reads as index 0, width 5, with
        // position left at -1.
        const std::vector<std::string_view> tokens = SettingsTokens(item, ':');
        for (std::size_t i = 0; i < tokens.size(); ++i)
        {
            // An unreadable field keeps its default but still takes its place: "x:80:1" gives
            // index -1, width 80, position 1.
            const std::optional<int> number = ReadSettingsInt(tokens[i]);
            if (!number)
                continue;
            if (i == 0)
                column.index = *number;
            else if (i == 1)
                column.width = *number;
            else
                column.position = *number;
        }
        // An item without numbers is kept with index -1, which ApplyGridSettings skips.
        items.push_back(column);
    }
    return items;
}
} // namespace

std::optional<int> ReadSettingsInt(std::string_view token)
{
    std::size_t i = 0;
    while (i < token.size() && IsSettingsSpace(token[i]))
        ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
    {
        negative = token[i] == '-';
        ++i;
    }
    const std::size_t digits = i;
    long long value = 0;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9')
    {
        value = value * 10 + (token[i] - '0');
        // Checked at each digit, so value is at most 2147483648 before the next multiplication and
        // can't overflow a long long. The extra 1 lets INT_MIN through, as its sign is applied
        // later.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
        ++i;
    }
    if (i == digits)
        return std::nullopt;
    if (negative)
        value = -value;
    // Catches 2147483648 without a minus sign, which the loop lets pass.
    if (value > INT_MAX || value < INT_MIN)
        return std::nullopt;
    return static_cast<int>(value);
}

GridSettings ParseGridSettings(std::string_view text)
{
    GridSettings settings;
    // Lives across entries, because ColSort and SortOrder are separate ones:
    // "ColSort=2;SortOrder=0;" gives column 2, descending.
    int pendingSortColumn = -1;
    for (const std::string_view entry : SettingsTokens(text, ';'))
    {
        const std::vector<std::string_view> tokens = SettingsTokens(entry, '=');
        if (tokens.empty())
            continue;
        const std::string_view key = tokens[0];
        for (std::size_t i = 1; i < tokens.size(); ++i)
        {
            const std::string_view value = tokens[i];
            // Handled before the number is read, since a list starting with "(" is not a number
            // and would be skipped.
            if (key == "Columns")
            {
                if (auto items = ParseColumnsValue(value))
                    settings.columnEntries.push_back(std::move(*items));
                continue;
            }
            const std::optional<int> number = ReadSettingsInt(value);
            if (!number)
                continue;
            if (key == "AllowSorting")
                settings.allowSorting = *number != 0;
            else if (key == "FitToPage")
                settings.fitToPage = *number != 0;
            else if (key == "ShowSummary")
                settings.showSummary = *number != 0;
            else if (key == "FixCol")
                settings.fixCol = *number;
            else if (key == "ColSort")
                pendingSortColumn = *number;
            else if (key == "SortOrder" && pendingSortColumn >= 0)
                settings.sort = GridSortSetting{pendingSortColumn, *number != 0};
        }
    }
    return settings;
}

std::string FormatGridSettings(const GridSettingsState& state)
{
    std::string text;
    text += state.allowSorting ? "AllowSorting=1;" : "AllowSorting=0;";
    text += state.fitToPage ? "FitToPage=1;" : "FitToPage=0;";
    text += state.showSummary ? "ShowSummary=1;" : "ShowSummary=0;";
    text += "FixCol=";
    text += std::to_string(state.fixCol);
    text += ';';
    if (!state.columns.empty())
    {
        text += "Columns=(";
        for (std::size_t i = 0; i < state.columns.size(); ++i)
        {
            if (i > 0)
                text += '|';
            const GridColumnSetting& column = state.columns[i];
            text += std::to_string(column.index);
            text += ':';
            text += std::to_string(column.width);
            text += ':';
            text += std::to_string(column.position);
        }
        text += ");";
    }
    // Written even when nothing is sorted: the default of -1 makes the parser ignore the SortOrder
    // that follows, so ColSort must come first.
    text += "ColSort=";
    text += std::to_string(state.sortColumn);
    text += ';';
    text += state.ascending ? "SortOrder=1;" : "SortOrder=0;";
    return text;
}

void ApplyGridSettings(const GridSettings& settings, GridSettingsHost& grid)
{
    const int count = grid.GetSettingsColumnCount();
    if (settings.allowSorting)
        grid.SetAllowSorting(*settings.allowSorting);
    if (settings.fitToPage)
        grid.SetFitToPage(*settings.fitToPage);
    // A damaged text (a file edited by hand, a page of another system) must
    // not freeze columns the grid does not have.
    if (settings.fixCol)
        grid.SetFrozenColumns(std::clamp(*settings.fixCol, 0, count));
    if (settings.showSummary)
        grid.SetSummaryShown(*settings.showSummary);
    for (const std::vector<GridColumnSetting>& entry : settings.columnEntries)
    {
        // A column the entry does not list stays hidden.
        for (int c = 0; c < count; ++c)
            grid.HideSettingsColumn(c);
        for (const GridColumnSetting& column : entry)
        {
            if (column.index < 0 || column.index >= count)
                continue;
            // A hidden column is still moved below: "1:0:1" hides column 1 and puts it at position
            // 1.
            if (column.width < 1)
                grid.HideSettingsColumn(column.index);
            else
                // The toolkit sums the widths in an int: a column of a billion
                // pixels overflows it and the grid draws nothing at all.
                grid.ShowSettingsColumn(column.index, std::min(column.width, kWidestSettingsColumn));
            // The toolkit has no place beyond the last column for it.
            if (column.position >= 0 && column.position < count)
                grid.MoveSettingsColumn(column.index, column.position);
        }
    }
    if (settings.sort)
        grid.SetSettingsSort(settings.sort->column, settings.sort->ascending);
}
