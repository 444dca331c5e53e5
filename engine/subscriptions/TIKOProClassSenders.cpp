// The engine's outgoing stream records and the resubscription after a
// connect. Every write to the stream socket passes through SendFrame.
#include <chrono>
#include <map>
#include <vector>

#include "engine/TIKOProClass.h"
#include "engine/stream/StreamConnection.h"
#include "engine/subscriptions/Subscriptions.h"
#include "stream/BinaryPackets.h"
#include "stream/ShortRecord.h"
#include "stream/StreamRecordType.h"
#include "stream/SubscriptionRecord.h"

namespace
{
namespace Type = StreamRecordType;

// These are the two values of a record's action byte. One-shot requests reuse them without
// starting or ending a subscription: the stock list, remarks and notations go out with 0, the
// order lookup and the keep-alive with 1.
constexpr std::uint8_t Subscribe = 1;
constexpr std::uint8_t Unsubscribe = 0;

// The pause between two resubscribed records, so a reconnect does not hit
// the server with the whole registry in one burst.
constexpr std::chrono::milliseconds ResubscribePacing(50);

// Builds the common part of a subscription record. Broker, order number and the two parameters
// keep the record's own defaults, so a sender that needs one sets it on the returned copy. With
// code and board left empty the record names no stock, which is how the market-wide senders below
// use it.
SubscriptionRecord Record(std::uint8_t action, const std::string& code = {}, const std::string& board = {})
{
    SubscriptionRecord record;
    record.Action = action;
    record.StockCode = code;
    record.Board = SubscriptionRecord::BoardByte(board);
    return record;
}

// The stock code is left empty on purpose, so the record is keyed by its broker alone, plus the
// board if one is given.
SubscriptionRecord BrokerRecord(std::uint8_t action, const std::string& broker, const std::string& board = {})
{
    SubscriptionRecord record = Record(action, {}, board);
    record.BrokerCode = broker;
    return record;
}

// Compares the encoded board byte rather than the text, so the choice of record types always
// agrees with the byte that Record puts in the same record.
bool IsNegotiatedBoard(const std::string& board)
{
    return SubscriptionRecord::BoardByte(board) == 3;
}
} // namespace

// The result of the send is not passed on, so callers cannot tell whether a frame went out. The
// frame must stay valid for the length of the call; the senders below keep it in a local vector.
void TIKOProClass::SendFrame(const std::uint8_t* frame, int length)
{
    m_Stream->Send(frame, length);
}

// Serializes the record once and sends the same body under each type in the list, in list order. A
// broker detail request, for example, becomes two frames that differ in type but carry identical
// content. The types given to an unsubscribe must therefore match those of its subscribe.
void TIKOProClass::SendSubscription(const SubscriptionRecord& record,
                                    std::initializer_list<std::uint8_t> types)
{
    const auto bytes = record.ToBytes();
    for (std::uint8_t type : types)
    {
        const std::vector<std::uint8_t> frame =
            BinaryPackets::DeflatedFrame(type, bytes.data(), SubscriptionRecord::Size);
        // A frame that could not be built comes back empty and is skipped, while the remaining
        // types are still tried.
        if (!frame.empty())
            SendFrame(frame.data(), static_cast<int>(frame.size()));
    }
}

// Short records are framed with Frame instead of DeflatedFrame, so their body is not compressed.
// One call produces one frame.
void TIKOProClass::SendShortRecord(const ShortRecord& record, std::uint8_t type)
{
    const auto bytes = record.ToBytes();
    const std::vector<std::uint8_t> frame = BinaryPackets::Frame(type, bytes.data(), ShortRecord::Size);
    SendFrame(frame.data(), static_cast<int>(frame.size()));
}

void TIKOProClass::SendRunningTradeSubscribe()
{
    SendSubscription(Record(Subscribe), {Type::RunningTrade});
}

void TIKOProClass::SendRunningTradeUnsubscribe()
{
    SendSubscription(Record(Unsubscribe), {Type::RunningTrade});
}

// A one-time request with action 0. Resubscribe has no case for this type, nor for remarks or
// notations, so a reconnect does not repeat it from the registry.
void TIKOProClass::RequestStockList()
{
    SendSubscription(Record(Unsubscribe), {Type::StockList});
}

