#include "StreamLookup.h"

#include <cmath>
#include <limits>

#include "StreamColour.h"
#include "TIKOProClass.h"

namespace StreamLookup
{
std::optional<QuotePrices> FindQuotePrices(TIKOProClass& engine, const std::string& code,
                                           const std::string& board)
{
    const DataTable& quotes = engine.m_Market.m_StockQuoteTable.Table;
    const ColumnSchema& schema = quotes.GetSchema();
    DataTable::ScopedLock lock(quotes);
    const DataRow* row = quotes.FindRow(code + "." + board);
    if (!row)
        return std::nullopt;
    QuotePrices prices;
    row->GetFloat(schema.GetIndex("PREVIOUS"), prices.Previous);
    row->GetFloat(schema.GetIndex("HIGH"), prices.High);
    row->GetFloat(schema.GetIndex("LOW"), prices.Low);
    return prices;
}

std::optional<int> FindBrokerColour(TIKOProClass& engine, const std::string& broker)
{
    if (broker.empty())
        return std::nullopt;
    const DataTable& brokers = engine.m_Reference.m_BrokerListTable;
    DataTable::ScopedLock lock(brokers);
    const DataRow* row = brokers.FindRow(broker);
    if (!row)
        return std::nullopt;
    int colour = 0;
    row->GetIntByKey("BROKER_COLOR", colour);
    return colour == 0 ? StreamColour::White : colour;
}

std::optional<int> FindSectorColour(TIKOProClass& engine, const std::string& stock)
{
    if (stock.empty())
        return std::nullopt;
    short sector = 0;
    {
        const DataTable& stocks = engine.m_Reference.m_StockListTable;
        DataTable::ScopedLock lock(stocks);
        const DataRow* row = stocks.FindRow(stock);
        if (!row)
            return std::nullopt;
        row->GetShort(stocks.GetSchema().GetIndex("SECTOR"), sector);
    }
    std::lock_guard<std::mutex> lock(engine.m_Reference.m_SectorLock);
    const auto& sectors = engine.m_Reference.m_Sectors;
    const auto it = sectors.find(sector);
    if (it == sectors.end())
        return std::nullopt;
    return it->second.Colour;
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
