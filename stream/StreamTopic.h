#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// Every topic of the stream, one description each: what the terminal sends
/// to ask for it, how its key reads, how it is restored after a reconnect and
/// which records the server answers with. The receiver's record kinds, the
/// engine's senders and resubscription and the simulated broker's answers
/// are all read from this table; the engine's own facts about a topic (its
/// columns, its handlers, where it is held) sit in a row of the engine keyed
/// by the same id.

/// A topic's id: its position in StreamTopics.
enum class StreamTopicId : std::uint8_t
{
    RunningTrade,
    AllQuotes,
    Quote,
    Indices,
    BrokerQuotes,
    WorldIndices,
    Currencies,
    News,
    TradeBook,
    OrderBook,
    NegotiatedBook,
    StockSummary,
    BrokerSummary,
    TimeAndSales,
    BrokerDetail,
    OrderTracking,
    EtfNav,
    EtfOrders,
    StockList,
    Remarks,
    Notations,
    OrderDetail,
    ExchangeNotice,
    KeepAlive,
    Count
};

constexpr std::size_t StreamTopicCount = static_cast<std::size_t>(StreamTopicId::Count);

/// What kind of exchange a topic is.
enum class StreamTopicKind : std::uint8_t
{
    Feed,        ///< market-wide, counted per subscriber, kept for a reconnect
    Keyed,       ///< one per key, counted per subscriber, kept for a reconnect
    ListRequest, ///< asked once after the login; the server sends the whole list
    Lookup,      ///< asked once per key; the server answers once
    Pushed,      ///< never asked for: the server sends it to everyone
    KeepAlive,   ///< the line's heartbeat; the server answers in kind
};

/// How the request for a topic goes out.
enum class StreamSendForm : std::uint8_t
{
    None,         ///< nothing is sent
    Subscription, ///< a 176-byte SubscriptionRecord, deflated, framed once per send type
    Short,        ///< a 56-byte ShortRecord, framed as it is
};

/// How a topic's key text reads, and which request fields it fills.
enum class StreamKeyForm : std::uint8_t
{
    None,        ///< no key (a feed, a list)
    CodeBoard,   ///< Prefix "." code "." board; more parts are allowed and ignored
    Code,        ///< Prefix "." code; the board is the topic's FixedBoard
    CodeTail,    ///< everything after the first two characters is the code (Prefix "." code)
    BrokerBoard, ///< Prefix "." broker "." board
    Broker,      ///< the broker code as it is
    OrderQueue,  ///< code "." board "." side "." price (SubscriptionRecord::FromOrderTrackingKey)
    Text,        ///< the text as it is, cut to 16 bytes in the short record (an ETF code, a customer id)
    OrderNumber, ///< an exchange order number in the two parameters
};

/// How a registered subscription is restored after a reconnect (bits).
namespace StreamResubscribe
{
/// Not sent again while its code, broker or key is empty.
constexpr std::uint8_t SkipEmptyKey = 1;
/// The topic's rows are emptied first: the server sends it whole again.
constexpr std::uint8_t ClearFirst = 2;
/// The registered parameters go out again (time and sales).
constexpr std::uint8_t WithParams = 4;
/// An entry without a code asks for the whole market (no code, no board).
constexpr std::uint8_t WholeMarketWithoutCode = 8;
/// An entry without a board goes out on the regular market.
constexpr std::uint8_t RegularBoardByDefault = 16;
} // namespace StreamResubscribe

/// One record the server sends on a topic: a plain form of fixed size (or of
/// any size, its CRC over the whole payload) and a deflated twin of the same
/// layout; either may be missing.
struct StreamRecordForm
{
    std::uint8_t PlainType = 0;    ///< 0: no plain form
    int PlainSize = 0;             ///< the plain form's size; 0 for any size
    std::uint8_t DeflatedType = 0; ///< 0: no deflated form
    /// The deflated form carries more than the plain one (a quote's market
    /// capitalisation): a publisher always sends it deflated.
    bool DeflatedOnly = false;
};

/// A record form's size, for a form of any size.
constexpr int AnyStreamRecordSize = 0;

/// The frame types a request goes out on, in order (unused slots 0).
using StreamSendTypes = std::array<std::uint8_t, 3>;

