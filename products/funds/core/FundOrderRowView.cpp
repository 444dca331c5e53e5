#include "products/funds/core/FundOrderRowView.h"

#include <vector>

#include <wx/datetime.h>

bool FundOrderRowView::DoRebuild()
{
    if (!GridRowView::DoRebuild())
        return false;
    // The sort may have changed since the rebuild read it, so a row it
    // chose already is never added a second time.
    const GridColumn* sort = GetColumn(GetSortColumn());
    const DataTable* table = GetDataTable();
    if (sort == nullptr || sort->dataColumn != m_DateColumn || table == nullptr)
        return true;
    std::vector<int>& rows = StagingRows();
    std::vector<int> dateless;
    {
        DataTable::ScopedLock lock(*table);
        std::vector<bool> shown(static_cast<std::size_t>(table->GetRowCount()), false);
        for (const int row : rows)
            if (row >= 0 && row < table->GetRowCount())
                shown[static_cast<std::size_t>(row)] = true;
        for (int i = 0; i < table->GetRowCount(); ++i)
        {
            const DataRow* row = table->GetRow(i);
            wxDateTime when;
            if (row != nullptr)
                row->GetDateTime(m_DateColumn, when);
            if (row != nullptr && !when.IsValid() && !shown[static_cast<std::size_t>(i)] &&
                RowPassesFilters(i, *row))
                dateless.push_back(i);
        }
    }
    if (dateless.empty())
        return true;
    // First in the ascending list: last when the newest come first.
    rows.insert(rows.begin(), dateless.begin(), dateless.end());
    ComputeSummaries();
    return true;
}
