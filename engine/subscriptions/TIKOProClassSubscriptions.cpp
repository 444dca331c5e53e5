// Reference-counted subscriptions: ten panels on one stock cost one
// subscription on the server, and the last one out frees it. Everything here
// runs under the subscription lock, which is taken before the send lock (a
// first subscriber sends while it holds it) or one table's lock (a last
// subscriber empties its table).
#include <limits>
#include <optional>
#include <span>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/subscriptions/Subscriptions.h"
#include "stream/StreamRecordType.h"
#include "stream/SubscriptionRecord.h"

namespace
{
namespace Type = StreamRecordType;

using Lock = std::lock_guard<std::recursive_mutex>;

// Turns topic keys and feed calls into stream messages, tables to read from and a registry of live
// requests. A keyed subscribe looks for its exact key text in a topic list and, if it is new,
// builds a table, sends and then registers; the matching unsubscribe sends, erases the registry
// entry and drops the topic. Feeds count on tables fetched from m_Market instead, and one-stock
// quotes count key texts in a map. Both halves of a pair must build equal StreamRequests, because
// the entry is found again by its fields. The shared helpers take no lock themselves, so their
// callers lock first.
struct CodeAndBoard
{
    std::string Code;
    std::string Board;
};

/// prefix "." code "." board (more parts are allowed and ignored).
std::optional<CodeAndBoard> ParseBoardKey(const std::string& key, const char* prefix)
{
    const std::vector<std::string> parts = SplitTopicKey(key);
    // The size test comes first because parts[0] to parts[2] are read without further checks. The
    // prefix must equal the whole first part: "TB.ABCD.RG" gives code ABCD and board RG, while
    // "OBNG.ABCD.RG" is refused for prefix "OB".
    if (parts.size() < 3 || parts[0] != prefix)
        return std::nullopt;
    return CodeAndBoard{parts[1], parts[2]};
}

/// "OBNG." code: the negotiated market has one board.
std::optional<CodeAndBoard> ParseNegotiatedKey(const std::string& key)
{
    const std::vector<std::string> parts = SplitTopicKey(key);
    if (parts.size() < 2 || parts[0] != "OBNG")
        return std::nullopt;
    // The board is filled in here because the key does not carry it. With it, "OBNG.ABCD" can go
    // through the same board helpers and order book messages as a key that names its board.
    return CodeAndBoard{parts[1], "NG"};
}

/// "T." code: everything after the first two characters is the code.
std::optional<std::string> ParseTimeAndSalesKey(const std::string& key)
{
    // substr(2) throws std::out_of_range on a shorter string, hence the test. The two characters
    // themselves are not compared with "T.", and a key of exactly two characters yields an empty
    // code.
    if (key.size() < 2)
        return std::nullopt;
    return key.substr(2);
}

// PRICE has to stay the first column: NewTopic makes column 0 the key column of whichever table it
// builds.
void DeclareTradeBook(DataTable& table)
{
    table.AddColumn(ColumnType::Float, "PRICE", "Price", true, 30);
    table.AddColumn(ColumnType::Double, "VOLUME", "Vol", true, 30);
    table.AddColumn(ColumnType::Int, "FREQUENCY", "Freq", true, 30);
}

// The B and O figures share one row under their PRICE, which is the key column, so a price level
// with both sides needs no second row.
void DeclareOrderBook(DataTable& table)
{
    table.AddColumn(ColumnType::Float, "PRICE", "Price", false, 60);
    table.AddColumn(ColumnType::Double, "BVOLUME", "BVol", false, 120);
    table.AddColumn(ColumnType::Int, "BFREQUENCY", "BFreq", false, 80);
    table.AddColumn(ColumnType::Double, "OVOLUME", "OVol", false, 120);
    table.AddColumn(ColumnType::Int, "OFREQUENCY", "OFreq", false, 80);
    table.AddColumn(ColumnType::Double, "IBVOLUME", "IBVol", false, 120);
    table.AddColumn(ColumnType::Double, "IOVOLUME", "IOVol", false, 120);
}

// Keyed by ORDER_ID and not by PRICE as in the regular order book, so two orders at the same price
// keep separate keys and each can name its own buyer or seller.
void DeclareNegotiatedBook(DataTable& table)
{
    table.AddColumn(ColumnType::Int64, "ORDER_ID", "Order Number", false, 120);
    table.AddColumn(ColumnType::Float, "PRICE", "Price", false, 60);
    table.AddColumn(ColumnType::Double, "BVOLUME", "BVol", false, 120);
    table.AddColumn(ColumnType::Text, "BCODE", "Buyer", false, 60);
    table.AddColumn(ColumnType::Double, "OVOLUME", "OVol", false, 120);
    table.AddColumn(ColumnType::Text, "OCODE", "Seller", false, 60);
}

/// Per broker in one stock: all investors, then domestic ("D"), then foreign ("F").
void DeclareStockSummary(DataTable& table)
{
    struct Field
    {
        short type;
        const char* key;
        const char* label;
    };
    static const Field fields[] = {
        {ColumnType::Int, "BFREQ", "B Freq"},  {ColumnType::Double, "BVOL", "B Vol"},
        {ColumnType::Double, "BVAL", "B Val"}, {ColumnType::Double, "BAVG", "B Avg"},
        {ColumnType::Int, "SFREQ", "S Freq"},  {ColumnType::Double, "SVOL", "S Vol"},
        {ColumnType::Double, "SVAL", "S Val"}, {ColumnType::Double, "SAVG", "S Avg"},
        {ColumnType::Double, "NVOL", "N Vol"}, {ColumnType::Double, "NVAL", "N Val"},
    };
    // Added before the loop so that the broker code is column 0, the key column. The loop then
    // adds 3 groups of 10 fields, 31 columns in all: BFREQ is column 1, DBFREQ column 11 and
    // FBFREQ column 21.
    table.AddColumn(ColumnType::Text, "BROKER", "Code", true, 30);
    for (const char* group : {"", "D", "F"})
    {
        // Held as std::string because two const char pointers cannot be joined with +. For group
        // "D" the field BVOL becomes key "DBVOL" with label "D B Vol"; for the empty group both
        // stay as listed, without a leading space.
        const std::string keyPrefix = group;
        const std::string labelPrefix = keyPrefix.empty() ? "" : keyPrefix + " ";
        for (const Field& f : fields)
            table.AddColumn(f.type, keyPrefix + f.key, labelPrefix + f.label, true, 30);
    }
}

// LINE_NUMBER leads as the key column, since the time, code and price of two trades can be the
// same.
void DeclareTimeAndSales(DataTable& table)
{
    table.AddColumn(ColumnType::Int64, "LINE_NUMBER", "Line", true, 30);
    table.AddColumn(ColumnType::Text, "TRADE_TIME", "Time", true, 30);
    table.AddColumn(ColumnType::Text, "STOCK_CODE", "Code", true, 30);
    table.AddColumn(ColumnType::Text, "BOARD_CODE", "Mkt", true, 30);
    table.AddColumn(ColumnType::Double, "PREVIOUS", "Prv", true, 30);
    table.AddColumn(ColumnType::Double, "PRICE", "Prc", true, 30);
    table.AddColumn(ColumnType::Int, "VOLUME", "Vol", true, 30);
    table.AddColumn(ColumnType::Double, "CHANGE", "+/-", true, 30);
    table.AddColumn(ColumnType::Double, "CHANGE_P", "%", true, 30);
    table.AddColumn(ColumnType::Char, "BUYER_TYPE", "B", true, 30);
    table.AddColumn(ColumnType::Text, "BUYER", "Buy", true, 30);
    table.AddColumn(ColumnType::Text, "SELLER", "Sell", true, 30);
    table.AddColumn(ColumnType::Char, "SELLER_TYPE", "S", true, 30);
    table.AddColumn(ColumnType::Text, "TRADE_TYPE", "Type", true, 30);
    table.AddColumn(ColumnType::Short, "STOCK_TYPE", "SType", true, 30);
}

/// counter: "Seller" for the broker's buy trades, "Buyer" for its sell trades.
void DeclareBrokerTrades(DataTable& table, const char* counter)
{
    table.AddColumn(ColumnType::Int64, "TRADE_NO", "Trade Num", false, 120);
    table.AddColumn(ColumnType::Text, "TRADE_TIME", "Time", false, 80);
    table.AddColumn(ColumnType::Text, "STOCK_CODE", "Code", false, 80);
    table.AddColumn(ColumnType::Text, "BOARD_CODE", "Mkt", false, 80);
    table.AddColumn(ColumnType::Float, "PRICE", "Price", false, 60);
    table.AddColumn(ColumnType::Double, "VOLUME", "Vol", false, 80);
    table.AddColumn(ColumnType::Double, "VALUE", "Val", false, 100);
    // The column key is "COUNTER" in both the buy and the sell table and just the label differs,
    // so code that looks columns up by key can treat the two tables alike.
    table.AddColumn(ColumnType::Text, "COUNTER", counter, false, 80);
}

// ORDER_NUM is the key column, so the tracked orders are told apart by number, whatever their time
// or status.
void DeclareOrderTracking(DataTable& table)
{
    table.AddColumn(ColumnType::Int64, "ORDER_NUM", "Order Number", false, 120);
    table.AddColumn(ColumnType::Text, "ORDER_TIME", "Time", false, 300);
    table.AddColumn(ColumnType::Text, "STATUS", "ST", false, 300);
    table.AddColumn(ColumnType::Int, "VOLUME", "Vol", false, 80);
    table.AddColumn(ColumnType::Int, "VOLUME_DONE", "Done", true, 80);
    table.AddColumn(ColumnType::Int, "VOLUME_BALANCE", "Balance", true, 80);
}

/// A column of the ETF tables, all 60 wide.
struct EtfColumn
{
    short type;
    const char* key;
    const char* label;
};

// The span takes its length from the array passed in, so a column can be added to either ETF list
// without a count to keep in step. Columns are added in array order, which makes the first entry
// the key column.
void DeclareEtfColumns(DataTable& table, std::span<const EtfColumn> columns)
{
    for (const EtfColumn& c : columns)
        table.AddColumn(c.type, c.key, c.label, false, 60);
}

/// One row per number of creation units.
void DeclareEtfNav(DataTable& table)
{
    // UNIT must stay first, as the number of creation units is what keys a row. The array is
    // static, so it is set up once and not on each new topic.
    static const EtfColumn columns[] = {
        {ColumnType::Int, "UNIT", "Unit"},
        {ColumnType::Int, "UNITSIZE", "Unit Size"},
        {ColumnType::Int64, "CASHCOMPONENT", "Cash Component"},
        {ColumnType::Int64, "VOLUME", "Volume"},
        {ColumnType::Int64, "CURRENTVAL", "Current Value"},
        {ColumnType::Int64, "BUYVAL", "Buy Value"},
        {ColumnType::Int64, "SELLVAL", "Sell Value"},
        {ColumnType::Double, "CURRENTNAV", "Current NAV"},
        {ColumnType::Double, "BUYNAV", "Buy NAV"},
        {ColumnType::Double, "SELLNAV", "Sell NAV"},
        {ColumnType::Double, "BUYSPREAD", "Buy Spread"},
        {ColumnType::Double, "SELLSPREAD", "Sell Spread"},
    };
    DeclareEtfColumns(table, columns);
}

/// One row per ETF order of the customer.
void DeclareEtfOrders(DataTable& table)
{
    // ORDERID must stay first to remain the key column. Dates and times are Int columns here,
    // unlike the Text times of the trade and order tracking tables.
    static const EtfColumn columns[] = {
        {ColumnType::Text, "ORDERID", "O ID"},
        {ColumnType::Text, "ORDERSTATUS", "O Status"},
        {ColumnType::Text, "ORDERTYPE", "O Type"},
        {ColumnType::Short, "ORDEROPTION", "O Option"},
        {ColumnType::Text, "BS", "B/S"},
        {ColumnType::Short, "SOURCEID", "SourceId"},
        {ColumnType::Short, "WSOURCEID", "W SourceId"},
        {ColumnType::Int, "ORDERDATE", "O Date"},
        {ColumnType::Int, "ORDERTIME", "O Time"},
        {ColumnType::Int, "LEDATE", "L E Date"},
        {ColumnType::Int, "LETIME", "L E Time"},
        {ColumnType::Double, "NAV", "NAV"},
        {ColumnType::Double, "LNAV", "LNAV"},
        {ColumnType::Double, "OUNIT", "OUnit"},
        {ColumnType::Double, "RUNIT", "RUnit"},
        {ColumnType::Double, "TUNIT", "TUnit"},
        {ColumnType::Double, "OVOL", "OVol"},
        {ColumnType::Double, "RVOL", "RVol"},
        {ColumnType::Double, "TVOL", "TVol"},
        {ColumnType::Double, "DVOL", "DVol"},
        {ColumnType::Double, "TVAL", "TVal"},
        {ColumnType::Double, "DVAL", "DVal"},
        {ColumnType::Text, "REF", "Reference"},
        {ColumnType::Text, "CUSTID", "CustId"},
        {ColumnType::Text, "BUFACC", "BufAcc"},
        {ColumnType::Text, "TACC", "TAcc"},
        {ColumnType::Text, "ETFCODE", "ETF Code"},
        {ColumnType::Text, "IUSER", "Input User"},
        {ColumnType::Text, "WB", "Withdrawnby"},
        {ColumnType::Text, "IP", "IP Address"},
        {ColumnType::Text, "WIP", "W IP Address"},
        {ColumnType::Double, "PROGRESS", "Progress"},
    };
    DeclareEtfColumns(table, columns);
}

// Builds a topic that is in no list yet and leaves its count alone; SubscribeTopic does both. The
// columns are declared before the key column is chosen, so that column 0 exists by then.
std::shared_ptr<TopicTable> NewTopic(const std::string& key, void (*declare)(DataTable&))
{
    auto topic = std::make_shared<TopicTable>();
    topic->Key = key;
    declare(topic->Table);
    topic->Table.SetKeyColumn(0);
    return topic;
}

// One topic carries two tables, so a broker's buys and sells share one count and one key. The key
// is the bare broker code, without a prefix.
std::shared_ptr<BrokerDetailTopic> NewBrokerDetailTopic(const std::string& broker)
{
    auto topic = std::make_shared<BrokerDetailTopic>();
    topic->Key = broker;
    DeclareBrokerTrades(topic->BuyTable, "Seller");
    DeclareBrokerTrades(topic->SellTable, "Buyer");
    topic->BuyTable.SetKeyColumn(0);
    topic->SellTable.SetKeyColumn(0);
    return topic;
}

// UnsubscribeTopic picks between the two overloads by topic type. Both must be declared above it:
// argument-dependent lookup does not search this unnamed namespace for types that come from a
// header, so an overload placed below the template would not be found.
void ClearTables(TopicTable& topic)
{
    topic.Table.Clear();
}

void ClearTables(BrokerDetailTopic& topic)
{
    topic.BuyTable.Clear();
    topic.SellTable.Clear();
}

/// The first subscriber creates the topic (create()), appends it and calls
/// onFirst() to send and register; later ones only count.
template <typename Topic, typename Create, typename OnFirst>
std::shared_ptr<Topic> SubscribeTopic(std::vector<std::shared_ptr<Topic>>& topics, const std::string& key,
                                      Create create, OnFirst onFirst)
{
    // Keys are compared as whole strings, so a subscriber has to leave with the same text it came
    // with. Every subscriber to one key gets a pointer to the same topic; letting go of that
    // pointer does not lower RefCount, which takes an unsubscribe call.
    for (const std::shared_ptr<Topic>& topic : topics)
        if (topic->Key == key)
        {
            ++topic->RefCount;
            return topic;
        }
    std::shared_ptr<Topic> topic = create();
    // The topic joins the list before onFirst() sends, so it can already be found there when the
    // server is asked for its data.
    topics.push_back(topic);
    onFirst();
    topic->RefCount = 1;
    return topic;
}

/// The last subscriber calls onLast() to send and unregister, then the topic
/// leaves its list (the others keep their order) and its tables are emptied;
/// a reader still holding it keeps it alive, empty, until it lets go.
template <typename Topic, typename OnLast>
void UnsubscribeTopic(std::vector<std::shared_ptr<Topic>>& topics, const std::string& key, OnLast onLast)
{
    for (auto it = topics.begin(); it != topics.end(); ++it)
    {
        Topic& topic = **it;
        if (topic.Key != key)
            continue;
        // An unsubscribe without a matching subscribe ends here, before the decrement, so the
        // count cannot go below zero and nothing is sent twice. An unknown key runs off the end of
        // the loop with the same result: no message and no change.
        if (topic.RefCount < 1)
            return;
        if (--topic.RefCount > 0)
            return;
        onLast();
        // This copy keeps the topic alive past erase(), which destroys the list's own pointer and
        // may be dropping the last one. After that line neither the iterator nor the reference
        // taken from it may be used, so the tables are cleared through the copy.
        const std::shared_ptr<Topic> last = *it;
        topics.erase(it);
        ClearTables(*last);
        // Leaving at once is required, because erase() has invalidated the iterator that the loop
        // would advance.
        return;
    }
}

/// Registry entries; fields a topic does not use stay empty.
StreamRequest Request(int type, const std::string& code = {}, const std::string& board = {})
{
    StreamRequest request;
    request.Type = type;
    request.Code = code;
    request.Board = board;
    return request;
}

// The broker goes into Broker and Code stays empty, so a broker entry must be erased with a
// request from this helper; one from Request() with the broker as code would not match.
StreamRequest BrokerRequest(int type, const std::string& broker, const std::string& board = {})
{
    StreamRequest request = Request(type, {}, board);
    request.Broker = broker;
    return request;
}

// For topics whose key is passed on whole instead of being split into code and board.
StreamRequest KeyRequest(int type, const std::string& key)
{
    StreamRequest request = Request(type);
    request.Key = key;
    return request;
}

/// The items of a ","-separated list, empty ones skipped.
std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    // The test is <= so that the step past the final item ends the loop, even when the list ends
    // in a comma. For "a,,b" start runs 0, 2, 3 and then 5, giving "a" and "b"; the empty item at
    // 2 is skipped. An empty list gives no items. Spaces are kept, and a repeated item is returned
    // each time it occurs.
    while (start <= list.size())
    {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos)
            comma = list.size();
        if (comma > start)
            items.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}
} // namespace

