// Who traded a stock and with whom: a stock's summary by broker, a broker's
// summary by stock, a stock's trades one by one, and a broker's own trades.
#include "engine/stream/TradeRecords.h"

#include "engine/reference/ReferenceCache.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/StreamColour.h"
#include "engine/stream/StreamLookup.h"
#include "engine/stream/TopicColumns.h"
#include "engine/stream/TradeLine.h"
#include "engine/subscriptions/Subscriptions.h"
#include "stream/SummaryRecord.h"
#include "stream/TradeRecord.h"

namespace
{

/// The key of a topic a record names.
std::string KeyOf(StreamTopicId topic, const std::string& code, const std::string& board = {})
{
    return StreamTopicKeyText(StreamTopicOf(topic), code, board);
}

/// One side of a summary group: frequency, value (rupiah) and volume (shares).
struct SideTotals
{
    double Frequency = 0;
    double Value = 0;
    double Volume = 0;
};

SideTotals Totals(const SummaryRecord::Side& side)
{
    return {static_cast<double>(side.Frequency), side.Value, side.Volume};
}

SideTotals Sum(const SummaryRecord::Side& a, const SummaryRecord::Side& b)
{
    return {static_cast<double>(a.Frequency) + b.Frequency, a.Value + b.Value, a.Volume + b.Volume};
}

/// The average price of a value over a volume in shares, per lot of 100
/// shares; 0 while nothing was traded.
double Average(double value, double volume)
{
    return volume > 0 ? value / volume / 100 : 0.0;
}

/// Writes one group of ten summary columns from its first column on. The
/// all-investor group keeps its frequencies as doubles (a sum of two ints).
void WriteSummaryGroup(DataRow& row, int first, const SideTotals& buy, const SideTotals& sell,
                       bool frequencyAsDouble)
{
    namespace Col = SummaryColumn;
    const auto writeFrequency = [&](int column, double frequency)
    {
        if (frequencyAsDouble)
            row.SetDouble(column, frequency);
        else
            row.SetInt(column, static_cast<int>(frequency));
    };
    writeFrequency(first + Col::BuyFrequency, buy.Frequency);
    row.SetDouble(first + Col::BuyVolume, buy.Volume);
    row.SetDouble(first + Col::BuyValue, buy.Value);
    row.SetDouble(first + Col::BuyAverage, Average(buy.Value, buy.Volume));
    writeFrequency(first + Col::SellFrequency, sell.Frequency);
    row.SetDouble(first + Col::SellVolume, sell.Volume);
    row.SetDouble(first + Col::SellValue, sell.Value);
    row.SetDouble(first + Col::SellAverage, Average(sell.Value, sell.Volume));
    row.SetDouble(first + Col::NetVolume, buy.Volume - sell.Volume);
    row.SetTextColour(first + Col::NetVolume, StreamColour::Direction(buy.Volume, sell.Volume));
    row.SetDouble(first + Col::NetValue, buy.Value - sell.Value);
    row.SetTextColour(first + Col::NetValue, StreamColour::Direction(buy.Value, sell.Value));
}

bool IsAnyOf(std::uint8_t type, std::uint8_t a, std::uint8_t b)
{
    return type == a || type == b;
}
} // namespace

void TradeRecords::Summary(std::uint8_t type, std::span<const std::uint8_t> record)
{
    const auto summary = SummaryRecord::FromBytes(record);
    if (!summary)
        return;
    // A stock's summary has a row per broker; a broker's summary a row per stock.
    const bool byBroker =
        IsAnyOf(type, SummaryRecord::StockSummaryType, SummaryRecord::StockSummaryDeflatedType);
    const std::string& owner = byBroker ? summary->StockCode : summary->BrokerCode;
    const std::string& rowKey = byBroker ? summary->BrokerCode : summary->StockCode;
    // An empty row key could not be stored anyway.
    if (owner.empty() || summary->Board.empty() || rowKey.empty())
        return;

    const StreamTopicId summaryTopic = byBroker ? StreamTopicId::StockSummary : StreamTopicId::BrokerSummary;
    const auto held = m_Subscriptions.Lock();
    TopicTable* topic =
        m_Subscriptions.FindTopic(held, summaryTopic, KeyOf(summaryTopic, owner, summary->Board));
    if (!topic)
        return;
    const auto reference = m_Reference.GetCache().Current();
    const std::optional<int> keyColour =
        byBroker ? reference->BrokerColour(rowKey) : reference->SectorColour(rowKey);

    namespace Col = SummaryColumn;
    DataTable& table = topic->Table;
    DataTable::ScopedLock tableLock(table);
    DataRow* row = table.FindRow(rowKey);
    if (!row)
    {
        row = table.BeginRow();
        row->SetString(Col::Key, rowKey);
        row->SetTextColour(Col::Key, keyColour.value_or(StreamColour::Default));
    }
    WriteSummaryGroup(*row, Col::All, Sum(summary->DomesticBuy, summary->ForeignBuy),
                      Sum(summary->DomesticSell, summary->ForeignSell), true);
    WriteSummaryGroup(*row, Col::Domestic, Totals(summary->DomesticBuy), Totals(summary->DomesticSell),
                      false);
    WriteSummaryGroup(*row, Col::Foreign, Totals(summary->ForeignBuy), Totals(summary->ForeignSell), false);
    table.CommitRow();
}