struct StreamTopic
{
    StreamTopicId Id = StreamTopicId::Count;
    StreamTopicKind Kind = StreamTopicKind::Feed;
    /// The type the registry keeps for a reconnect; 0 for a topic never asked for.
    std::uint8_t SubscribeType = 0;
    StreamSendForm Send = StreamSendForm::None;
    StreamSendTypes SendTypes{};
    /// On the negotiated board ("NG") the request goes out on these instead, when set.
    StreamSendTypes NegotiatedSendTypes{};
    /// The action byte of a request that is neither a subscribe nor an unsubscribe (lists, lookups).
    std::uint8_t RequestAction = 0;
    StreamKeyForm Key = StreamKeyForm::None;
    const char* Prefix = ""; ///< the key's first part, without its dot
    const char* FixedBoard = "";
    std::uint8_t Resubscribe = 0; ///< StreamResubscribe bits
    std::array<StreamRecordForm, 3> Records{};
};

namespace StreamTopicTable
{
namespace R = StreamResubscribe;
using K = StreamTopicKind;
using F = StreamSendForm;
using Key = StreamKeyForm;
constexpr int Any = AnyStreamRecordSize;

// clang-format off
inline constexpr StreamTopic Entries[] = {
    {StreamTopicId::RunningTrade, K::Feed, 52, F::Subscription, {52}, {}, 0, Key::None, "", "", 0,
     {{{1, Any, 52}}}},
    {StreamTopicId::AllQuotes, K::Feed, 36, F::Subscription, {36}, {}, 0, Key::None, "", "", 0,
     {{{2, Any, 36, true}, {0, 0, 72}}}},
    // One stock's quote: its records are the all-quotes feed's, into the same rows.
    {StreamTopicId::Quote, K::Keyed, 36, F::Subscription, {36}, {}, 0, Key::CodeBoard, "SQ", "",
     R::WholeMarketWithoutCode | R::RegularBoardByDefault, {}},
    {StreamTopicId::Indices, K::Feed, 37, F::Subscription, {37}, {}, 0, Key::None, "", "", 0,
     {{{3, 64, 37}}}},
    {StreamTopicId::BrokerQuotes, K::Feed, 38, F::Subscription, {38}, {}, 0, Key::None, "", "", 0,
     {{{4, 80, 38}}}},
    {StreamTopicId::WorldIndices, K::Feed, 62, F::Subscription, {62}, {}, 0, Key::None, "", "", 0,
     {{{18, 96, 62}}}},
    {StreamTopicId::Currencies, K::Feed, 63, F::Subscription, {63}, {}, 0, Key::None, "", "", 0,
     {{{19, 40, 63}}}},
    {StreamTopicId::News, K::Feed, 20, F::Short, {20}, {}, 0, Key::None, "", "", 0,
     {{{20, 328, 0}}}},
    {StreamTopicId::TradeBook, K::Keyed, 40, F::Subscription, {40}, {}, 0, Key::CodeBoard, "TB", "", 0,
     {{{6, 48, 40}}}},
    {StreamTopicId::OrderBook, K::Keyed, 39, F::Subscription, {39}, {46, 47, 48}, 0, Key::CodeBoard, "OB", "", 0,
     {{{5, 48, 39}}}},
    // The negotiated market's book: bids, offers and withdrawn sides, asked for together.
    {StreamTopicId::NegotiatedBook, K::Keyed, 39, F::Subscription, {46, 47, 48}, {}, 0, Key::Code, "OBNG", "NG", 0,
     {{{12, 112, 46}, {13, 112, 47}, {14, 40, 48}}}},
    {StreamTopicId::StockSummary, K::Keyed, 41, F::Subscription, {41}, {}, 0, Key::CodeBoard, "STSM", "",
     R::SkipEmptyKey | R::ClearFirst, {{{7, 160, 41}}}},
    {StreamTopicId::BrokerSummary, K::Keyed, 42, F::Subscription, {42}, {}, 0, Key::BrokerBoard, "BRSM", "",
     R::SkipEmptyKey | R::ClearFirst, {{{8, 160, 42}}}},
    {StreamTopicId::TimeAndSales, K::Keyed, 43, F::Subscription, {43}, {}, 0, Key::CodeTail, "T", "",
     R::SkipEmptyKey | R::WithParams, {{{9, 104, 43}}}},
    // A broker's trades: its buy side, then its sell side.
    {StreamTopicId::BrokerDetail, K::Keyed, 44, F::Subscription, {44, 45}, {}, 0, Key::Broker, "", "",
     R::SkipEmptyKey, {{{10, 104, 44}, {11, 104, 45}}}},
    {StreamTopicId::OrderTracking, K::Keyed, 71, F::Subscription, {71}, {}, 0, Key::OrderQueue, "", "",
     R::SkipEmptyKey, {{{15, 80, 71}}}},
    {StreamTopicId::EtfNav, K::Keyed, 29, F::Short, {29}, {}, 0, Key::Text, "", "", 0,
     {{{29, 128, 0}}}},
    {StreamTopicId::EtfOrders, K::Keyed, 30, F::Short, {30}, {}, 0, Key::Text, "", "", 0,
     {{{30, 408, 0}}}},
    // Two plain forms of a stock-list entry; the deflated one names every board.
    {StreamTopicId::StockList, K::ListRequest, 0, F::Subscription, {35}, {}, 0, Key::None, "", "", 0,
     {{{25, 192, 0}, {31, 192, 35}}}},
    {StreamTopicId::Remarks, K::ListRequest, 0, F::Subscription, {56}, {}, 0, Key::None, "", "", 0,
     {{{27, 52, 56}}}},
    {StreamTopicId::Notations, K::ListRequest, 0, F::Subscription, {57}, {}, 0, Key::None, "", "", 0,
     {{{28, 52, 57}}}},
    {StreamTopicId::OrderDetail, K::Lookup, 0, F::Subscription, {54}, {}, 1, Key::OrderNumber, "", "", 0,
     {{{33, 72, 54}}}},
    {StreamTopicId::ExchangeNotice, K::Pushed, 0, F::None, {}, {}, 0, Key::None, "", "", 0,
     {{{32, 176, 0}}}},
    // The server's own keep-alive is not read.
    {StreamTopicId::KeepAlive, K::KeepAlive, 0, F::Short, {24}, {}, 1, Key::None, "", "", 0, {}},
};
// clang-format on

/// Every id in its own place, so StreamTopicOf is an index.
constexpr bool InIdOrder()
{
    if (std::size(Entries) != StreamTopicCount)
        return false;
    for (std::size_t i = 0; i < std::size(Entries); ++i)
        if (static_cast<std::size_t>(Entries[i].Id) != i)
            return false;
    return true;
}
static_assert(InIdOrder(), "StreamTopicTable::Entries lists every StreamTopicId once, in order");
} // namespace StreamTopicTable

