#include "ui/core/StockFilter.h"

#include <algorithm>
#include <cctype>

#include "ui/core/GridRowView.h"

namespace
{
std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

bool StockFilter::Match(const GridRowView& rows, int dataRow, int viewColumn)
{
    return CellContains(rows, dataRow, viewColumn, GetRebuildValue().ToString());
}

bool StockFilter::CellContains(const GridRowView& rows, int dataRow, int viewColumn, const std::string& text)
{
    const DataTable* table = rows.GetDataTable();
    if (table == nullptr || dataRow < 0)
        return false;
    DataTable::ScopedLock lock(*table);
    const DataRow* row = dataRow < table->GetRowCount() ? table->GetRow(dataRow) : nullptr;
    const GridColumn* column = rows.GetColumn(viewColumn);
    if (row == nullptr || column == nullptr || column->dataColumn == -1)
        return false;
    std::string cell;
    row->GetString(column->dataColumn, cell);
    if (text.empty())
        return true;
    if (cell.size() < text.size())
        return false;
    return Lowered(cell).find(Lowered(text)) != std::string::npos;
}
