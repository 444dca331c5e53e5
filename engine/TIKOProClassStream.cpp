// The engine's stream operations, each forwarded to the concern that does
// it: the subscriptions, the request senders, the record handlers, the
// exchange notices and the engine thread's body.
#include <memory>

#include <wx/string.h>

#include "engine/TIKOProClass.h"
#include "engine/session/Session.h"
#include "engine/stream/ExchangeNotices.h"
#include "engine/stream/StopSignal.h"
#include "engine/stream/StreamConnection.h"
#include "engine/stream/StreamRecordHandlers.h"
#include "engine/stream/StreamThread.h"
#include "engine/subscriptions/StreamRequestSender.h"
#include "engine/subscriptions/Subscriptions.h"
#include "stream/OrderDetailRecord.h"

namespace
{
using Id = StreamTopicId;
// The switch value of a stream request: the subscribe and unsubscribe senders below differ in it.
constexpr std::uint8_t On = 1;
constexpr std::uint8_t Off = 0;

// Builds a key addressed by its Code field. Omitted arguments give an empty board and zero
// parameters; the ETF senders reuse it for fund codes and customer ids.
StreamTopicKey Stock(const std::string& code, const std::string& board = {}, int param1 = 0, int param2 = 0)
{
    StreamTopicKey key;
    key.Code = code;
    key.Board = board;
    key.Param1 = param1;
    key.Param2 = param2;
    return key;
}

// Fills Broker and leaves Code at its default, so a broker code is not taken for a stock code.
StreamTopicKey Broker(const std::string& broker, const std::string& board = {})
{
    StreamTopicKey key;
    key.Broker = broker;
    key.Board = board;
    return key;
}

// The whole key goes into Text as one piece; it is not split into code and board.
StreamTopicKey OrderQueue(const std::string& text)
{
    StreamTopicKey key;
    key.Text = text;
    return key;
}

// Keeps the full 64-bit number in its own field, so nothing is cut off on the way.
StreamTopicKey OrderNumber(std::uint64_t number)
{
    StreamTopicKey key;
    key.OrderNumber = number;
    return key;
}
} // namespace

wxThread::ExitCode TIKOProClass::Entry()
{
    // Names the running thread, which makes it recognisable in a debugger.
    wxThread::SetNameForCurrent("TIKOProClass");
    // Records go through DispatchRecord, which a test engine may override.
    const auto thread = std::make_unique<StreamThread>(
        *m_Stream, *m_Subscriptions, *m_Session, *m_Stop,
        [this](std::uint8_t type, std::span<const std::uint8_t> record) { DispatchRecord(type, record); });
    // The callback captures this, so the engine must stay alive until Run returns. The
    // StreamThread is destroyed when Entry ends, and the exit code is null however the run ended.
    thread->Run();
    return nullptr;
}

// The one point through which the stream thread's records pass, and so the place to override. The
// span does not own its bytes, so anything to be kept after the call must be copied.
void TIKOProClass::DispatchRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Dispatch(type, record);
}

// Live subscriptions.

void TIKOProClass::SubscribeRunningTrade()
{
    // Goes through m_Subscriptions, whereas SendRunningTradeSubscribe writes its request directly
    // to the stream. A feed is named by its topic alone, so there is no key to pass.
    m_Subscriptions->SubscribeFeed(Id::RunningTrade);
}
// The argument is ignored; this overload does the same as the one without it.
void TIKOProClass::SubscribeRunningTrade(int)
{
    m_Subscriptions->SubscribeFeed(Id::RunningTrade);
}
void TIKOProClass::UnsubscribeRunningTrade()
{
    // One call undoes either overload, since both subscribe the same topic.
    m_Subscriptions->UnsubscribeFeed(Id::RunningTrade);
}
void TIKOProClass::SubscribeAllQuotes()
{
    // The feed as a whole; single stocks are chosen with SubscribeQuotes, which works on another
    // path in m_Subscriptions.
    m_Subscriptions->SubscribeFeed(Id::AllQuotes);
}
void TIKOProClass::UnsubscribeAllQuotes()
{
    m_Subscriptions->UnsubscribeFeed(Id::AllQuotes);
}
void TIKOProClass::SubscribeBrokerQuotes()
{
    m_Subscriptions->SubscribeFeed(Id::BrokerQuotes);
}
void TIKOProClass::UnsubscribeBrokerQuotes()
{
    m_Subscriptions->UnsubscribeFeed(Id::BrokerQuotes);
}
void TIKOProClass::SubscribeIndices()
{
    m_Subscriptions->SubscribeFeed(Id::Indices);
}
void TIKOProClass::UnsubscribeIndices()
{
    m_Subscriptions->UnsubscribeFeed(Id::Indices);
}
void TIKOProClass::SubscribeWorldIndices()
{
    m_Subscriptions->SubscribeFeed(Id::WorldIndices);
}
void TIKOProClass::UnsubscribeWorldIndices()
{
    m_Subscriptions->UnsubscribeFeed(Id::WorldIndices);
}
void TIKOProClass::SubscribeCurrencies()
{
    m_Subscriptions->SubscribeFeed(Id::Currencies);
}
void TIKOProClass::UnsubscribeCurrencies()
{
    m_Subscriptions->UnsubscribeFeed(Id::Currencies);
}
void TIKOProClass::SubscribeNews()
{
    m_Subscriptions->SubscribeFeed(Id::News);
}
void TIKOProClass::UnsubscribeNews()
{
    m_Subscriptions->UnsubscribeFeed(Id::News);
}

