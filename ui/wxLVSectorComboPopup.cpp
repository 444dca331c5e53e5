/*
 * Binds a table and shows its first column, ignoring null.
 */
#include "ui/wxLVSectorComboPopup.h"

#include "tables/DataTable.h"

void wxLVSectorComboPopup::SetDataTable(const DataTable* table)
{
    if (table == nullptr)
        return;
    m_table = table;
    AppendTableColumns(1);
    RefreshItemCount();
}