// Call with the subscription lock held. Entries sit in a std::map keyed by sequence number, so
// walking the map gives them in the order they were registered, and renumbering has to preserve
// that.
void TIKOProClass::RegisterStreamRequest(StreamRequest request)
{
    auto& requests = m_Subscriptions->m_StreamRequests;
    // The sequence starts at a random number and only grows. At the end of
    // the int range the live entries are renumbered from 1 in their order,
    // rather than overflowing into numbers that would sort first.
    if (m_Subscriptions->m_RequestSeq == std::numeric_limits<int>::max())
    {
        std::map<int, StreamRequest> renumbered;
        int sequence = 0;
        // Walking the old map in key order keeps the entries' order. Three live entries numbered
        // 5, 90 and the int maximum become 1, 2 and 3, and the new one below gets 4. With no live
        // entries the new one gets 1.
        for (auto& entry : requests)
            renumbered.emplace(++sequence, std::move(entry.second));
        requests = std::move(renumbered);
        m_Subscriptions->m_RequestSeq = sequence;
    }
    // m_RequestSeq holds the last number given out, so it is raised before use.
    requests[++m_Subscriptions->m_RequestSeq] = std::move(request);
}

// Removes the first entry equal in all five fields, or nothing if there is none. Type alone would
// not do: the all-quotes feed and the one-stock quotes both register Type::Quotes and differ in
// Code and Board. Just one entry goes per call, which balances one RegisterStreamRequest.
void TIKOProClass::EraseStreamRequest(const StreamRequest& match)
{
    auto& requests = m_Subscriptions->m_StreamRequests;
    for (auto it = requests.begin(); it != requests.end(); ++it)
    {
        const StreamRequest& r = it->second;
        if (r.Type == match.Type && r.Code == match.Code && r.Board == match.Board &&
            r.Broker == match.Broker && r.Key == match.Key)
        {
            requests.erase(it);
            return;
        }
    }
}

