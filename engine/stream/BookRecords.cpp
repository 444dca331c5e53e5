// Order books, trade books, the negotiated market's advertisements and the
// queue of orders at one price: one table per subscribed stock (or price).
// Levels and advertisements are zeroed by the stream, never removed.
#include "engine/stream/BookRecords.h"

#include "engine/reference/ReferenceCache.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/StreamColour.h"
#include "engine/stream/StreamLookup.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "stream/BookLevelRecord.h"
#include "stream/NegotiatedOrderRecord.h"
#include "stream/NegotiatedRemovalRecord.h"
#include "stream/OrderQueueRecord.h"

namespace
{

/// The key of a topic a record names.
std::string KeyOf(StreamTopicId topic, const std::string& code, const std::string& board = {})
{
    return StreamTopicKeyText(StreamTopicOf(topic), code, board);
}

// The background of a price inside the day's range, and outside it.
constexpr int InsideDayRange = 0x040404;
constexpr int OutsideDayRange = 0x000000;

constexpr int SharesPerLot = 100;

/// The direction colour of a price against the quote's previous price;
/// yellow when the stock has no quote row.
int PriceColour(const std::optional<StreamLookup::QuotePrices>& quote, float price)
{
    return quote ? StreamColour::Direction(price, quote->Previous) : StreamColour::Yellow;
}
} // namespace

void BookRecords::OrderBook(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto level = BookLevelRecord::FromBytes(record);
    if (!level || level->Board.empty() || level->Code.empty() || (level->Side != 'B' && level->Side != 'O'))
        return;
    // Written so that a NaN price is dropped too.
    if (!(level->Price > 0))
        return;

    const auto held = m_Subscriptions.Lock();
    TopicTable* topic = m_Subscriptions.FindTopic(held, StreamTopicId::OrderBook,
                                                  KeyOf(StreamTopicId::OrderBook, level->Code, level->Board));
    if (!topic)
        return;
    const auto quote = StreamLookup::FindQuotePrices(m_Market, level->Code, level->Board);

    namespace Col = OrderBookColumn;
    DataTable& table = topic->Table;
    DataTable::ScopedLock tableLock(table);
    DataRow* row = table.FindRowByFloat(level->Price);
    const bool newLevel = !row;
    if (newLevel)
    {
        row = table.BeginRow();
        row->SetFloat(Col::Price, level->Price);
    }
    row->SetTextColour(Col::Price, PriceColour(quote, level->Price));
    // Without a quote a level keeps the background it had; a new one starts
    // plain rather than with whatever the table's last new row was given.
    if (quote)
        row->SetBackColour(Col::Price, quote->Low <= level->Price && level->Price <= quote->High
                                           ? InsideDayRange
                                           : OutsideDayRange);
    else if (newLevel)
        row->SetBackColour(Col::Price, StreamColour::Default);
    // A side without orders shows 0 at its level; the level itself stays.
    const bool filled = level->Volume > 0 && level->Frequency > 0;
    const bool bid = level->Side == 'B';
    row->SetDouble(bid ? Col::BidVolume : Col::OfferVolume, filled ? level->Volume : 0.0);
    row->SetInt(bid ? Col::BidFrequency : Col::OfferFrequency, filled ? level->Frequency : 0);
    table.CommitRow();
}

void BookRecords::TradeBook(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto level = BookLevelRecord::FromBytes(record);
    if (!level || level->Board.empty() || level->Code.empty() || level->Side != 'T')
        return;

    const auto held = m_Subscriptions.Lock();
    TopicTable* topic = m_Subscriptions.FindTopic(held, StreamTopicId::TradeBook,
                                                  KeyOf(StreamTopicId::TradeBook, level->Code, level->Board));
    if (!topic)
        return;
    const auto quote = StreamLookup::FindQuotePrices(m_Market, level->Code, level->Board);

    namespace Col = TradeBookColumn;
    DataTable& table = topic->Table;
    DataTable::ScopedLock tableLock(table);
    DataRow* row = table.FindRowByFloat(level->Price);
    if (!row)
    {
        // A level keeps the colour it was first traded in, against the
        // previous price of that moment.
        row = table.BeginRow();
        row->SetFloat(Col::Price, level->Price);
        row->SetTextColour(Col::Price, PriceColour(quote, level->Price));
    }
    row->SetDouble(Col::Volume, level->Volume);
    row->SetInt(Col::Frequency, level->Frequency);
    table.CommitRow();
}

