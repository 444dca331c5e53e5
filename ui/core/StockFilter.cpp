#include "ui/core/StockFilter.h"

#include <cctype>

#include "ui/core/GridRowView.h"

namespace
{
bool SameLetter(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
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

bool StockFilter::CellContains(const GridRowView& rows, int dataRow, int viewColumn, std::string_view text)
{
    const DataTable* table = rows.GetDataTable();
    if (table == nullptr || dataRow < 0)
        return false;
    DataTable::ScopedLock lock(*table);
    // GetRow checks the position itself: a row count first would count the rows again for every row tested.
    const DataRow* row = table->GetRow(dataRow);
    const GridColumn* column = rows.GetColumn(viewColumn);
    if (row == nullptr || column == nullptr || column->dataColumn == -1)
        return false;
    if (text.empty())
        return true;
    // A text cell is read in place; any other cell reads as its text.
    if (const std::string* cellText = row->GetCell(column->dataColumn).GetText())
        return ContainsIgnoringCase(*cellText, text);
    std::string converted;
    row->GetString(column->dataColumn, converted);
    return ContainsIgnoringCase(converted, text);
}