// The feed's table exists before and after any subscription, so there is nothing to create or
// return; the count on the table decides alone. Call with the subscription lock held, and pass the
// same table and type to UnsubscribeFeed.
void TIKOProClass::SubscribeFeed(TopicTable& feed, FeedSender send, int type)
{
    // A count driven negative restarts at 0, so the next subscriber is the first.
    if (feed.RefCount < 0)
        feed.RefCount = 0;
    // The old value is tested and the count raised either way: 0 becomes 1 and goes on to send, 2
    // becomes 3 and returns. The count is thus already 1 while the message is sent.
    if (feed.RefCount++ > 0)
        return;
    (this->*send)();
    RegisterStreamRequest(Request(type));
}

// Sends on the step from 1 to 0 and leaves the rows in the table; a feed that wants them gone must
// clear them itself, as the running trade does.
void TIKOProClass::UnsubscribeFeed(TopicTable& feed, FeedSender send, int type)
{
    // The order of the two tests matters: at a count of 0 the first one returns before the
    // decrement, so an extra unsubscribe changes nothing.
    if (feed.RefCount < 1 || --feed.RefCount > 0)
        return;
    (this->*send)();
    EraseStreamRequest(Request(type));
}

// Shared by the topics that are identified by a stock code and a board. Code and board come in
// beside the key because a negotiated key holds no board. The lambdas capture by reference, which
// is sound because SubscribeTopic runs them before it returns.
TopicTablePtr TIKOProClass::SubscribeBoardTopic(std::vector<TopicTablePtr>& topics, const std::string& key,
                                                const std::string& code, const std::string& board,
                                                void (*declare)(DataTable&), int type, BoardSender send)
{
    return SubscribeTopic(
        topics, key, [&] { return NewTopic(key, declare); },
        [&]
        {
            (this->*send)(code, board);
            RegisterStreamRequest(Request(type, code, board));
        });
}

