/*
 * Answers small questions from the engine's shared market and reference tables: a quote's prices,
 * a broker's name and colour, a sector's colour, a stock's syariah value and a remark's text. Each
 * lookup takes the lock of the table it reads, copies the values out and releases the lock on
 * return, so callers hold results and not rows. An empty optional means the entry was not found.
 * CutToInt stands apart and touches no table.
 */
#include "StreamLookup.h"

#include <cmath>
#include <limits>
#include <utility>

#include "MarketColumns.h"
#include "ReferenceColumns.h"
#include "StreamColour.h"
#include "TIKOProClass.h"

namespace StreamLookup
{
std::optional<QuotePrices> FindQuotePrices(TIKOProClass& engine, const std::string& code,
                                           const std::string& board)
{
    const DataTable& quotes = engine.m_Market.m_StockQuoteTable.Table;
    DataTable::ScopedLock lock(quotes);
    // Quote rows are keyed by code and board together, such as "ABCD.RG", so the same stock has a
    // separate row on each board.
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
/// Reads a listed broker's row under the broker list's lock; none for an
/// empty code or a broker the list does not hold.
template <typename Read>
auto ReadBroker(TIKOProClass& engine, const std::string& broker, Read read)
    -> std::optional<decltype(read(std::declval<const DataRow&>()))>
{
    if (broker.empty())
        return std::nullopt;
    const DataTable& brokers = engine.m_Reference.m_BrokerListTable;
    DataTable::ScopedLock lock(brokers);
    const DataRow* row = brokers.FindRow(broker);
    if (!row)
        return std::nullopt;
    // Runs while the lock is still held, because the row belongs to the table. The callback must
    // return a value and not a reference or pointer into the row.
    return read(*row);
}

int BrokerColour(const DataRow& row)
{
    // Colour 0 counts as not set and becomes white. A listed broker therefore always has a colour
    // to draw with, while an unlisted one gives no result at all.
    int colour = 0;
    row.GetInt(BrokerListColumn::Colour, colour);
    return colour == 0 ? StreamColour::White : colour;
}
} // namespace

std::optional<BrokerListing> FindBroker(TIKOProClass& engine, const std::string& broker)
{
    return ReadBroker(engine, broker,
                      [](const DataRow& row)
                      {
                          BrokerListing listing;
                          row.GetString(BrokerListColumn::Name, listing.Name);
                          listing.Colour = BrokerColour(row);
                          return listing;
                      });
}

std::optional<int> FindBrokerColour(TIKOProClass& engine, const std::string& broker)
{
    return ReadBroker(engine, broker, BrokerColour);
}

std::optional<int> FindSectorColour(TIKOProClass& engine, const std::string& stock)
{
    if (stock.empty())
        return std::nullopt;
    // The sector number is carried out of the inner block so that the stock list's lock is
    // released before the sector lock is taken. The two are not held together here, which leaves
    // no lock order for other code to respect.
    short sector = 0;
    {
        const DataTable& stocks = engine.m_Reference.m_StockListTable;
        DataTable::ScopedLock lock(stocks);
        const DataRow* row = stocks.FindRow(stock);
        if (!row)
            return std::nullopt;
        row->GetShort(StockListColumn::Sector, sector);
    }
    std::lock_guard<std::mutex> lock(engine.m_Reference.m_SectorLock);
    const auto& sectors = engine.m_Reference.m_Sectors;
    const auto it = sectors.find(sector);
    if (it == sectors.end())
        return std::nullopt;
    return it->second.Colour;
}

std::optional<int> FindSectorColourByName(TIKOProClass& engine, const std::string& name)
{
    std::lock_guard<std::mutex> lock(engine.m_Reference.m_SectorLock);
    // The sectors are keyed by number, so a name needs a walk through them. The match is exact,
    // and the first sector with that name wins.
    for (const auto& [number, sector] : engine.m_Reference.m_Sectors)
        if (sector.Name == name)
            return sector.Colour;
    return std::nullopt;
}

std::optional<short> FindStockSyariah(TIKOProClass& engine, const std::string& stock)
{
    const DataTable& stocks = engine.m_Reference.m_StockListTable;
    DataTable::ScopedLock lock(stocks);
    const DataRow* row = stocks.FindRow(stock);
    if (!row)
        return std::nullopt;
    // A listed stock gives a value even when it is 0; only an unlisted stock gives none.
    short syariah = 0;
    row->GetShort(StockListColumn::Syariah, syariah);
    return syariah;
}

namespace
{
std::optional<std::string> FindDescription(const DataTable& table, int column, const std::string& key)
{
    DataTable::ScopedLock lock(table);
    const DataRow* row = table.FindRow(key);
    if (!row)
        return std::nullopt;
    std::string description;
    row->GetString(column, description);
    return description;
}
} // namespace

std::optional<std::string> FindRemarkDescription(TIKOProClass& engine, const std::string& key)
{
    return FindDescription(engine.m_Reference.m_RemarkTable, RemarkColumn::Description, key);
}

std::optional<std::string> FindNotationColourDescription(TIKOProClass& engine, const std::string& key)
{
    return FindDescription(engine.m_Reference.m_NotationColourTable, NotationColumn::Description, key);
}

int CutToInt(double value)
{
    // NaN compares false with both limits below and would otherwise reach the cast, where its
    // conversion to int is undefined.
    if (std::isnan(value))
        return 0;
    // Values beyond int's range are held at its limits, since casting them is undefined too: 3e9
    // gives 2147483647. Values in between lose their fraction towards zero, so -2.7 gives -2.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
} // namespace StreamLookup
