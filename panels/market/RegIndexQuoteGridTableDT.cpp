/*
 * Gives its base a row view that filters by region, then reaches that same view through the base
 * to read or change the region.
 */
#include "panels/market/RegIndexQuoteGridTableDT.h"

#include <memory>

#include "panels/market/core/RegIndexRowView.h"

RegIndexQuoteGridTableDT::RegIndexQuoteGridTableDT(const std::locale& numbers)
    : CustomGridTableDT(numbers, std::make_unique<RegIndexRowView>(2000))
{
}

void RegIndexQuoteGridTableDT::SetRegion(const std::string& region)
{
    GetFilterRows().SetRegion(region);
}

std::string RegIndexQuoteGridTableDT::GetRegion() const
{
    return GetFilterRows().GetRegion();
}

RegIndexRowView& RegIndexQuoteGridTableDT::GetFilterRows()
{
    // The constructor gave the base this kind of view.
    return static_cast<RegIndexRowView&>(GetRowView());
}

const RegIndexRowView& RegIndexQuoteGridTableDT::GetFilterRows() const
{
    // The cast is unchecked and holds only while the constructor supplies a RegIndexRowView.
    return static_cast<const RegIndexRowView&>(GetRowView());
}
