/*
 * Binds a table and shows its first column alone, ignoring null.
 */
#include "ui/wxLVSubSectorComboPopup.h"

#include "tables/DataTable.h"

void wxLVSubSectorComboPopup::SetDataTable(const DataTable* table)
{
    if (table == nullptr)
        return;
    m_table = table;
    AppendTableColumns(1);
    RefreshItemCount();
}
