/*
 * Lists stocks in two columns and strikes through rows outside the sharia list while the syariah
 * account flag is set. Binding a table also prepares the two fonts that drawing hands out per row.
 * Accepting applies the same row test to the picker's face, then leaves the closing to the base.
 */
#include "ui/wxLVStockComboPopup.h"

#include <utility>

#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/SearchDatabase.h"
#include "tables/DataTable.h"

wxLVStockComboPopup::wxLVStockComboPopup(std::function<PickerSearch::NameMap()> names,
                                         const SearchDatabase& database, const Accounts& accounts)
    : m_query(PickerSearch::OverlapQuery(database)), m_accounts(accounts)
{
    SetNameSource(std::move(names));
}

void wxLVStockComboPopup::SetDataTable(const DataTable* table)
{
    if (table == nullptr)
        return;
    m_table = table;
    // Without this a second binding would add its columns after the old ones.
    DeleteAllColumns();
    AppendTableColumns(2);
    RefreshItemCount();

    // The attributes hold copies of the list's font, so a later font change shows in them only
    // after another binding.
    wxFont struck = GetFont();
    struck.SetStrikethrough(true);
    m_struckAttr.SetFont(struck);
    wxFont plain = GetFont();
    plain.SetStrikethrough(false);
    m_plainAttr.SetFont(plain);
}

int wxLVStockComboPopup::Search(const wxString& text, bool partial, bool flag)
{
    const PickerSearch::Result found =
        PickerSearch::StockSearch(m_table, m_names, m_query, std::string(text.utf8_str()), partial);
    if (found.fromList && flag)
        SetOwnerText(RowText(found.row));
    return found.row;
}

wxString wxLVStockComboPopup::UnknownTextMessage(const wxString& typed) const
{
    return wxString::Format("Stock %s is not in the stock list.", typed.Upper());
}

bool wxLVStockComboPopup::IsOutsideSharia(const DataRow& row)
{
    if (row.GetCellCount() <= StockListColumn::Syariah)
        return true;
    // Starts at 0, so a read that stores nothing counts as outside the list.
    short syariah = 0;
    row.GetShort(StockListColumn::Syariah, syariah);
    return syariah == 0;
}

bool wxLVStockComboPopup::AcceptSelection(int accepted)
{
    bool struck = false;
    if (m_accounts.GetSyariahAccountFlag() && m_owner != nullptr && m_table != nullptr)
    {
        // Only the part before the first blank is looked up: "ABCD Name" gives "ABCD", and a text
        // without a blank is used whole.
        const std::string code(m_owner->GetValue().BeforeFirst(' ').utf8_str());
        // Three states: -1 for a code without a row, which keeps the current font, 0 for plain and
        // 1 for struck.
        int strike = -1;
        {
            // The lock ends with this block, before the font change and repaint.
            DataTable::ScopedLock lock(*m_table);
            if (const DataRow* row = m_table->FindRow(code))
                strike = IsOutsideSharia(*row) ? 1 : 0;
        }
        if (strike >= 0)
        {
            wxFont font = m_owner->GetFont();
            font.SetStrikethrough(strike == 1);
            m_owner->SetFont(font);
            m_owner->Refresh();
            struck = strike == 1;
        }
    }
    wxLVComboPopupBase::AcceptSelection(accepted);
    return struck;
}

wxItemAttr* wxLVStockComboPopup::OnGetItemAttr(long item) const
{
    if (!m_accounts.GetSyariahAccountFlag() || m_table == nullptr)
        return &m_plainAttr;
    // One lock covers the count check, the row pointer and the cell read.
    DataTable::ScopedLock lock(*m_table);
    const DataRow* row = item < m_table->GetRowCount() ? m_table->GetRow(static_cast<int>(item)) : nullptr;
    return row != nullptr && IsOutsideSharia(*row) ? &m_struckAttr : &m_plainAttr;
}
