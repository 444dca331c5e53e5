/*
 * Answers typed text from the bound table, the name map the base keeps and an overlap query built
 * once from the database. Binding a table only sets up two columns and the row count.
 */
#include "ui/wxLVBrokerComboPopup.h"

#include <utility>

#include "engine/reference/SearchDatabase.h"
#include "tables/DataTable.h"

wxLVBrokerComboPopup::wxLVBrokerComboPopup(std::function<PickerSearch::NameMap()> names,
                                           const SearchDatabase& database)
    : m_query(PickerSearch::OverlapQuery(database))
{
    SetNameSource(std::move(names));
}

void wxLVBrokerComboPopup::SetDataTable(const DataTable* table)
{
    if (table == nullptr)
        return;
    m_table = table;
    AppendTableColumns(2);
    RefreshItemCount();
}

int wxLVBrokerComboPopup::Search(const wxString& text, bool partial, bool flag)
{
    const PickerSearch::Result found =
        PickerSearch::BrokerSearch(m_table, m_names, m_query, std::string(text.utf8_str()), partial);
    // A row found by other means is returned without touching the face.
    if (found.fromList && flag)
        SetOwnerText(RowText(found.row));
    return found.row;
}
