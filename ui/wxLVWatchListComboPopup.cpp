/*
 * Binds a table and shows its first two columns, ignoring null.
 */
#include "ui/wxLVWatchListComboPopup.h"

#include "tables/DataTable.h"

void wxLVWatchListComboPopup::SetDataTable(const DataTable* table)
{
    if (table == nullptr)
        return;
    m_table = table;
    AppendTableColumns(2);
    RefreshItemCount();
}