/// The description of a topic.
constexpr const StreamTopic& StreamTopicOf(StreamTopicId id)
{
    return StreamTopicTable::Entries[static_cast<std::size_t>(id)];
}

/// Every topic, in id order.
constexpr std::span<const StreamTopic> StreamTopics()
{
    return StreamTopicTable::Entries;
}

/// The frame types a request of the topic goes out on for a board.
std::vector<std::uint8_t> StreamSendTypesFor(const StreamTopic& topic, const std::string& board);

/// True when the terminal sends frames of this type as plain short records.
bool IsShortRequestType(std::uint8_t type);

/// The topic that asks with this frame type: the first topic whose first
/// send type it is (the all-quotes feed for 36, the order book for 39).
/// Null for a type nothing asks with.
const StreamTopic* FindStreamTopicBySendType(std::uint8_t type);

/// The fields of a topic's key, as its request and its registry entry carry them.
struct StreamTopicKey
{
    std::string Code;   ///< stock code; ETF code or customer id of a short record
    std::string Board;  ///< "RG", "TN", "NG" or another text (sent as no board)
    std::string Broker; ///< broker code
    std::string Text;   ///< the order-tracking key as given
    std::int32_t Param1 = 0;
    std::int32_t Param2 = 0;
    std::uint64_t OrderNumber = 0;
};

/// Reads a key of the topic's form; none for a malformed key.
std::optional<StreamTopicKey> ParseStreamTopicKey(const StreamTopic& topic, const std::string& key);

/// The key text of a topic from its fields: the inverse of ParseStreamTopicKey
/// for the forms a record names (code and board, code, broker and board,
/// broker, text). The handlers find their topic by it.
std::string StreamTopicKeyText(const StreamTopic& topic, const std::string& codeOrBroker,
                               const std::string& board = {});

/// The frames of one request of the topic, each ready to write: a
/// subscription record deflated and framed once per send type, or a short
/// record framed as it is. Empty when the key cannot be sent (an order
/// queue key without a price) or the topic is never asked for.
std::vector<std::vector<std::uint8_t>> EncodeStreamRequest(const StreamTopic& topic, std::uint8_t action,
                                                           const StreamTopicKey& key);