void TradeRecords::TimeAndSales(std::uint8_t, std::span<const std::uint8_t> record)
{
    TradeRecordView trade;
    if (!TradeRecordView::Read(record, trade) || trade.Code.empty())
        return;

    const auto held = m_Subscriptions.Lock();
    TopicTable* topic = m_Subscriptions.FindTopic(
        held, StreamTopicId::TimeAndSales, KeyOf(StreamTopicId::TimeAndSales, std::string(trade.Code)));
    if (!topic)
        return;
    const auto reference = m_Reference.GetCache().Current();

    DataTable& table = topic->Table;
    DataTable::ScopedLock tableLock(table);
    // A trade is stored once: a repeat (a resubscription replays the day)
    // keeps the line as it first came.
    if (table.FindRowByInt64(trade.TradeNumber))
        return;
    DataRow* row = table.BeginRow();
    row->SetInt64(TradeLineColumn::LineNumber, trade.TradeNumber);
    FillTradeLine(*row, trade, reference->BrokerColour(trade.Buyer), reference->BrokerColour(trade.Seller));
    table.CommitRow();
}

void TradeRecords::BrokerTrade(std::uint8_t type, std::span<const std::uint8_t> record)
{
    const auto trade = TradeRecord::FromBytes(record);
    if (!trade)
        return;
    // The buy side files the trade under the buyer with the seller as the
    // counterparty; the sell side the other way round.
    const bool buySide = IsAnyOf(type, TradeRecord::BrokerBuyType, TradeRecord::BrokerBuyDeflatedType);
    const std::string& broker = buySide ? trade->Buyer : trade->Seller;
    const std::string& counterparty = buySide ? trade->Seller : trade->Buyer;
    if (broker.empty())
        return;

    const auto held = m_Subscriptions.Lock();
    BrokerDetailTopic* topic = m_Subscriptions.FindBrokerDetail(held, broker);
    if (!topic)
        return;
    const auto reference = m_Reference.GetCache().Current();
    const auto sectorColour = reference->SectorColour(trade->Code);
    const auto counterpartyColour = reference->BrokerColour(counterparty);

    namespace Col = BrokerTradeColumn;
    DataTable& table = buySide ? topic->BuyTable : topic->SellTable;
    DataTable::ScopedLock tableLock(table);
    // A trade sent again replaces the earlier line.
    DataRow* row = table.FindRowByInt64(trade->TradeNumber);
    const bool newTrade = !row;
    if (newTrade)
    {
        row = table.BeginRow();
        row->SetInt64(Col::TradeNumber, trade->TradeNumber);
    }
    row->SetString(Col::TradeTime, trade->TradeTime);
    row->SetString(Col::StockCode, trade->Code);
    if (sectorColour || newTrade)
        row->SetTextColour(Col::StockCode, sectorColour.value_or(StreamColour::Default));
    row->SetString(Col::BoardCode, trade->Board);
    row->SetFloat(Col::Price, trade->Price);
    row->SetDouble(Col::Volume, trade->Volume);
    // Lots of 100 shares at the price.
    row->SetDouble(Col::Value, static_cast<double>(trade->Price) * trade->Volume * 100);
    // A counterparty the broker list does not know is shown as a blank.
    row->SetString(Col::Counterparty, counterpartyColour ? counterparty : std::string(" "));
    row->SetTextColour(Col::Counterparty, counterpartyColour.value_or(StreamColour::White));
    table.CommitRow();
}
