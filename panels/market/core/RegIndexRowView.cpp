#include "panels/market/core/RegIndexRowView.h"

#include "engine/stream/MarketColumns.h"
#include "tables/DataRow.h"

RegIndexRowView::RegIndexRowView(int reserve) : TextFilterRowView(AllRegions, reserve) {}

bool RegIndexRowView::RegionPasses(const std::string& region, const std::string& filter)
{
    if (region.empty() || region.find(' ') != std::string::npos)
        return region == filter;
    return filter == AllRegions || region == filter;
}

bool RegIndexRowView::RowPassesFilters(int dataRow)
{
    const DataTable* table = GetDataTable();
    if (table == nullptr || dataRow < 0 || dataRow >= table->GetRowCount())
        return false;
    const DataRow* row = table->GetRow(dataRow);
    if (row == nullptr)
        return false;
    std::string region;
    row->GetString(WorldIndexColumn::Region, region);
    return RegionPasses(region, FilterTextInRebuild());
}