// Code, board and type must be those given to SubscribeBoardTopic, or the topic would go while its
// registry entry stayed behind.
void TIKOProClass::UnsubscribeBoardTopic(std::vector<TopicTablePtr>& topics, const std::string& key,
                                         const std::string& code, const std::string& board, int type,
                                         BoardSender send)
{
    UnsubscribeTopic(topics, key,
                     [&]
                     {
                         (this->*send)(code, board);
                         EraseStreamRequest(Request(type, code, board));
                     });
}

// Feeds.

void TIKOProClass::SubscribeRunningTrade()
{
    Lock lock(m_Subscriptions->m_Lock);
    // The filter is reset for a first subscriber, before the message goes out; one who joins later
    // leaves the current filter as it is. The test is <= 0 because SubscribeFeed also treats a
    // negative count as no subscribers.
    if (m_Market->GetRunningTradeTable().RefCount <= 0)
        m_Subscriptions->m_RunningTradeFilter = 0;
    SubscribeFeed(m_Market->GetRunningTradeTable(), &TIKOProClass::SendRunningTradeSubscribe,
                  Type::RunningTrade);
}

// The argument has no effect. No lock is taken here, since the overload it calls takes it.
void TIKOProClass::SubscribeRunningTrade(int)
{
    SubscribeRunningTrade();
}