void TIKOProClass::RequestRemarks()
{
    SendSubscription(Record(Unsubscribe), {Type::Remarks});
}

void TIKOProClass::RequestNotations()
{
    SendSubscription(Record(Unsubscribe), {Type::Notations});
}

void TIKOProClass::SendAllQuotesSubscribe()
{
    SendSubscription(Record(Subscribe), {Type::Quotes});
}

void TIKOProClass::SendAllQuotesUnsubscribe()
{
    SendSubscription(Record(Unsubscribe), {Type::Quotes});
}

// Shares its record type with the all-quotes request; only the filled code tells the two apart. An
// empty code here would produce the market-wide form.
void TIKOProClass::SendQuoteSubscribe(const std::string& code, const std::string& board)
{
    SendSubscription(Record(Subscribe, code, board), {Type::Quotes});
}

void TIKOProClass::SendQuoteUnsubscribe(const std::string& code, const std::string& board)
{
    SendSubscription(Record(Unsubscribe, code, board), {Type::Quotes});
}

void TIKOProClass::SendOrderBookSubscribe(const std::string& code, const std::string& board)
{
    // The board decides the record types: one whose byte is 3 needs three frames (bids, offers and
    // removals), any other board needs a single order book frame. The unsubscribe below repeats
    // this test so that it ends exactly the types started here.
    if (IsNegotiatedBoard(board))
        SendSubscription(Record(Subscribe, code, board),
                         {Type::NegotiatedBid, Type::NegotiatedOffer, Type::NegotiatedRemoval});
    else
        SendSubscription(Record(Subscribe, code, board), {Type::OrderBook});
}

void TIKOProClass::SendOrderBookUnsubscribe(const std::string& code, const std::string& board)
{
    if (IsNegotiatedBoard(board))
        SendSubscription(Record(Unsubscribe, code, board),
                         {Type::NegotiatedBid, Type::NegotiatedOffer, Type::NegotiatedRemoval});
    else
        SendSubscription(Record(Unsubscribe, code, board), {Type::OrderBook});
}

void TIKOProClass::SendTradeBookSubscribe(const std::string& code, const std::string& board)
{
    SendSubscription(Record(Subscribe, code, board), {Type::TradeBook});
}

void TIKOProClass::SendTradeBookUnsubscribe(const std::string& code, const std::string& board)
{
    SendSubscription(Record(Unsubscribe, code, board), {Type::TradeBook});
}

void TIKOProClass::SendIndicesSubscribe()
{
    SendSubscription(Record(Subscribe), {Type::Indices});
}

void TIKOProClass::SendIndicesUnsubscribe()
{
    SendSubscription(Record(Unsubscribe), {Type::Indices});
}

void TIKOProClass::SendBrokerQuotesSubscribe()
{
    SendSubscription(Record(Subscribe), {Type::BrokerQuotes});
}

void TIKOProClass::SendBrokerQuotesUnsubscribe()
{
    SendSubscription(Record(Unsubscribe), {Type::BrokerQuotes});
}

void TIKOProClass::SendWorldIndicesSubscribe()
{
    SendSubscription(Record(Subscribe), {Type::WorldIndices});
}

void TIKOProClass::SendWorldIndicesUnsubscribe()
{
    SendSubscription(Record(Unsubscribe), {Type::WorldIndices});
}

void TIKOProClass::SendCurrenciesSubscribe()
{
    SendSubscription(Record(Subscribe), {Type::Currencies});
}

void TIKOProClass::SendCurrenciesUnsubscribe()
{
    SendSubscription(Record(Unsubscribe), {Type::Currencies});
}

void TIKOProClass::SendStockSummarySubscribe(const std::string& code, const std::string& board)
{
    SendSubscription(Record(Subscribe, code, board), {Type::StockSummary});
}

void TIKOProClass::SendStockSummaryUnsubscribe(const std::string& code, const std::string& board)
{
    SendSubscription(Record(Unsubscribe, code, board), {Type::StockSummary});
}

// Both parameters travel only in the subscribe record; the unsubscribe identifies the subscription
// by its code and leaves them at their defaults.
void TIKOProClass::SendTimeAndSalesSubscribe(const std::string& code, int param1, int param2)
{
    SubscriptionRecord record = Record(Subscribe, code);
    record.Param1 = param1;
    record.Param2 = param2;
    SendSubscription(record, {Type::TimeAndSales});
}

