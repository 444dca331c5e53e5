// The market-wide feeds: the running trade, the indices, the brokers'
// market-wide activity, world indices, exchange rates and news headlines.
// Each fills one engine table that lives as long as the engine, so the
// handlers need no subscription lock; reference rows are read before the
// table is locked.
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/stream/FeedRecords.h"

#include "engine/accounts/Accounts.h"
#include "engine/market/BrokerQuoteRow.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceCache.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/FreshRow.h"
#include "engine/stream/MarketColumns.h"
#include "engine/stream/StreamColour.h"
#include "engine/stream/StreamLookup.h"
#include "engine/stream/TopicColumns.h"
#include "engine/stream/TradeLine.h"
#include "engine/subscriptions/Subscriptions.h"
#include "stream/BrokerQuoteRecord.h"
#include "stream/CurrencyRecord.h"
#include "stream/IndexRecord.h"
#include "stream/NewsRecord.h"
#include "stream/TradeRecord.h"
#include "stream/WorldIndexRecord.h"

namespace
{
/// The running trade keeps this many lines; a full ring reuses its oldest line.
constexpr int RunningTradeLines = 250;
constexpr int ShariaOnly = 1;

/// The row with this text key, begun when the table lacks it; `isNew`, when
/// given, tells which. Table lock held.
DataRow* FindOrBegin(DataTable& table, int keyColumn, const std::string& key, bool* isNew = nullptr)
{
    DataRow* row = table.FindRow(key);
    if (isNew)
        *isNew = !row;
    if (!row)
    {
        row = BeginFreshRow(table);
        row->SetString(keyColumn, key);
    }
    return row;
}

/// Asks for the lines of the next two trades of a full ring: the oldest line,
/// which the next trade overwrites, is the coldest row in the table, and
/// finding its cells through its row costs two misses one after the other.
/// Its cells are asked for now (its row came with the last trade's call),
/// and the row of the line after it. Table lock held.
void PrefetchNextLines(const DataTable& table, int next)
{
    if (const DataRow* soon = table.GetRow(next))
    {
        const CellValue* cells = soon->GetCells();
        for (int column = 0; column < soon->GetCellCount(); column += 4)
            __builtin_prefetch(cells + column, 1);
    }
    if (const DataRow* later = table.GetRow((next + 1) % RunningTradeLines))
        __builtin_prefetch(later, 1);
}

/// The price columns an index and a world index share: the previous level in
/// yellow, the day's levels against it, and the change with its percentage.
void WriteIndexLevels(DataRow& row, double previous, double open, double high, double low, double last)
{
    namespace Col = IndexColumn;
    row.SetDouble(Col::Previous, previous);
    row.SetTextColour(Col::Previous, StreamColour::Yellow);
    for (const auto& [column, level] : {std::pair{Col::Open, open}, std::pair{Col::High, high},
                                        std::pair{Col::Low, low}, std::pair{Col::Close, last}})
    {
        row.SetDouble(column, level);
        row.SetTextColour(column, StreamColour::Direction(level, previous));
    }
    const double change = last - previous;
    // Without a previous level there is no percentage, and no direction to colour by.
    const bool hasPrevious = previous > 0;
    const int colour = hasPrevious ? StreamColour::Direction(change, 0) : StreamColour::Yellow;
    row.SetDouble(Col::Change, change);
    row.SetTextColour(Col::Change, colour);
    row.SetDouble(Col::ChangePercent, hasPrevious ? change * 100 / previous : 0.0);
    row.SetTextColour(Col::ChangePercent, colour);
}

} // namespace

void FeedRecords::RunningTrade(std::uint8_t, std::span<const std::uint8_t> record)
{
    TradeRecordView& trade = m_TradeView;
    if (!TradeRecordView::Read(record, trade) || trade.TradeNumber <= 0)
        return;
    // A stock the list does not hold is not known to break the sharia rules.
    const ReferenceSnapshot& reference = m_Held.Get();
    const short syariah = reference.Syariah(trade.Code).value_or(1);
    const bool syariahAccount = m_Accounts.GetSyariahAccountFlag();
    if (syariahAccount && m_Subscriptions.GetRunningTradeFilter() == ShariaOnly && syariah == 0)
        return;

    namespace Col = TradeLineColumn;
    DataTable& table = m_Market.GetRunningTradeTable().Table;
    DataTable::ScopedLock lock(table);
    const int lines = table.GetRowCount();
    DataRow* row = nullptr;
    const bool full = lines >= RunningTradeLines;
    if (!full)
    {
        row = BeginFreshRow(table);
        row->SetShort(Col::LineNumber, static_cast<short>(lines));
    }
    else
    {
        // The append counter names the oldest line once the ring is full.
        // Lines are appended in number order, so line n is the row at
        // position n: read there, and checked, instead of through the key index.
        const auto line = static_cast<short>(table.GetAppendCount() % RunningTradeLines);
        row = table.GetRow(line);
        if (!row || row->GetCell(Col::LineNumber).ToShort() != line)
            row = table.FindRowByShort(line);
        if (!row)
            return;
    }
    FillTradeLine(*row, trade, reference.BrokerColour(trade.Buyer), reference.BrokerColour(trade.Seller));
    row->SetStrikethrough(Col::StockCode, syariahAccount && syariah != 1);
    table.CommitRow();
    table.IncrementAppendCount();
    // A line changed in place: readers that order the ring by the counter see the version move again.
    if (full)
    {
        table.IncrementVersion();
        PrefetchNextLines(table, table.GetAppendCount() % RunningTradeLines);
    }
}