// Keyed topics hand back the table to read from, which the feeds above do not. Keep the key text,
// because the unsubscribe is found by topic and key together.
TopicTablePtr TIKOProClass::SubscribeTradeBook(const std::string& key)
{
    return m_Subscriptions->Subscribe(Id::TradeBook, key);
}
void TIKOProClass::UnsubscribeTradeBook(const std::string& key)
{
    m_Subscriptions->Unsubscribe(Id::TradeBook, key);
}
// The same key may be used for the trade book and the order book, because the topic id sets them
// apart.
TopicTablePtr TIKOProClass::SubscribeOrderBook(const std::string& key)
{
    return m_Subscriptions->Subscribe(Id::OrderBook, key);
}
void TIKOProClass::UnsubscribeOrderBook(const std::string& key)
{
    m_Subscriptions->Unsubscribe(Id::OrderBook, key);
}
// Negotiated orders have a topic and table of their own and do not share the regular order book's.
TopicTablePtr TIKOProClass::SubscribeNegotiatedOrderBook(const std::string& key)
{
    return m_Subscriptions->Subscribe(Id::NegotiatedBook, key);
}
void TIKOProClass::UnsubscribeNegotiatedOrderBook(const std::string& key)
{
    m_Subscriptions->Unsubscribe(Id::NegotiatedBook, key);
}
TopicTablePtr TIKOProClass::SubscribeStockSummary(const std::string& key)
{
    return m_Subscriptions->Subscribe(Id::StockSummary, key);
}
void TIKOProClass::UnsubscribeStockSummary(const std::string& key)
{
    m_Subscriptions->Unsubscribe(Id::StockSummary, key);
}
void TIKOProClass::UnsubscribeBrokerSummary(const std::string& key)
{
    m_Subscriptions->Unsubscribe(Id::BrokerSummary, key);
}
TopicTablePtr TIKOProClass::SubscribeTimeAndSales(const std::string& key)
{
    return m_Subscriptions->Subscribe(Id::TimeAndSales, key);
}
void TIKOProClass::UnsubscribeTimeAndSales(const std::string& key)
{
    m_Subscriptions->Unsubscribe(Id::TimeAndSales, key);
}
// Returns a broker-detail topic instead of a plain table, which is why it has its own pair of
// calls and not Subscribe with an id.
BrokerDetailTopicPtr TIKOProClass::SubscribeBrokerDetail(const std::string& broker)
{
    return m_Subscriptions->SubscribeBrokerDetail(broker);
}
void TIKOProClass::UnsubscribeBrokerDetail(const std::string& broker)
{
    m_Subscriptions->UnsubscribeBrokerDetail(broker);
}
// The key is opaque text here, passed on as it comes.
TopicTablePtr TIKOProClass::SubscribeOrderTracking(const std::string& key)
{
    return m_Subscriptions->Subscribe(Id::OrderTracking, key);
}
void TIKOProClass::UnsubscribeOrderTracking(const std::string& key)
{
    m_Subscriptions->Unsubscribe(Id::OrderTracking, key);
}
// Takes several keys in one string and returns no table. Splitting them is left to
// m_Subscriptions, so the unsubscribe expects the same form.
void TIKOProClass::SubscribeQuotes(const std::string& keys)
{
    m_Subscriptions->SubscribeQuotes(keys);
}
void TIKOProClass::UnsubscribeQuotes(const std::string& keys)
{
    m_Subscriptions->UnsubscribeQuotes(keys);
}
// The key is the ETF code, while the ETF orders below are keyed by customer.
TopicTablePtr TIKOProClass::SubscribeEtfNav(const std::string& etfCode)
{
    return m_Subscriptions->Subscribe(Id::EtfNav, etfCode);
}
TopicTablePtr TIKOProClass::SubscribeEtfOrders(const std::string& customerId)
{
    return m_Subscriptions->Subscribe(Id::EtfOrders, customerId);
}
void TIKOProClass::UnsubscribeEtfOrders(const std::string& customerId)
{
    m_Subscriptions->Unsubscribe(Id::EtfOrders, customerId);
}
void TIKOProClass::ResubscribeAll()
{
    // Passes the same stop signal that Entry gives to the stream thread, so both follow one
    // request to stop.
    m_Subscriptions->ResubscribeAll(*m_Stop);
}

