#include "panels/market/core/TextFilterRowView.h"

#include <utility>

#include "tables/DataRow.h"
#include "tables/DataTable.h"

TextFilterRowView::TextFilterRowView(std::string filterText, int reserve)
    : GridRowView(reserve), m_FilterText(std::move(filterText))
{
}

void TextFilterRowView::SetFilterText(const std::string& text)
{
    const std::unique_lock<std::mutex> lock = LockRebuild();
    m_FilterText = text;
}

std::string TextFilterRowView::GetFilterText() const
{
    const std::unique_lock<std::mutex> lock = LockRebuild();
    return m_FilterText;
}

bool TextFilterRowView::FiltersChanged()
{
    return !m_Applied || m_FilterText != m_AppliedText;
}

void TextFilterRowView::ApplyFilters()
{
    m_AppliedText = m_FilterText;
    m_Applied = true;
}

std::optional<std::string> TextFilterRowView::RowText(int dataRow, int dataColumn) const
{
    const DataTable* table = GetDataTable();
    if (table == nullptr || dataRow < 0 || dataRow >= table->GetRowCount())
        return std::nullopt;
    const DataRow* row = table->GetRow(dataRow);
    if (row == nullptr)
        return std::nullopt;
    std::string text;
    row->GetString(dataColumn, text);
    return text;
}