void TIKOProClass::UnsubscribeRunningTrade()
{
    Lock lock(m_Subscriptions->m_Lock);
    // A count of 1 means that this call is the last one out. It has to be read before
    // UnsubscribeFeed, because afterwards a count of 0 could equally mean that nobody was
    // subscribed.
    if (m_Market->GetRunningTradeTable().RefCount == 1)
        m_Market->GetRunningTradeTable().Table.Clear();
    UnsubscribeFeed(m_Market->GetRunningTradeTable(), &TIKOProClass::SendRunningTradeUnsubscribe,
                    Type::RunningTrade);
}

// Registers Type::Quotes with empty code and board. Its count lives on the stock quote table,
// apart from the per-key counts of SubscribeQuotes, so the feed and a one-stock quote can be live
// together and neither ends the other.
void TIKOProClass::SubscribeAllQuotes()
{
    Lock lock(m_Subscriptions->m_Lock);
    SubscribeFeed(m_Market->GetStockQuoteTable(), &TIKOProClass::SendAllQuotesSubscribe, Type::Quotes);
}

void TIKOProClass::UnsubscribeAllQuotes()
{
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeFeed(m_Market->GetStockQuoteTable(), &TIKOProClass::SendAllQuotesUnsubscribe, Type::Quotes);
}

