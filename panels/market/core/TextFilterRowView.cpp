/*
 * Keeps the filter text beside the text last applied, and the difference between the two tells
 * whether rows must be filtered again.
 */
#include "panels/market/core/TextFilterRowView.h"

#include <utility>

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
    // From here FiltersChanged is false until a different text is set.
    m_AppliedText = m_FilterText;
    m_Applied = true;
}
