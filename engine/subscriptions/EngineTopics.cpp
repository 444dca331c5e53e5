// The engine's row of every stream topic: where its subscribers are
// counted, the columns of its tables and the handler of each record form.
// The protocol's own facts about a topic are its StreamTopic entry.
#include "engine/subscriptions/EngineTopic.h"

#include <span>

#include "engine/market/MarketData.h"
#include "tables/BrokerDetailTopic.h"
#include "tables/DataTable.h"

namespace
{
// Ties each stream topic to what the engine needs for it: the columns of its tables, where its
// subscribers are counted, and the handler of each record form. The Declare functions give a new
// table its columns, and Rows names them beside the handlers and feed tables. The record handlers
// write cells by position, so the order of the AddColumn calls has to agree with TopicColumns.h.
// RowsMatchTheProtocol compares Rows with the protocol's own table while compiling, which lets
// EngineTopicOf index by id alone. Broker-detail topics need two tables, so NewBrokerDetailTopic
// builds them instead of a Declare function.
void DeclareTradeBook(DataTable& table)
{
    table.AddColumn(ColumnType::Float, "PRICE", "Price", true, 30);
    table.AddColumn(ColumnType::Double, "VOLUME", "Vol", true, 30);
    table.AddColumn(ColumnType::Int, "FREQUENCY", "Freq", true, 30);
}

// Columns 0 to 6 follow OrderBookColumn; inserting one in the middle would shift the cells after
// it away from the positions handlers write.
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

void DeclareNegotiatedBook(DataTable& table)
{
    // The order number comes first because a list topic's key column is column 0.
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
    // One column of a group, without its investor prefix; the loop below combines the two.
    struct Field
    {
        short type;
        const char* key;
        const char* label;
    };
    // The order gives the offsets in SummaryColumn: BFREQ is BuyFrequency (0) and NVAL is NetValue
    // (9). Adding or moving an entry also moves the start of the later groups.
    static const Field fields[] = {
        {ColumnType::Int, "BFREQ", "B Freq"},  {ColumnType::Double, "BVOL", "B Vol"},
        {ColumnType::Double, "BVAL", "B Val"}, {ColumnType::Double, "BAVG", "B Avg"},
        {ColumnType::Int, "SFREQ", "S Freq"},  {ColumnType::Double, "SVOL", "S Vol"},
        {ColumnType::Double, "SVAL", "S Val"}, {ColumnType::Double, "SAVG", "S Avg"},
        {ColumnType::Double, "NVOL", "N Vol"}, {ColumnType::Double, "NVAL", "N Val"},
    };
    // The row key. Broker summaries use this declaration too, and there TradeRecords::Summary puts
    // the stock code in this column.
    table.AddColumn(ColumnType::Text, "BROKER", "Code", true, 30);
    // The groups start at columns 1, 11 and 21, as SummaryColumn has them, which makes 31 columns
    // with the key. Domestic sell volume, for example, is 11 + 5 = column 16, with key "DSVOL" and
    // label "D S Vol".
    for (const char* group : {"", "D", "F"})
    {
        const std::string keyPrefix = group;
        // The space is added only after a real prefix, so the all-investor labels do not begin
        // with a blank.
        const std::string labelPrefix = keyPrefix.empty() ? "" : keyPrefix + " ";
        for (const Field& f : fields)
            table.AddColumn(f.type, keyPrefix + f.key, labelPrefix + f.label, true, 30);
    }
}

// FillTradeLine makes one checked write to the last column, StockType (14), and writes the other
// cells unchecked on the strength of it. A column added here needs its place in TradeLineColumn,
// and that check must still reach the highest column written.
void DeclareTimeAndSales(DataTable& table)
{
    // Holds the trade number, not a running count: TimeAndSales looks it up with FindRowByInt64 to
    // drop a trade it already has.
    table.AddColumn(ColumnType::Int64, "LINE_NUMBER", "Line", true, 30);
    table.AddColumn(ColumnType::Text, "TRADE_TIME", "Time", true, 30);
    table.AddColumn(ColumnType::Text, "STOCK_CODE", "Code", true, 30);
    table.AddColumn(ColumnType::Text, "BOARD_CODE", "Mkt", true, 30);
    // The record's prices are floats; FillTradeLine widens them to double before writing this
    // column, the price and the change.
    table.AddColumn(ColumnType::Double, "PREVIOUS", "Prv", true, 30);
    table.AddColumn(ColumnType::Double, "PRICE", "Prc", true, 30);
    table.AddColumn(ColumnType::Int, "VOLUME", "Vol", true, 30);
    table.AddColumn(ColumnType::Double, "CHANGE", "+/-", true, 30);
    // Change over the previous price, times 100: from 1,000 to 1,050 gives 5. It is 0 when the
    // previous price is not above 0.
    table.AddColumn(ColumnType::Double, "CHANGE_P", "%", true, 30);
    table.AddColumn(ColumnType::Char, "BUYER_TYPE", "B", true, 30);
    table.AddColumn(ColumnType::Text, "BUYER", "Buy", true, 30);
    table.AddColumn(ColumnType::Text, "SELLER", "Sell", true, 30);
    table.AddColumn(ColumnType::Char, "SELLER_TYPE", "S", true, 30);
    table.AddColumn(ColumnType::Text, "TRADE_TYPE", "Type", true, 30);
    table.AddColumn(ColumnType::Short, "STOCK_TYPE", "SType", true, 30);
    // A busy stock trades tens of thousands of times a day, and the list
    // keeps them all: packed, a trade takes the bytes of its values.
    table.KeepRowsPacked();
}

/// counter: "Seller" for the broker's buy trades, "Buyer" for its sell trades.
void DeclareBrokerTrades(DataTable& table, const char* counter)
{
    // The key by which TradeRecords::BrokerTrade finds a trade sent again, so that it rewrites the
    // row instead of adding a second one.
    table.AddColumn(ColumnType::Int64, "TRADE_NO", "Trade Num", false, 120);
    table.AddColumn(ColumnType::Text, "TRADE_TIME", "Time", false, 80);
    table.AddColumn(ColumnType::Text, "STOCK_CODE", "Code", false, 80);
    table.AddColumn(ColumnType::Text, "BOARD_CODE", "Mkt", false, 80);
    table.AddColumn(ColumnType::Float, "PRICE", "Price", false, 60);
    table.AddColumn(ColumnType::Double, "VOLUME", "Vol", false, 80);
    // Price times volume times 100 shares a lot: 10 lots at 1,250 give 1,250,000.
    table.AddColumn(ColumnType::Double, "VALUE", "Val", false, 100);
    // Only the heading differs between the two tables. Key and position stay the same, so one
    // handler can fill either table.
    table.AddColumn(ColumnType::Text, "COUNTER", counter, false, 80);
    // A broker's trades of the day, kept as a stock's are.
    table.KeepRowsPacked();
}

void DeclareOrderTracking(DataTable& table)
{
    // Positions follow OrderTrackingColumn, with the order number as the key in column 0.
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

// Adds the columns in the order of the span, so an entry's index in the array becomes its column
// number.
void DeclareEtfColumns(DataTable& table, std::span<const EtfColumn> columns)
{
    for (const EtfColumn& c : columns)
        table.AddColumn(c.type, c.key, c.label, false, 60);
}

/// One row per number of creation units.
void DeclareEtfNav(DataTable& table)
{
    // Same order as EtfNavColumn: CURRENTNAV, for example, is entry 7, as CurrentNav is there.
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
    // Same order as EtfOrderColumn, from OrderId (0) to Progress (31). A new column goes into both
    // lists at the same place.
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

} // namespace

namespace
{
namespace Flag = EngineTopicFlag;
using Id = StreamTopicId;
using H = TopicHolder;

// Each row gives id, holder, feed table, column declaration, flags and handlers. Handlers stand in
// the order of the topic's record forms, so a handler that serves two forms is listed twice, as
// for NegotiatedBook. Slots left out stay "not given", which the check below reads as a form that
// is not sent.
constexpr EngineTopic Rows[] = {
    {Id::RunningTrade,
     H::Feed,
     &MarketData::GetRunningTradeTable,
     nullptr,
     Flag::ClearOnLastUnsubscribe | Flag::ResetsRunningTradeFilter,
     {&HandleRecord<&FeedRecords::RunningTrade>}},
    {Id::AllQuotes,
     H::Feed,
     &MarketData::GetStockQuoteTable,
     nullptr,
     0,
     {&HandleRecord<&QuoteRecords::Quote>, &HandleRecord<&QuoteRecords::IndicativePrice>}},
    {Id::Quote, H::QuoteKeys, nullptr, nullptr, 0, {}},
    {Id::Indices, H::Feed, &MarketData::GetIndexTable, nullptr, 0, {&HandleRecord<&FeedRecords::Index>}},
    {Id::BrokerQuotes,
     H::Feed,
     &MarketData::GetBrokerQuoteTable,
     nullptr,
     0,
     {&HandleRecord<&FeedRecords::BrokerQuote>}},
    {Id::WorldIndices,
     H::Feed,
     &MarketData::GetWorldIndexTable,
     nullptr,
     0,
     {&HandleRecord<&FeedRecords::WorldIndex>}},
    {Id::Currencies,
     H::Feed,
     &MarketData::GetCurrencyTable,
     nullptr,
     0,
     {&HandleRecord<&FeedRecords::Currency>}},
    {Id::News, H::Feed, &MarketData::GetNewsTable, nullptr, 0, {&HandleRecord<&FeedRecords::News>}},
    {Id::TradeBook,
     H::List,
     nullptr,
     DeclareTradeBook,
     Flag::ClearedWithMarketData,
     {&HandleRecord<&BookRecords::TradeBook>}},
    {Id::OrderBook,
     H::List,
     nullptr,
     DeclareOrderBook,
     Flag::ClearedWithMarketData,
     {&HandleRecord<&BookRecords::OrderBook>}},
    {Id::NegotiatedBook,
     H::List,
     nullptr,
     DeclareNegotiatedBook,
     0,
     {&HandleRecord<&BookRecords::NegotiatedOrder>, &HandleRecord<&BookRecords::NegotiatedOrder>,
      &HandleRecord<&BookRecords::NegotiatedRemoval>}},
    {Id::StockSummary,
     H::List,
     nullptr,
     DeclareStockSummary,
     Flag::ClearedWithMarketData,
     {&HandleRecord<&TradeRecords::Summary>}},
    // Nothing here creates broker-summary topics; they come with the summary's columns.
    {Id::BrokerSummary,
     H::List,
     nullptr,
     DeclareStockSummary,
     Flag::ClearedWithMarketData,
     {&HandleRecord<&TradeRecords::Summary>}},
    {Id::TimeAndSales,
     H::List,
     nullptr,
     DeclareTimeAndSales,
     Flag::ClearedWithMarketData,
     {&HandleRecord<&TradeRecords::TimeAndSales>}},
    {Id::BrokerDetail,
     H::BrokerDetail,
     nullptr,
     nullptr,
     Flag::ClearedWithMarketData,
     {&HandleRecord<&TradeRecords::BrokerTrade>, &HandleRecord<&TradeRecords::BrokerTrade>}},
    {Id::OrderTracking, H::List, nullptr, DeclareOrderTracking, 0, {&HandleRecord<&BookRecords::OrderQueue>}},
    {Id::EtfNav,
     H::List,
     nullptr,
     DeclareEtfNav,
     Flag::ClearedWithMarketData,
     {&HandleRecord<&NoticeRecords::EtfNav>}},
    {Id::EtfOrders, H::List, nullptr, DeclareEtfOrders, 0, {&HandleRecord<&NoticeRecords::EtfOrder>}},
    {Id::StockList,
     H::None,
     nullptr,
     nullptr,
     0,
     {&HandleRecord<&QuoteRecords::StockList>, &HandleRecord<&QuoteRecords::StockList>}},
    {Id::Remarks, H::None, nullptr, nullptr, 0, {&HandleRecord<&QuoteRecords::Remark>}},
    {Id::Notations, H::None, nullptr, nullptr, 0, {&HandleRecord<&QuoteRecords::Notation>}},
    {Id::OrderDetail, H::None, nullptr, nullptr, 0, {&HandleRecord<&NoticeRecords::OrderDetail>}},
    {Id::ExchangeNotice, H::None, nullptr, nullptr, 0, {&HandleRecord<&NoticeRecords::ExchangeNotice>}},
    {Id::KeepAlive, H::None, nullptr, nullptr, 0, {}},
};

/// Every protocol topic has its row, in id order, with what its kind needs:
/// a handler for each record form, a table for each list, a feed table for each feed.
constexpr bool RowsMatchTheProtocol()
{
    // Comes first so that the loop can index Rows up to StreamTopicCount.
    if (std::size(Rows) != StreamTopicCount)
        return false;
    for (std::size_t i = 0; i < StreamTopicCount; ++i)
    {
        const EngineTopic& row = Rows[i];
        const StreamTopic& topic = StreamTopics()[i];
        // EngineTopicOf picks a row by position, so a swapped pair would give a topic another
        // topic's handlers and table.
        if (row.Id != topic.Id)
            return false;
        for (std::size_t form = 0; form < topic.Records.size(); ++form)
        {
            // A form may come plain, deflated or both, and one handler serves both: types 7 and 41
            // are the same stock summary.
            const bool sent = topic.Records[form].PlainType != 0 || topic.Records[form].DeflatedType != 0;
            // Fails both ways: a form without a handler, and a handler for a form the protocol
            // does not send.
            if (sent != row.Handlers[form].Given)
                return false;
        }
        // Also two-way: a list must declare its columns, and any other holder must not.
        if ((row.Holder == TopicHolder::List) != row.Declare.Given)
            return false;
        if ((row.Holder == TopicHolder::Feed) != row.Feed.Given)
            return false;
        // One-way only: a topic the protocol calls a feed may still be counted elsewhere, but a
        // market table can count only feeds.
        if (row.Holder == TopicHolder::Feed && topic.Kind != StreamTopicKind::Feed)
            return false;
    }
    return true;
}
static_assert(RowsMatchTheProtocol(), "every stream topic needs its engine row, in id order");
} // namespace

const EngineTopic& EngineTopicOf(StreamTopicId id)
{
    // There is no range check, so the id must be that of a real topic, not Count. The reference
    // stays valid for the whole run, as Rows is static.
    return Rows[static_cast<std::size_t>(id)];
}

// Returns a new topic with empty tables and registers it nowhere; keeping it is up to the caller.
BrokerDetailTopicPtr NewBrokerDetailTopic(const std::string& broker)
{
    auto topic = std::make_shared<BrokerDetailTopic>();
    topic->Key = broker;
    DeclareBrokerTrades(topic->BuyTable, "Seller");
    DeclareBrokerTrades(topic->SellTable, "Buyer");
    // Set by hand, since this topic's row has no Declare function. Column 0 is the trade number,
    // and both tables need it as key for BrokerTrade's lookup.
    topic->BuyTable.SetKeyColumn(0);
    topic->SellTable.SetKeyColumn(0);
    // Written by the stream, read by windows through their readers' copies.
    topic->BuyTable.KeepReadersCopy();
    topic->SellTable.KeepReadersCopy();
    return topic;
}
