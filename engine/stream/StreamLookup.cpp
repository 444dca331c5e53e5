/*
 * Reads quote prices and sector colours for record handlers and converts doubles to ints without
 * undefined behaviour. Prices are copied out while the quote table is locked, so no row pointer
 * outlives the lock.
 */
#include "engine/stream/StreamLookup.h"

#include <cmath>
#include <limits>

#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/MarketColumns.h"

namespace StreamLookup
{
std::optional<QuotePrices> FindQuotePrices(MarketData& market, const std::string& code,
                                           const std::string& board)
{
    const DataTable& quotes = market.GetStockQuoteTable().Table;
    DataTable::ScopedLock lock(quotes);
    const DataRow* row = quotes.FindRow(code + "." + board);
    if (!row)
        return std::nullopt;
    QuotePrices prices;
    row->GetFloat(QuoteColumn::Previous, prices.Previous);
    row->GetFloat(QuoteColumn::High, prices.High);
    row->GetFloat(QuoteColumn::Low, prices.Low);
    return prices;
}

std::optional<int> FindSectorColourByName(ReferenceData& reference, const std::string& name)
{
    return reference.FindSectorColourByName(name);
}

int CutToInt(double value)
{
    // NaN fails both range comparisons below and would otherwise reach the cast.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // Only values strictly between the int limits get here: -3.7 becomes -3, while 3e9 has already
    // returned 2147483647.
    return static_cast<int>(value);
}
} // namespace StreamLookup