// Outgoing stream records.

void TIKOProClass::SendRunningTradeSubscribe()
{
    // Writes straight to the stream and leaves m_Subscriptions out, so a caller who wants the
    // subscription tracked should use SubscribeRunningTrade.
    SendStreamRequest(*m_Stream, Id::RunningTrade, On);
}
void TIKOProClass::SendRunningTradeUnsubscribe()
{
    SendStreamRequest(*m_Stream, Id::RunningTrade, Off);
}
void TIKOProClass::RequestStockList()
{
    // A lookup is a single question without a switch value, so there is nothing to unsubscribe
    // afterwards.
    SendStreamLookup(*m_Stream, Id::StockList);
}
void TIKOProClass::RequestRemarks()
{
    SendStreamLookup(*m_Stream, Id::Remarks);
}
void TIKOProClass::RequestNotations()
{
    SendStreamLookup(*m_Stream, Id::Notations);
}
void TIKOProClass::SendAllQuotesSubscribe()
{
    SendStreamRequest(*m_Stream, Id::AllQuotes, On);
}
void TIKOProClass::SendAllQuotesUnsubscribe()
{
    SendStreamRequest(*m_Stream, Id::AllQuotes, Off);
}
void TIKOProClass::SendQuoteSubscribe(const std::string& code, const std::string& board)
{
    // One code and one board per request, unlike the key list SubscribeQuotes takes. An empty
    // board is sent as such.
    SendStreamRequest(*m_Stream, Id::Quote, On, Stock(code, board));
}
void TIKOProClass::SendQuoteUnsubscribe(const std::string& code, const std::string& board)
{
    SendStreamRequest(*m_Stream, Id::Quote, Off, Stock(code, board));
}
void TIKOProClass::SendOrderBookSubscribe(const std::string& code, const std::string& board)
{
    SendStreamRequest(*m_Stream, Id::OrderBook, On, Stock(code, board));
}
void TIKOProClass::SendOrderBookUnsubscribe(const std::string& code, const std::string& board)
{
    // Code and board must repeat those of the subscribe, as they are all the request says about
    // which book to stop.
    SendStreamRequest(*m_Stream, Id::OrderBook, Off, Stock(code, board));
}
void TIKOProClass::SendTradeBookSubscribe(const std::string& code, const std::string& board)
{
    SendStreamRequest(*m_Stream, Id::TradeBook, On, Stock(code, board));
}
void TIKOProClass::SendTradeBookUnsubscribe(const std::string& code, const std::string& board)
{
    SendStreamRequest(*m_Stream, Id::TradeBook, Off, Stock(code, board));
}
void TIKOProClass::SendIndicesSubscribe()
{
    SendStreamRequest(*m_Stream, Id::Indices, On);
}
void TIKOProClass::SendIndicesUnsubscribe()
{
    SendStreamRequest(*m_Stream, Id::Indices, Off);
}
void TIKOProClass::SendBrokerQuotesSubscribe()
{
    SendStreamRequest(*m_Stream, Id::BrokerQuotes, On);
}
void TIKOProClass::SendBrokerQuotesUnsubscribe()
{
    SendStreamRequest(*m_Stream, Id::BrokerQuotes, Off);
}
void TIKOProClass::SendWorldIndicesSubscribe()
{
    SendStreamRequest(*m_Stream, Id::WorldIndices, On);
}
void TIKOProClass::SendWorldIndicesUnsubscribe()
{
    SendStreamRequest(*m_Stream, Id::WorldIndices, Off);
}
void TIKOProClass::SendCurrenciesSubscribe()
{
    SendStreamRequest(*m_Stream, Id::Currencies, On);
}
void TIKOProClass::SendCurrenciesUnsubscribe()
{
    SendStreamRequest(*m_Stream, Id::Currencies, Off);
}
void TIKOProClass::SendStockSummarySubscribe(const std::string& code, const std::string& board)
{
    SendStreamRequest(*m_Stream, Id::StockSummary, On, Stock(code, board));
}
void TIKOProClass::SendStockSummaryUnsubscribe(const std::string& code, const std::string& board)
{
    SendStreamRequest(*m_Stream, Id::StockSummary, Off, Stock(code, board));
}
void TIKOProClass::SendTimeAndSalesSubscribe(const std::string& code, int param1, int param2)
{
    // The braces leave the board empty so that the two numbers reach Param1 and Param2: with 3 and
    // 5 the key holds the code, no board, 3 and 5.
    SendStreamRequest(*m_Stream, Id::TimeAndSales, On, Stock(code, {}, param1, param2));
}
void TIKOProClass::SendTimeAndSalesUnsubscribe(const std::string& code)
{
    // Sends the code with both parameters at 0, whatever values the subscribe carried.
    SendStreamRequest(*m_Stream, Id::TimeAndSales, Off, Stock(code));
}
void TIKOProClass::SendBrokerSummarySubscribe(const std::string& broker, const std::string& board)
{
    // The first argument lands in Broker, not Code, so a stock code passed here would ask for the
    // wrong thing.
    SendStreamRequest(*m_Stream, Id::BrokerSummary, On, Broker(broker, board));
}
void TIKOProClass::SendBrokerSummaryUnsubscribe(const std::string& broker, const std::string& board)
{
    SendStreamRequest(*m_Stream, Id::BrokerSummary, Off, Broker(broker, board));
}
void TIKOProClass::SendBrokerDetailSubscribe(const std::string& broker)
{
    // No board is given, so the request goes out with an empty one, unlike the broker summary.
    SendStreamRequest(*m_Stream, Id::BrokerDetail, On, Broker(broker));
}
void TIKOProClass::SendBrokerDetailUnsubscribe(const std::string& broker)
{
    SendStreamRequest(*m_Stream, Id::BrokerDetail, Off, Broker(broker));
}
void TIKOProClass::SendOrderTrackingSubscribe(const std::string& key)
{
    SendStreamRequest(*m_Stream, Id::OrderTracking, On, OrderQueue(key));
}
void TIKOProClass::SendOrderTrackingUnsubscribe(const std::string& key)
{
    SendStreamRequest(*m_Stream, Id::OrderTracking, Off, OrderQueue(key));
}
void TIKOProClass::RequestOrderByIdxNumber(std::uint64_t orderNumber)
{
    // Nothing is returned here, as the answer arrives later as a stream record. GetOrderDetail
    // then looks for it under the same number.
    SendStreamLookup(*m_Stream, Id::OrderDetail, OrderNumber(orderNumber));
}
void TIKOProClass::SendKeepAlive()
{
    // Sent as a lookup with an empty key, since it neither opens nor closes a topic.
    SendStreamLookup(*m_Stream, Id::KeepAlive);
}
void TIKOProClass::SendNewsSubscribe()
{
    SendStreamRequest(*m_Stream, Id::News, On);
}
void TIKOProClass::SendNewsUnsubscribe()
{
    SendStreamRequest(*m_Stream, Id::News, Off);
}
void TIKOProClass::SendEtfNavSubscribe(const std::string& etfCode)
{
    // The fund code travels in the Code field like a stock code, with no board.
    SendStreamRequest(*m_Stream, Id::EtfNav, On, Stock(etfCode));
}
void TIKOProClass::SendEtfOrderSubscribe(const std::string& customerId)
{
    // The customer id is carried in Code as well, so the unsubscribe below must build its key with
    // the same helper.
    SendStreamRequest(*m_Stream, Id::EtfOrders, On, Stock(customerId));
}
void TIKOProClass::SendEtfOrderUnsubscribe(const std::string& customerId)
{
    SendStreamRequest(*m_Stream, Id::EtfOrders, Off, Stock(customerId));
}