void TIKOProClass::SubscribeBrokerQuotes()
{
    Lock lock(m_Subscriptions->m_Lock);
    SubscribeFeed(m_Market->GetBrokerQuoteTable(), &TIKOProClass::SendBrokerQuotesSubscribe,
                  Type::BrokerQuotes);
}

// The count sits on the broker quote table itself, so both halves must go through the same getter;
// the other feeds below follow the same pattern.
void TIKOProClass::UnsubscribeBrokerQuotes()
{
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeFeed(m_Market->GetBrokerQuoteTable(), &TIKOProClass::SendBrokerQuotesUnsubscribe,
                    Type::BrokerQuotes);
}

void TIKOProClass::SubscribeIndices()
{
    Lock lock(m_Subscriptions->m_Lock);
    SubscribeFeed(m_Market->GetIndexTable(), &TIKOProClass::SendIndicesSubscribe, Type::Indices);
}

void TIKOProClass::UnsubscribeIndices()
{
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeFeed(m_Market->GetIndexTable(), &TIKOProClass::SendIndicesUnsubscribe, Type::Indices);
}

void TIKOProClass::SubscribeWorldIndices()
{
    Lock lock(m_Subscriptions->m_Lock);
    SubscribeFeed(m_Market->GetWorldIndexTable(), &TIKOProClass::SendWorldIndicesSubscribe,
                  Type::WorldIndices);
}

void TIKOProClass::UnsubscribeWorldIndices()
{
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeFeed(m_Market->GetWorldIndexTable(), &TIKOProClass::SendWorldIndicesUnsubscribe,
                    Type::WorldIndices);
}

void TIKOProClass::SubscribeCurrencies()
{
    Lock lock(m_Subscriptions->m_Lock);
    SubscribeFeed(m_Market->GetCurrencyTable(), &TIKOProClass::SendCurrenciesSubscribe, Type::Currencies);
}

void TIKOProClass::UnsubscribeCurrencies()
{
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeFeed(m_Market->GetCurrencyTable(), &TIKOProClass::SendCurrenciesUnsubscribe, Type::Currencies);
}

void TIKOProClass::SubscribeNews()
{
    Lock lock(m_Subscriptions->m_Lock);
    SubscribeFeed(m_Market->GetNewsTable(), &TIKOProClass::SendNewsSubscribe, Type::News);
}

void TIKOProClass::UnsubscribeNews()
{
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeFeed(m_Market->GetNewsTable(), &TIKOProClass::SendNewsUnsubscribe, Type::News);
}

// Keyed topics.

TopicTablePtr TIKOProClass::SubscribeTradeBook(const std::string& key)
{
    const auto parts = ParseBoardKey(key, "TB");
    if (!parts)
        return nullptr;
    Lock lock(m_Subscriptions->m_Lock);
    return SubscribeBoardTopic(m_Subscriptions->m_TradeBookTopics, key, parts->Code, parts->Board,
                               DeclareTradeBook, Type::TradeBook, &TIKOProClass::SendTradeBookSubscribe);
}

// A key that does not parse is ignored, just as the subscribe refused it, so the two calls stay
// balanced.
void TIKOProClass::UnsubscribeTradeBook(const std::string& key)
{
    const auto parts = ParseBoardKey(key, "TB");
    if (!parts)
        return;
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeBoardTopic(m_Subscriptions->m_TradeBookTopics, key, parts->Code, parts->Board, Type::TradeBook,
                          &TIKOProClass::SendTradeBookUnsubscribe);
}

TopicTablePtr TIKOProClass::SubscribeOrderBook(const std::string& key)
{
    const auto parts = ParseBoardKey(key, "OB");
    if (!parts)
        return nullptr;
    Lock lock(m_Subscriptions->m_Lock);
    return SubscribeBoardTopic(m_Subscriptions->m_OrderBookTopics, key, parts->Code, parts->Board,
                               DeclareOrderBook, Type::OrderBook, &TIKOProClass::SendOrderBookSubscribe);
}

