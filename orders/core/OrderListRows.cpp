/*
 * Reads orders out of one table and writes them into another as plain rows, with KeyedRowCopy
 * handling the cells. The status colour is not part of a cell's value, so each Row carries it
 * beside the cells.
 */
#include "orders/core/OrderListRows.h"

#include <utility>

#include "engine/accountdata/OrderListData.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tables/KeyedRowCopy.h"

namespace Col = OrderListColumn;

std::vector<OrderListRows::Row> OrderListRows::CopyOut(const DataTable& orders)
{
    std::vector<int> colours;
    std::vector<KeyedRowCopy::Cells> cells = KeyedRowCopy::CopyOut(
        orders, [&colours](const DataRow& row) { colours.push_back(row.GetTextColour(Col::Status)); });
    std::vector<Row> rows(cells.size());
    // Pairing by index relies on the callback having run once for each copied row, in the order of
    // `cells`.
    for (std::size_t index = 0; index < rows.size(); ++index)
    {
        rows[index].cells = std::move(cells[index]);
        rows[index].statusColour = colours[index];
    }
    return rows;
}

void OrderListRows::Refill(DataTable& shown, std::vector<Row> rows)
{
    std::vector<KeyedRowCopy::Cells> cells;
    cells.reserve(rows.size());
    for (Row& order : rows)
        cells.push_back(std::move(order.cells));
    // Only the cells were moved out, so the callback can still read each row's colour by index.
    KeyedRowCopy::Refill(shown, std::move(cells),
                         [&rows](DataRow& row, std::size_t index)
                         {
                             row.SetBool(Col::Check, false);
                             row.SetTextColour(Col::Status, rows[index].statusColour);
                         });
}