void FeedRecords::Index(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto index = IndexRecord::FromBytes(record);
    if (!index || index->Code.empty())
        return;
    // A sector's index is shown in its sector's colour.
    const int codeColour =
        StreamLookup::FindSectorColourByName(m_Reference, index->Code).value_or(StreamColour::White);

    namespace Col = IndexColumn;
    DataTable& table = m_Market.GetIndexTable().Table;
    DataTable::ScopedLock lock(table);
    bool isNew = false;
    DataRow* row = FindOrBegin(table, Col::Code, index->Code, &isNew);
    if (isNew)
        row->SetTextColour(Col::Code, codeColour);
    WriteIndexLevels(*row, index->Previous, index->Open, index->High, index->Low, index->Last);
    row->SetInt(Col::Frequency, index->Frequency);
    row->SetInt(Col::Volume, StreamLookup::CutToInt(index->Volume));
    row->SetDouble(Col::Value, index->Value);
    table.CommitRow();
}

void FeedRecords::BrokerQuote(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto activity = BrokerQuoteRecord::FromBytes(record);
    if (!activity || activity->Broker.empty() || activity->Board.empty())
        return;
    const BrokerFacts* listing = m_Held.Get().FindBroker(activity->Broker);

    namespace Col = BrokerQuoteColumn;
    DataTable& table = m_Market.GetBrokerQuoteTable().Table;
    DataTable::ScopedLock lock(table);
    bool isNew = false;
    DataRow* row = FindOrBegin(table, Col::Code, activity->Broker, &isNew);
    if (isNew)
        BrokerQuoteRow::NameNewRow(*row, listing);
    if (const auto group = BrokerQuoteRow::BoardGroup(activity->Board))
    {
        const BrokerQuoteRecord& a = *activity;
        // Widened first: a damaged record's counts must not overflow.
        const auto trades = static_cast<int>(static_cast<std::int64_t>(a.BuyFrequency) + a.SellFrequency);
        BrokerQuoteRow::WriteBoard(*row, *group,
                                   {trades, a.BuyVolume + a.SellVolume, a.BuyValue + a.SellValue,
                                    a.BuyFrequency, a.BuyVolume, a.BuyValue, a.SellFrequency, a.SellVolume,
                                    a.SellValue});
    }
    // The totals add up the boards' columns as the row now holds them.
    BrokerQuoteRow::SumTotals(*row);
    table.CommitRow();
}

void FeedRecords::WorldIndex(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto index = WorldIndexRecord::FromBytes(record);
    if (!index || index->Region.empty() || index->Code.empty())
        return;

    namespace Col = WorldIndexColumn;
    DataTable& table = m_Market.GetWorldIndexTable().Table;
    DataTable::ScopedLock lock(table);
    DataRow* row = FindOrBegin(table, Col::Code, index->Code);
    WriteIndexLevels(*row, index->Previous, index->Open, index->High, index->Low, index->Last);
    row->SetInt(Col::Volume, StreamLookup::CutToInt(index->Volume));
    row->SetString(Col::Region, index->Region);
    row->SetString(Col::LastUpdate, index->LastUpdate);
    table.CommitRow();
}

void FeedRecords::Currency(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto rate = CurrencyRecord::FromBytes(record);
    if (!rate || rate->Code.empty())
        return;

    namespace Col = CurrencyColumn;
    DataTable& table = m_Market.GetCurrencyTable().Table;
    DataTable::ScopedLock lock(table);
    DataRow* row = FindOrBegin(table, Col::Code, rate->Code);
    row->SetString(Col::Base, rate->Base);
    // One rate fills both columns; the panel shows whichever its base asks for.
    row->SetDouble(Col::LastUsd, rate->Last);
    row->SetDouble(Col::LastIdr, rate->Last);
    row->SetDouble(Col::Bid, rate->Bid);
    row->SetDouble(Col::Ask, rate->Ask);
    table.CommitRow();
}

void FeedRecords::News(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto headline = NewsRecord::FromBytes(record);
    if (!headline || headline->Sequence <= 0)
        return;

    namespace Col = NewsColumn;
    DataTable& table = m_Market.GetNewsTable().Table;
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRowByInt(headline->Sequence);
    if (!row)
    {
        row = BeginFreshRow(table);
        row->SetInt(Col::Sequence, headline->Sequence);
    }
    row->SetString(Col::RecordTime, headline->RecordTime);
    row->SetString(Col::Source, headline->Source);
    row->SetString(Col::Title, headline->Title);
    table.CommitRow();
}
