#pragma once

#include <string>

#include "tables/DataTable.h"

/// The text of a cell of the order table's row `id`, read under its lock;
/// "<none>" when there is no such row.
inline std::string BondOrderText(DataTable& orders, const std::string& id, const std::string& key)
{
    DataTable::ScopedLock lock(orders);
    std::string text = "<none>";
    if (const DataRow* row = orders.FindRow(id))
        row->GetStringByKey(key, text);
    return text;
}
