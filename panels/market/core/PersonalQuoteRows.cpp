/*
 * Narrows the quote table to the "RG" rows of the listed codes. SetCodes replaces the set,
 * FiltersChanged compares it with the one last applied, and ApplyFilters records it so that the
 * comparison settles.
 */
#include "panels/market/core/PersonalQuoteRows.h"

#include <utility>

#include "engine/stream/MarketColumns.h"
#include "tables/DataRow.h"

PersonalQuoteRows::PersonalQuoteRows(int reserve) : GridRowView(reserve) {}

void PersonalQuoteRows::SetCodes(std::set<std::string> codes)
{
    const std::unique_lock<std::mutex> lock = LockRebuild();
    m_Codes = std::move(codes);
}

bool PersonalQuoteRows::FiltersChanged()
{
    // An empty first set equals the empty m_Applied, so the flag is what reports the first change.
    return GridRowView::FiltersChanged() || !m_AppliedOnce || m_Codes != m_Applied;
}

bool PersonalQuoteRows::RowPassesFilters(int dataRow, const DataRow& row)
{
    std::string board;
    row.GetString(QuoteColumn::Board, board);
    if (board != "RG")
        return false;
    std::string code;
    row.GetString(QuoteColumn::Code, code);
    return !code.empty() && m_Codes.count(code) > 0 && GridRowView::RowPassesFilters(dataRow, row);
}

void PersonalQuoteRows::ApplyFilters()
{
    GridRowView::ApplyFilters();
    m_Applied = m_Codes;
    m_AppliedOnce = true;
}