void TIKOProClass::UnsubscribeOrderBook(const std::string& key)
{
    const auto parts = ParseBoardKey(key, "OB");
    if (!parts)
        return;
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeBoardTopic(m_Subscriptions->m_OrderBookTopics, key, parts->Code, parts->Board, Type::OrderBook,
                          &TIKOProClass::SendOrderBookUnsubscribe);
}

// Uses the regular order book's message and Type::OrderBook with board "NG", but its own topic
// list and columns. The unsubscribe must therefore erase an OrderBook entry as well.
TopicTablePtr TIKOProClass::SubscribeNegotiatedOrderBook(const std::string& key)
{
    const auto parts = ParseNegotiatedKey(key);
    if (!parts)
        return nullptr;
    Lock lock(m_Subscriptions->m_Lock);
    return SubscribeBoardTopic(m_Subscriptions->m_NegotiatedBookTopics, key, parts->Code, parts->Board,
                               DeclareNegotiatedBook, Type::OrderBook, &TIKOProClass::SendOrderBookSubscribe);
}

void TIKOProClass::UnsubscribeNegotiatedOrderBook(const std::string& key)
{
    const auto parts = ParseNegotiatedKey(key);
    if (!parts)
        return;
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeBoardTopic(m_Subscriptions->m_NegotiatedBookTopics, key, parts->Code, parts->Board,
                          Type::OrderBook, &TIKOProClass::SendOrderBookUnsubscribe);
}

// The key names a stock and a board, as in "STSM.ABCD.RG", and the brokers are the rows of the
// table.
TopicTablePtr TIKOProClass::SubscribeStockSummary(const std::string& key)
{
    const auto parts = ParseBoardKey(key, "STSM");
    if (!parts)
        return nullptr;
    Lock lock(m_Subscriptions->m_Lock);
    return SubscribeBoardTopic(m_Subscriptions->m_StockSummaryTopics, key, parts->Code, parts->Board,
                               DeclareStockSummary, Type::StockSummary,
                               &TIKOProClass::SendStockSummarySubscribe);
}

void TIKOProClass::UnsubscribeStockSummary(const std::string& key)
{
    const auto parts = ParseBoardKey(key, "STSM");
    if (!parts)
        return;
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeBoardTopic(m_Subscriptions->m_StockSummaryTopics, key, parts->Code, parts->Board,
                          Type::StockSummary, &TIKOProClass::SendStockSummaryUnsubscribe);
}

void TIKOProClass::UnsubscribeBrokerSummary(const std::string& key)
{
    const auto parts = ParseBoardKey(key, "BRSM");
    if (!parts)
        return;
    // ParseBoardKey puts the second part into Code whatever it means; in a "BRSM" key it is the
    // broker. The erase below thus matches an entry that has Broker and Board set and Code empty.
    const std::string& broker = parts->Code;
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeTopic(m_Subscriptions->m_BrokerSummaryTopics, key,
                     [&]
                     {
                         SendBrokerSummaryUnsubscribe(broker, parts->Board);
                         EraseStreamRequest(BrokerRequest(Type::BrokerSummary, broker, parts->Board));
                     });
}

TopicTablePtr TIKOProClass::SubscribeTimeAndSales(const std::string& key)
{
    const auto code = ParseTimeAndSalesKey(key);
    if (!code)
        return nullptr;
    Lock lock(m_Subscriptions->m_Lock);
    return SubscribeTopic(
        m_Subscriptions->m_TimeAndSalesTopics, key, [&] { return NewTopic(key, DeclareTimeAndSales); },
        [&]
        {
            SendTimeAndSalesSubscribe(*code, 0, 0);
            // Only the code is recorded, not the two zeros sent above, and Board stays empty.
            // UnsubscribeTimeAndSales builds the same request to find the entry.
            RegisterStreamRequest(Request(Type::TimeAndSales, *code));
        });
}

void TIKOProClass::UnsubscribeTimeAndSales(const std::string& key)
{
    const auto code = ParseTimeAndSalesKey(key);
    if (!code)
        return;
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeTopic(m_Subscriptions->m_TimeAndSalesTopics, key,
                     [&]
                     {
                         SendTimeAndSalesUnsubscribe(*code);
                         EraseStreamRequest(Request(Type::TimeAndSales, *code));
                     });
}

// The broker code serves as the key unparsed, so there is no null return for a malformed one.
BrokerDetailTopicPtr TIKOProClass::SubscribeBrokerDetail(const std::string& broker)
{
    Lock lock(m_Subscriptions->m_Lock);
    return SubscribeTopic(
        m_Subscriptions->m_BrokerDetailTopics, broker, [&] { return NewBrokerDetailTopic(broker); },
        [&]
        {
            SendBrokerDetailSubscribe(broker);
            // One entry of type BrokerDetailBuy stands for both the buy and the sell table. The
            // unsubscribe erases by that same type, so the two must be changed together.
            RegisterStreamRequest(BrokerRequest(Type::BrokerDetailBuy, broker));
        });
}

