/*
 * Keeps the world index rows whose region passes the filter text, as RegionPasses decides it.
 */
#include "panels/market/core/RegIndexRowView.h"

#include "engine/stream/MarketColumns.h"

RegIndexRowView::RegIndexRowView(int reserve) : TextFilterRowView(AllRegions, reserve) {}

bool RegIndexRowView::RegionPasses(const std::string& region, const std::string& filter)
{
    // An exact match also means that a row with an empty region passes only under an empty filter.
    if (region.empty() || region.find(' ') != std::string::npos)
        return region == filter;
    return filter == AllRegions || region == filter;
}

bool RegIndexRowView::RowPassesFilters(int /*dataRow*/, const DataRow& row)
{
    std::string region;
    row.GetString(WorldIndexColumn::Region, region);
    return RegionPasses(region, FilterTextInRebuild());
}
