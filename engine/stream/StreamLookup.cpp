#include "engine/stream/StreamLookup.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/MarketColumns.h"
#include "engine/stream/StreamColour.h"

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

namespace
{
/// Reads a listed broker's row under the broker list's lock (which the
/// caller may already hold); none for an empty code or a broker the list
/// does not hold.
template <typename Read>
auto ReadBroker(ReferenceData& reference, std::string_view broker, Read read)
    -> std::optional<decltype(read(std::declval<const DataRow&>()))>
{
    if (broker.empty())
        return std::nullopt;
    const DataTable& brokers = reference.GetBrokerListTable();
    DataTable::ScopedLock lock(brokers);
    const DataRow* row = brokers.FindRow(broker);
    if (!row)
        return std::nullopt;
    return read(*row);
}

int BrokerColour(const DataRow& row)
{
    int colour = 0;
    row.GetInt(BrokerListColumn::Colour, colour);
    return colour == 0 ? StreamColour::White : colour;
}
} // namespace

std::optional<BrokerListing> FindBroker(ReferenceData& reference, const std::string& broker)
{
    return ReadBroker(reference, broker,
                      [](const DataRow& row)
                      {
                          BrokerListing listing;
                          row.GetString(BrokerListColumn::Name, listing.Name);
                          listing.Colour = BrokerColour(row);
                          return listing;
                      });
}

std::optional<int> FindBrokerColour(ReferenceData& reference, const std::string& broker)
{
    return ReadBroker(reference, broker, BrokerColour);
}

TradeBrokerColours FindBrokerColours(ReferenceData& reference, std::string_view buyer,
                                     std::string_view seller)
{
    // Both under one hold; each ReadBroker then only counts the lock.
    DataTable::ScopedLock lock(reference.GetBrokerListTable());
    return {ReadBroker(reference, buyer, BrokerColour), ReadBroker(reference, seller, BrokerColour)};
}

std::optional<int> FindSectorColour(ReferenceData& reference, const std::string& stock)
{
    if (stock.empty())
        return std::nullopt;
    short sector = 0;
    {
        const DataTable& stocks = reference.GetStockListTable();
        DataTable::ScopedLock lock(stocks);
        const DataRow* row = stocks.FindRow(stock);
        if (!row)
            return std::nullopt;
        row->GetShort(StockListColumn::Sector, sector);
    }
    return reference.FindSectorColour(sector);
}

std::optional<int> FindSectorColourByName(ReferenceData& reference, const std::string& name)
{
    return reference.FindSectorColourByName(name);
}

std::optional<short> FindStockSyariah(ReferenceData& reference, std::string_view stock)
{
    const DataTable& stocks = reference.GetStockListTable();
    DataTable::ScopedLock lock(stocks);
    const DataRow* row = stocks.FindRow(stock);
    if (!row)
        return std::nullopt;
    short syariah = 0;
    row->GetShort(StockListColumn::Syariah, syariah);
    return syariah;
}

namespace
{
/// The DESCRIPTION of a definition row into `description`; false when there
/// is no such row. The table's lock held.
bool CopyDescription(const DataTable& table, int column, std::string_view key, std::string& description)
{
    const DataRow* row = table.FindRow(key);
    if (!row)
        return false;
    row->GetString(column, description);
    return true;
}
} // namespace

void FindRemarkDescriptions(ReferenceData& reference, std::span<DescriptionLookup> lookups)
{
    const DataTable& remarks = reference.GetRemarkTable();
    DataTable::ScopedLock lock(remarks);
    for (DescriptionLookup& lookup : lookups)
        lookup.Found = CopyDescription(remarks, RemarkColumn::Description, lookup.Key, *lookup.Description);
}

bool FindNotationColourDescription(ReferenceData& reference, std::string_view key, std::string& description)
{
    const DataTable& colours = reference.GetNotationColourTable();
    DataTable::ScopedLock lock(colours);
    return CopyDescription(colours, NotationColumn::Description, key, description);
}

int CutToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
} // namespace StreamLookup
