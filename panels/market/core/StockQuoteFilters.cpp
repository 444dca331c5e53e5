#include "panels/market/core/StockQuoteFilters.h"

#include <string>

#include "tables/DataTable.h"
#include "ui/core/GridRowView.h"

bool StockQuoteTextFilter::Match(const GridRowView& rows, int dataRow, int viewColumn)
{
    const DataTable* table = rows.GetDataTable();
    if (table == nullptr || dataRow < 0)
        return false;
    DataTable::ScopedLock lock(*table);
    const DataRow* row = table->GetRow(dataRow);
    return row != nullptr && MatchRow(rows, *row, dataRow, viewColumn);
}

bool StockQuoteTextFilter::MatchRow(const GridRowView& rows, const DataRow& row, int /*dataRow*/,
                                    int viewColumn)
{
    const GridColumn* column = rows.GetColumn(viewColumn);
    if (column == nullptr || column->dataColumn < 0)
        return false;
    // Text cells are compared in place: the board tests every row of every rebuild under the table's lock.
    if (const std::string* text = row.GetCell(column->dataColumn).GetText())
        return m_Passes(GetRebuildText(), *text);
    std::string converted;
    row.GetString(column->dataColumn, converted);
    return m_Passes(GetRebuildText(), converted);
}

bool StockQuoteTextFilter::KeepsEveryRow(const GridRowView& rows, int viewColumn) const
{
    const GridColumn* column = rows.GetColumn(viewColumn);
    return m_PassesAll(GetRebuildText()) && rows.GetDataTable() != nullptr && column != nullptr &&
           column->dataColumn >= 0;
}

bool StockQuoteBoardFilter::Passes(std::string_view value, std::string_view cell)
{
    return PassesAll(value) || cell == value;
}

bool StockQuoteTradeBoardFilter::Passes(std::string_view value, std::string_view cell)
{
    return PassesAll(value) || cell == value;
}

bool StockQuoteSectorFilter::Passes(std::string_view value, std::string_view cell)
{
    return PassesAll(value) || cell == value;
}

bool StockQuoteSubSectorFilter::Passes(std::string_view value, std::string_view cell)
{
    return PassesAll(value) || cell == value;
}

bool StockQuoteIndexFilter::Passes(std::string_view value, std::string_view cell)
{
    if (PassesAll(value))
        return true;
    std::string pattern(value);
    pattern += '#';
    return cell.find(pattern) != std::string_view::npos;
}

bool StockQuoteSpecialNotationsFilter::Passes(std::string_view value, std::string_view cell)
{
    if (PassesAll(value))
        return true;
    std::size_t start = 0;
    while (start < value.size())
    {
        std::size_t end = value.find(' ', start);
        if (end == std::string_view::npos)
            end = value.size();
        const std::string_view token = value.substr(start, end - start);
        if (!token.empty() && cell.find(token) == std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}

bool StockQuoteTextFilter::MatchText(std::string_view text)
{
    return m_Passes(GetRebuildText(), text);
}
