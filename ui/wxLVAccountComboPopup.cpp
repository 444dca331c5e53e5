/*
 * Binds a table and shows its first two columns, ignoring null.
 */
#include "ui/wxLVAccountComboPopup.h"

#include "tables/DataTable.h"

void wxLVAccountComboPopup::SetDataTable(const DataTable* table)
{
    if (table == nullptr)
        return;
    m_table = table;
    AppendTableColumns(2);
    RefreshItemCount();
}