void BookRecords::NegotiatedOrder(std::uint8_t type, std::span<const std::uint8_t> record)
{
    const auto order = NegotiatedOrderRecord::FromBytes(record);
    if (!order || order->Board != "NG" || order->Code.empty())
        return;
    const bool bid = type == NegotiatedOrderRecord::BidType || type == NegotiatedOrderRecord::BidDeflatedType;

    const auto held = m_Subscriptions.Lock();
    TopicTable* topic = m_Subscriptions.FindTopic(held, StreamTopicId::NegotiatedBook,
                                                  KeyOf(StreamTopicId::NegotiatedBook, order->Code));
    if (!topic)
        return;
    const auto quote = StreamLookup::FindQuotePrices(m_Market, order->Code, order->Board);
    const auto brokerColour = m_Reference.GetCache().Current()->BrokerColour(order->Broker);

    namespace Col = NegotiatedBookColumn;
    DataTable& table = topic->Table;
    DataTable::ScopedLock tableLock(table);
    DataRow* row = table.FindRowByInt64(order->OrderNumber);
    const bool newOrder = !row;
    if (newOrder)
    {
        row = table.BeginRow();
        row->SetInt64(Col::OrderId, order->OrderNumber);
        row->SetTextColour(Col::Price, PriceColour(quote, order->Price));
    }
    row->SetFloat(Col::Price, order->Price);
    // An advertisement is a bid or an offer, never both: the other side is blanked.
    row->SetDouble(Col::BidVolume, bid ? order->Volume : 0.0);
    row->SetString(Col::Buyer, bid ? order->Broker : std::string());
    row->SetDouble(Col::OfferVolume, bid ? 0.0 : order->Volume);
    row->SetString(Col::Seller, bid ? std::string() : order->Broker);
    // A broker the list does not know leaves the cell's colour; on a new row
    // that is the column's own, never the colour of the previous new row.
    if (brokerColour || newOrder)
        row->SetTextColour(bid ? Col::Buyer : Col::Seller, brokerColour.value_or(StreamColour::Default));
    table.CommitRow();
}

void BookRecords::NegotiatedRemoval(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto removal = NegotiatedRemovalRecord::FromBytes(record);
    if (!removal || removal->Board != "NG" || removal->Code.empty())
        return;

    const auto held = m_Subscriptions.Lock();
    TopicTable* topic = m_Subscriptions.FindTopic(held, StreamTopicId::NegotiatedBook,
                                                  KeyOf(StreamTopicId::NegotiatedBook, removal->Code));
    if (!topic)
        return;

    namespace Col = NegotiatedBookColumn;
    DataTable& table = topic->Table;
    DataTable::ScopedLock tableLock(table);
    DataRow* row = table.FindRowByInt64(removal->OrderNumber);
    if (!row)
        return;
    // The advertisement stays listed with the withdrawn side at 0.
    if (removal->Side == 'B')
        row->SetDouble(Col::BidVolume, 0.0);
    else if (removal->Side == 'O')
        row->SetDouble(Col::OfferVolume, 0.0);
    table.CommitRow();
}

void BookRecords::OrderQueue(std::uint8_t type, std::span<const std::uint8_t> record)
{
    const auto order = OrderQueueRecord::FromBytes(type, record);
    if (!order)
        return;

    const auto held = m_Subscriptions.Lock();
    TopicTable* topic = m_Subscriptions.FindTopic(
        held, StreamTopicId::OrderTracking,
        OrderQueueRecord::TopicKey(order->Code, order->Board, order->Side, order->Price));
    if (!topic)
        return;

    namespace Col = OrderTrackingColumn;
    using StreamLookup::CutToInt;
    DataTable& table = topic->Table;
    DataTable::ScopedLock tableLock(table);
    DataRow* row = table.FindRowByInt64(order->OrderNumber);
    if (!row)
    {
        row = table.BeginRow();
        row->SetInt64(Col::OrderNumber, order->OrderNumber);
    }
    row->SetString(Col::OrderTime, order->OrderTime);
    row->SetString(Col::Status, order->Status ? std::string(1, order->Status) : std::string());
    // Shares become lots of 100, cut toward zero.
    const double remaining = type == OrderQueueRecord::DeflatedType
                                 ? order->RemainingVolume
                                 : order->OrderVolume - order->TradedVolume;
    row->SetInt(Col::Volume, CutToInt(order->OrderVolume) / SharesPerLot);
    row->SetInt(Col::VolumeDone, CutToInt(order->TradedVolume) / SharesPerLot);
    row->SetInt(Col::VolumeBalance, CutToInt(remaining) / SharesPerLot);
    table.CommitRow();
}