// Incoming stream records.

void TIKOProClass::ProcessQuoteRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    // Hands a record to the quote handlers directly. DispatchRecord goes to m_Handlers->Dispatch
    // instead, so an override of it does not see records given to this method.
    m_Handlers->Quotes().Quote(type, record);
}
void TIKOProClass::ProcessIndicativePriceRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Quotes().IndicativePrice(type, record);
}
void TIKOProClass::ProcessStockListRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Quotes().StockList(type, record);
}
void TIKOProClass::ProcessRemarkRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Quotes().Remark(type, record);
}
void TIKOProClass::ProcessNotationRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Quotes().Notation(type, record);
}
void TIKOProClass::ProcessRunningTradeRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    // Market-wide feeds have their own handler group; type and bytes are passed on unread, so any
    // length check is the handler's work.
    m_Handlers->Feeds().RunningTrade(type, record);
}
void TIKOProClass::ProcessIndexRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Feeds().Index(type, record);
}
void TIKOProClass::ProcessBrokerQuoteRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Feeds().BrokerQuote(type, record);
}
void TIKOProClass::ProcessWorldIndexRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Feeds().WorldIndex(type, record);
}
void TIKOProClass::ProcessCurrencyRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Feeds().Currency(type, record);
}
void TIKOProClass::ProcessNewsRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Feeds().News(type, record);
}
void TIKOProClass::ProcessOrderBookRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    // The book handlers take regular books, negotiated orders and the order queue, so these
    // records meet in one object.
    m_Handlers->Books().OrderBook(type, record);
}
void TIKOProClass::ProcessTradeBookRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Books().TradeBook(type, record);
}
void TIKOProClass::ProcessNegotiatedOrderRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Books().NegotiatedOrder(type, record);
}
void TIKOProClass::ProcessNegotiatedRemovalRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    // A removal is a separate record from the negotiated order itself. Feed the two in the order
    // they arrived, or an order could reappear after it was withdrawn.
    m_Handlers->Books().NegotiatedRemoval(type, record);
}
void TIKOProClass::ProcessOrderQueueRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Books().OrderQueue(type, record);
}
void TIKOProClass::ProcessSummaryRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    // Summaries are handled with the trades, not with the quotes.
    m_Handlers->Trades().Summary(type, record);
}
void TIKOProClass::ProcessTimeAndSalesRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Trades().TimeAndSales(type, record);
}
void TIKOProClass::ProcessBrokerTradeRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Trades().BrokerTrade(type, record);
}
void TIKOProClass::ProcessExchangeNoticeRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Notices().ExchangeNotice(type, record);
}
void TIKOProClass::ProcessOrderDetailRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    // Order details share a handler group with exchange notices and the ETF records;
    // GetOrderDetail below is the reading side.
    m_Handlers->Notices().OrderDetail(type, record);
}
void TIKOProClass::ProcessEtfNavRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Notices().EtfNav(type, record);
}
void TIKOProClass::ProcessEtfOrderRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    m_Handlers->Notices().EtfOrder(type, record);
}

// What the engine thread keeps for other threads.

std::array<std::uint8_t, TIKOProClass::ExchangeNoticeSize> TIKOProClass::GetExchangeNotice()
{
    // Returns the array by value, so the caller holds its own copy and needs no lock while reading
    // it.
    return m_Notices->GetNotice();
}

bool TIKOProClass::GetOrderDetail(std::uint64_t orderNumber, std::string& text)
{
    // A record is built just to split the 64-bit number into Low and High, so the lookup uses the
    // same halves as the stream record and the split stays in one place.
    OrderDetailRecord key;
    key.SetOrderNumber(orderNumber);
    // The bool says whether a detail was found, so test it before using text: the answer to
    // RequestOrderByIdxNumber may not have arrived yet.
    return m_Notices->GetOrderDetail(key.Low, key.High, text);
}