void TIKOProClass::SendTimeAndSalesUnsubscribe(const std::string& code)
{
    SendSubscription(Record(Unsubscribe, code), {Type::TimeAndSales});
}

void TIKOProClass::SendBrokerSummarySubscribe(const std::string& broker, const std::string& board)
{
    SendSubscription(BrokerRecord(Subscribe, broker, board), {Type::BrokerSummary});
}

void TIKOProClass::SendBrokerSummaryUnsubscribe(const std::string& broker, const std::string& board)
{
    SendSubscription(BrokerRecord(Unsubscribe, broker, board), {Type::BrokerSummary});
}

// Buys and sells are separate record types, so one call starts both sides. The registry needs just
// one entry for the pair, filed under the buy type.
void TIKOProClass::SendBrokerDetailSubscribe(const std::string& broker)
{
    SendSubscription(BrokerRecord(Subscribe, broker), {Type::BrokerDetailBuy, Type::BrokerDetailSell});
}

void TIKOProClass::SendBrokerDetailUnsubscribe(const std::string& broker)
{
    SendSubscription(BrokerRecord(Unsubscribe, broker), {Type::BrokerDetailBuy, Type::BrokerDetailSell});
}

void TIKOProClass::SendOrderTrackingSubscribe(const std::string& key)
{
    // The key is parsed into a record first; if it cannot be read, the result is empty and nothing
    // is sent. The unsubscribe applies the same parse, so a key that never started a subscription
    // does not send an end for one either.
    if (const auto record = SubscriptionRecord::FromOrderTrackingKey(key, Subscribe))
        SendSubscription(*record, {Type::OrderTracking});
}

void TIKOProClass::SendOrderTrackingUnsubscribe(const std::string& key)
{
    if (const auto record = SubscriptionRecord::FromOrderTrackingKey(key, Unsubscribe))
        SendSubscription(*record, {Type::OrderTracking});
}

// Identifies the order by number only, with code and board empty. It is a single lookup, and
// Resubscribe does not repeat its type.
void TIKOProClass::RequestOrderByIdxNumber(std::uint64_t orderNumber)
{
    SubscriptionRecord record = Record(Subscribe);
    record.SetOrderNumber(orderNumber);
    SendSubscription(record, {Type::OrderDetail});
}

void TIKOProClass::SendKeepAlive()
{
    SendShortRecord(ShortRecord{Subscribe, {}}, Type::KeepAlive);
}

void TIKOProClass::SendNewsSubscribe()
{
    SendShortRecord(ShortRecord{Subscribe, {}}, Type::News);
}

void TIKOProClass::SendNewsUnsubscribe()
{
    SendShortRecord(ShortRecord{Unsubscribe, {}}, Type::News);
}

void TIKOProClass::SendEtfNavSubscribe(const std::string& etfCode)
{
    SendShortRecord(ShortRecord{Subscribe, etfCode}, Type::EtfNav);
}

void TIKOProClass::SendEtfOrderSubscribe(const std::string& customerId)
{
    SendShortRecord(ShortRecord{Subscribe, customerId}, Type::EtfOrders);
}

void TIKOProClass::SendEtfOrderUnsubscribe(const std::string& customerId)
{
    SendShortRecord(ShortRecord{Unsubscribe, customerId}, Type::EtfOrders);
}

// Works from a snapshot of the registry, which the map keeps in ascending sequence order, so
// subscriptions go out again in the order they were registered. Entries added during the pass are
// not in the snapshot and are not sent by it.
void TIKOProClass::ResubscribeAll()
{
    if (IsStopRequested())
        return;
    std::map<int, StreamRequest> requests;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Subscriptions->m_Lock);
        requests = m_Subscriptions->m_StreamRequests;
    }

    // The lock is not held across the pauses, so panels keep subscribing
    // while this paces through the registry. Each entry is sent under it,
    // and only while it is still registered: an unsubscribe made during the
    // pass must not be followed by a stale subscribe that leaves the server
    // sending a topic nobody holds.
    for (const auto& [sequence, request] : requests)
    {
        {
            std::lock_guard<std::recursive_mutex> lock(m_Subscriptions->m_Lock);
            // The check is by sequence number, not by content. If a panel drops a subscription and
            // takes it again during the pass, the new entry has a new number, so the old one is
            // skipped here.
            if (m_Subscriptions->m_StreamRequests.count(sequence))
                Resubscribe(request);
        }
        // The pause follows every entry, including skipped ones and the last, so 40 entries take
        // at least 40 x 50 ms = 2 seconds. A stop request ends the pass and leaves the remaining
        // entries unsent.
        if (WaitForStopRequest(ResubscribePacing))
            return;
    }
}

