#include "ui/core/StockFilter.h"

#include <cctype>

#include "ui/core/GridRowView.h"

namespace
{
bool SameLetter(char a, char b)
{
    const auto x = static_cast<unsigned char>(a);
    const auto y = static_cast<unsigned char>(b);
    if (x == y)
        return true;
    // Codes and names are ASCII: lowered here without a C library call per
    // byte (the filter tests every row of every rebuild, under the table's
    // lock); other bytes as the C library lowers them.
    if ((x | y) < 0x80)
        return (x | 0x20) == (y | 0x20) && static_cast<unsigned char>((x | 0x20) - 'a') < 26;
    return std::tolower(x) == std::tolower(y);
}

// Whether `text` contains `part`, both lower-cased byte by byte, without a
// lowered copy of either: the filter tests every row of every rebuild under
// the table's lock.
bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    if (part.size() > text.size())
        return false;
    for (std::size_t start = 0; start + part.size() <= text.size(); ++start)
    {
        std::size_t k = 0;
        while (k < part.size() && SameLetter(text[start + k], part[k]))
            ++k;
        if (k == part.size())
            return true;
    }
    return false;
}
} // namespace

bool StockFilter::Match(const GridRowView& rows, int dataRow, int viewColumn)
{
    return CellContains(rows, dataRow, viewColumn, GetRebuildText());
}

bool StockFilter::MatchRow(const GridRowView& rows, const DataRow& row, int /*dataRow*/, int viewColumn)
{
    return RowCellContains(rows, row, viewColumn, GetRebuildText());
}

bool StockFilter::KeepsEveryRow(const GridRowView& rows, int viewColumn, std::string_view text)
{
    const GridColumn* column = rows.GetColumn(viewColumn);
    return text.empty() && rows.GetDataTable() != nullptr && column != nullptr && column->dataColumn != -1;
}

bool StockFilter::CellContains(const GridRowView& rows, int dataRow, int viewColumn, std::string_view text)
{
    const DataTable* table = rows.GetDataTable();
    if (table == nullptr || dataRow < 0)
        return false;
    DataTable::ScopedLock lock(*table);
    // GetRow checks the position itself: a row count first would count the rows again for every row tested.
    const DataRow* row = table->GetRow(dataRow);
    return row != nullptr && RowCellContains(rows, *row, viewColumn, text);
}

bool StockFilter::RowCellContains(const GridRowView& rows, const DataRow& row, int viewColumn,
                                  std::string_view text)
{
    const GridColumn* column = rows.GetColumn(viewColumn);
    if (column == nullptr || column->dataColumn == -1)
        return false;
    if (text.empty())
        return true;
    // A text cell is read in place; any other cell reads as its text.
    if (const std::optional<std::string_view> cellText = row.GetCell(column->dataColumn).GetText())
        return ContainsIgnoringCase(*cellText, text);
    std::string converted;
    row.GetString(column->dataColumn, converted);
    return ContainsIgnoringCase(converted, text);
}

bool StockFilter::ContainsText(std::string_view text, std::string_view part)
{
    return ContainsIgnoringCase(text, part);
}

bool StockFilter::MatchText(std::string_view text)
{
    return ContainsText(text, GetRebuildText());
}
