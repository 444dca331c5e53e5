#include "orders/core/OrderListRows.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/accountdata/OrderListData.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace Col = OrderListColumn;

std::vector<OrderListRows::Row> OrderListRows::CopyOut(const DataTable& orders)
{
    std::vector<Row> rows;
    DataTable::ScopedLock lock(orders);
    const int count = orders.GetRowCount();
    rows.reserve(static_cast<std::size_t>(count));
    for (int position = 0; position < count; ++position)
    {
        const DataRow* row = orders.GetRow(position);
        if (row == nullptr || row->GetCell(Col::OrderNumber).ToString().empty())
            continue;
        Row copy;
        copy.cells.assign(row->GetCells(), row->GetCells() + row->GetCellCount());
        copy.statusColour = row->GetTextColour(Col::Status);
        rows.push_back(std::move(copy));
    }
    return rows;
}

void OrderListRows::Refill(DataTable& shown, std::vector<Row> rows)
{
    DataTable::ScopedLock lock(shown);
    shown.Clear();
    for (Row& order : rows)
    {
        const std::string key = order.cells.empty() ? std::string() : order.cells.front().ToString();
        DataRow* row = shown.FindRow(key);
        const bool added = row == nullptr;
        if (added)
            row = shown.BeginRow();
        // The first write widens the row to every column of the schema.
        row->SetString(Col::OrderNumber, key);
        const int width = std::min(row->GetCellCount(), static_cast<int>(order.cells.size()));
        for (int column = 0; column < width; ++column)
            row->CellBelowCount(column) = std::move(order.cells[static_cast<std::size_t>(column)]);
        row->SetBool(Col::Check, false);
        row->SetTextColour(Col::Status, order.statusColour);
        if (added)
            shown.CommitRow();
        else
            shown.IncrementVersion();
    }
}