void TIKOProClass::UnsubscribeBrokerDetail(const std::string& broker)
{
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeTopic(m_Subscriptions->m_BrokerDetailTopics, broker,
                     [&]
                     {
                         SendBrokerDetailUnsubscribe(broker);
                         EraseStreamRequest(BrokerRequest(Type::BrokerDetailBuy, broker));
                     });
}

// The key is not split or checked; it is sent whole and kept in the Key field of the registry
// entry.
TopicTablePtr TIKOProClass::SubscribeOrderTracking(const std::string& key)
{
    Lock lock(m_Subscriptions->m_Lock);
    return SubscribeTopic(
        m_Subscriptions->m_OrderTrackingTopics, key, [&] { return NewTopic(key, DeclareOrderTracking); },
        [&]
        {
            SendOrderTrackingSubscribe(key);
            RegisterStreamRequest(KeyRequest(Type::OrderTracking, key));
        });
}

void TIKOProClass::UnsubscribeOrderTracking(const std::string& key)
{
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeTopic(m_Subscriptions->m_OrderTrackingTopics, key,
                     [&]
                     {
                         SendOrderTrackingUnsubscribe(key);
                         EraseStreamRequest(KeyRequest(Type::OrderTracking, key));
                     });
}

// One-stock quotes.

void TIKOProClass::SubscribeQuotes(const std::string& keys)
{
    Lock lock(m_Subscriptions->m_Lock);
    for (const std::string& item : SplitList(keys))
    {
        // An item seen for the first time is added with a count of 0. Counts belong to the item's
        // text, so "SQ.ABCD.RG,SQ.ABCD.RG" sends once and ends at 2, and the same list passed to
        // UnsubscribeQuotes brings it back to 0.
        int& count = m_Subscriptions->m_QuoteKeyCounts[item];
        if (count < 0)
            count = 0;
        if (count == 0)
            if (const auto parts = ParseBoardKey(item, "SQ"))
            {
                SendQuoteSubscribe(parts->Code, parts->Board);
                RegisterStreamRequest(Request(Type::Quotes, parts->Code, parts->Board));
            }
        // Raised even when the item does not parse and nothing was sent; the unsubscribe lowers it
        // again and parses the item in the same way, so it sends nothing either.
        ++count;
    }
}

void TIKOProClass::UnsubscribeQuotes(const std::string& keys)
{
    Lock lock(m_Subscriptions->m_Lock);
    for (const std::string& item : SplitList(keys))
    {
        // A count that reaches 0 stays in the map.
        int& count = m_Subscriptions->m_QuoteKeyCounts[item];
        // Skips just this item, so the rest of the list is still handled. An item that was never
        // subscribed has a count of 0 and stops here.
        if (count < 1)
            continue;
        if (--count > 0)
            continue;
        if (const auto parts = ParseBoardKey(item, "SQ"))
        {
            SendQuoteUnsubscribe(parts->Code, parts->Board);
            EraseStreamRequest(Request(Type::Quotes, parts->Code, parts->Board));
        }
    }
}

// ETF topics.

TopicTablePtr TIKOProClass::SubscribeEtfNav(const std::string& etfCode)
{
    Lock lock(m_Subscriptions->m_Lock);
    return SubscribeTopic(
        m_Subscriptions->m_EtfNavTopics, etfCode, [&] { return NewTopic(etfCode, DeclareEtfNav); },
        [&]
        {
            SendEtfNavSubscribe(etfCode);
            RegisterStreamRequest(Request(Type::EtfNav, etfCode));
        });
}

TopicTablePtr TIKOProClass::SubscribeEtfOrders(const std::string& customerId)
{
    Lock lock(m_Subscriptions->m_Lock);
    return SubscribeTopic(
        m_Subscriptions->m_EtfOrderTopics, customerId, [&] { return NewTopic(customerId, DeclareEtfOrders); },
        [&]
        {
            SendEtfOrderSubscribe(customerId);
            // The customer id is stored in the Code field, so the unsubscribe has to pass it there
            // too. The type keeps it apart from an EtfNav entry, which uses the same field for an
            // ETF code.
            RegisterStreamRequest(Request(Type::EtfOrders, customerId));
        });
}

void TIKOProClass::UnsubscribeEtfOrders(const std::string& customerId)
{
    Lock lock(m_Subscriptions->m_Lock);
    UnsubscribeTopic(m_Subscriptions->m_EtfOrderTopics, customerId,
                     [&]
                     {
                         SendEtfOrderUnsubscribe(customerId);
                         EraseStreamRequest(Request(Type::EtfOrders, customerId));
                     });
}