// Turns one registry entry back into its subscribe call, chosen by record type. The caller holds
// the subscription lock, which keeps the topic lists stable while they are searched. Entries whose
// required code, broker or key is empty are passed over silently.
void TIKOProClass::Resubscribe(const StreamRequest& request)
{
    // The server sends the summaries whole after a subscribe, so rows left
    // from before the reconnect would linger beside the fresh ones.
    const auto clearTopic = [](const std::vector<TopicTablePtr>& topics, const std::string& key)
    {
        for (const TopicTablePtr& topic : topics)
            if (topic->Key == key)
            {
                topic->Table.Clear();
                // Only the first topic with the key is emptied; when none matches, nothing is
                // cleared and the subscribe still goes out.
                return;
            }
    };

    switch (request.Type)
    {
    case Type::News:
        SendNewsSubscribe();
        break;
    case Type::Quotes:
        // An empty code means the whole market, and the board is then ignored. With a code but no
        // board, "RG" is filled in: code "ABCD" and board "" are sent as "ABCD" on "RG".
        if (request.Code.empty())
            SendAllQuotesSubscribe();
        else
            SendQuoteSubscribe(request.Code, request.Board.empty() ? "RG" : request.Board);
        break;
    case Type::Indices:
        SendIndicesSubscribe();
        break;
    case Type::BrokerQuotes:
        SendBrokerQuotesSubscribe();
        break;
    case Type::OrderBook:
        SendOrderBookSubscribe(request.Code, request.Board);
        break;
    case Type::TradeBook:
        SendTradeBookSubscribe(request.Code, request.Board);
        break;
    case Type::StockSummary:
        if (!request.Code.empty())
        {
            // The key must be spelled exactly as the topic's Key, for example "STSM.ABCD.RG" for
            // code "ABCD" on board "RG"; otherwise the old rows stay. Clearing comes before the
            // send so that it cannot wipe rows arriving in answer to the new subscribe.
            clearTopic(m_Subscriptions->m_StockSummaryTopics, "STSM." + request.Code + "." + request.Board);
            SendStockSummarySubscribe(request.Code, request.Board);
        }
        break;
    case Type::BrokerSummary:
        if (!request.Broker.empty())
        {
            clearTopic(m_Subscriptions->m_BrokerSummaryTopics,
                       "BRSM." + request.Broker + "." + request.Board);
            SendBrokerSummarySubscribe(request.Broker, request.Board);
        }
        break;
    case Type::TimeAndSales:
        if (!request.Code.empty())
            SendTimeAndSalesSubscribe(request.Code, request.Param1, request.Param2);
        break;
    // This single entry restores both sides, because the sender issues the buy and the sell type
    // together. An entry filed under the sell type would fall to the default and not be resent.
    case Type::BrokerDetailBuy:
        if (!request.Broker.empty())
            SendBrokerDetailSubscribe(request.Broker);
        break;
    case Type::RunningTrade:
        SendRunningTradeSubscribe();
        break;
    case Type::WorldIndices:
        SendWorldIndicesSubscribe();
        break;
    case Type::Currencies:
        SendCurrenciesSubscribe();
        break;
    // An ETF dialog left open over a reconnect would otherwise show a
    // ladder or an order list that silently stopped moving.
    case Type::EtfNav:
        SendEtfNavSubscribe(request.Code);
        break;
    case Type::EtfOrders:
        // For ETF orders the entry's Code field holds the customer id, not a stock code.
        SendEtfOrderSubscribe(request.Code);
        break;
    case Type::OrderTracking:
        if (!request.Key.empty())
            SendOrderTrackingSubscribe(request.Key);
        break;
    // A type without a case is ignored, so a new kind of subscription needs its own case here to
    // survive a reconnect.
    default:
        break;
    }
}
