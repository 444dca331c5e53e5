/*
 * Looks up one order in an order queue's table and adds up the lots waiting ahead of it. Both
 * scans recognise the order through IsOrderNumber and hold the table's lock while they read rows.
 * FindOrderViewRow walks the rows as shown, CountVolumeLeft walks them in table order, so sorting
 * the grid does not change the volume ahead.
 */
#include "panels/market/core/OrderTrackingRows.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/stream/TopicColumns.h"
#include "panels/market/core/OrderQueueInput.h"
#include "tables/DataTable.h"
#include "ui/core/GridRowView.h"

namespace OrderTrackingRows
{
namespace Col = OrderTrackingColumn;

bool IsOrderNumber(std::string_view number, std::string_view wanted)
{
    // "+5" and "0005" are the order 5 the exchange writes as "5".
    const std::optional<std::int64_t> value = OrderQueueInput::ParseWholeNumber(number);
    const std::optional<std::int64_t> wantedValue = OrderQueueInput::ParseWholeNumber(wanted);
    // A number too large for 64 bits counts as no whole number and is compared as text.
    return value && wantedValue ? *value == *wantedValue : number == wanted;
}

int FindOrderViewRow(const GridRowView& rows, std::string_view orderNumber)
{
    const DataTable* table = rows.GetDataTable();
    if (table == nullptr)
        return -1;
    DataTable::ScopedLock lock(*table);
    const int shown = static_cast<int>(rows.GetShownRows().size());
    std::string number;
    for (int viewRow = 0; viewRow < shown; ++viewRow)
    {
        // The shown position is translated to a table row first; one without a row behind it is
        // skipped and the search goes on.
        const DataRow* row = table->GetRow(rows.ViewRowToDataRow(viewRow));
        if (row == nullptr)
            continue;
        row->GetString(Col::OrderNumber, number);
        if (IsOrderNumber(number, orderNumber))
            return viewRow;
    }
    return -1;
}

VolumeLeft CountVolumeLeft(const DataTable& table, std::string_view tracked)
{
    VolumeLeft left;
    DataTable::ScopedLock lock(table);
    std::string number;
    std::string status;
    for (int position = 0; position < table.GetRowCount(); ++position)
    {
        const DataRow* row = table.GetRow(position);
        if (row == nullptr)
            continue;
        row->GetString(Col::OrderNumber, number);
        row->GetString(Col::Status, status);
        // Tested before the balance is added, so the tracked order's own lots are not counted.
        // With Q 10, C 5, Q 20 and then the tracked Q row, the result is 30; were the tracked row
        // "C", the sum would be dropped for 0 and `left` set.
        if (IsOrderNumber(number, tracked))
        {
            if (status != "Q")
                left = {0, true};
            break;
        }
        if (status == "Q")
        {
            int balance = 0;
            row->GetInt(Col::VolumeBalance, balance);
            left.lots += balance;
        }
    }
    return left;
}
} // namespace OrderTrackingRows
