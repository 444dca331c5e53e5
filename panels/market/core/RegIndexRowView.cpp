#include "panels/market/core/RegIndexRowView.h"

#include "engine/stream/MarketColumns.h"

RegIndexRowView::RegIndexRowView(int reserve) : TextFilterRowView(AllRegions, reserve) {}

bool RegIndexRowView::RegionPasses(const std::string& region, const std::string& filter)
{
    if (region.empty() || region.find(' ') != std::string::npos)
        return region == filter;
    return filter == AllRegions || region == filter;
}

bool RegIndexRowView::RowPassesFilters(int dataRow)
{
    const std::optional<std::string> region = RowText(dataRow, WorldIndexColumn::Region);
    return region && RegionPasses(*region, FilterTextInRebuild());
}
