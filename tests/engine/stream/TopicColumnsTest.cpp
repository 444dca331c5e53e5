// The handlers write topic cells by position; these pin every position to
// the field key the subscriptions declare there.
#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/stream/MarketColumns.h"
#include "engine/stream/TopicColumns.h"
#include "tables/BrokerDetailTopic.h"

namespace
{
using Columns = std::vector<std::pair<int, std::string>>;

// Compares a table's schema with a list of position and key pairs. The lookup goes from key to
// position, so a constant that points at the wrong column fails and prints the key concerned. The
// pairs can stand in any order, because each one carries its own index.
void ExpectColumns(const DataTable& table, const Columns& columns)
{
    // The loop below looks up just the keys listed here, so a column added to a schema without an
    // entry in the list would pass it; the count is what catches that. EXPECT instead of ASSERT
    // lets the loop still run after a wrong count and show which keys moved.
    EXPECT_EQ(table.GetColumnCount(), static_cast<int>(columns.size()));
    for (const auto& [index, key] : columns)
        EXPECT_EQ(table.GetSchema().GetIndex(key), index) << key;
}
} // namespace

// Takes the topic tables from the engine's own subscribe calls, so the schemas under test are the
// ones subscribers get. No socket is attached, and none is needed to build the tables. Each layout
// has its own block because a namespace alias cannot be rebound to another namespace within one
// scope.
TEST(TopicColumnsTest, PositionsMatchTheDeclaredKeys)
{
    TIKOProClass engine;
    {
        namespace C = TradeBookColumn;
        // The key needs prefix, stock code and board. A malformed key such as "TB.A" yields a null
        // pointer, and since the result is dereferenced at once, that would crash the test instead
        // of failing an expectation.
        ExpectColumns(engine.SubscribeTradeBook("TB.A.RG")->Table,
                      {{C::Price, "PRICE"}, {C::Volume, "VOLUME"}, {C::Frequency, "FREQUENCY"}});
    }
    {
        namespace C = OrderBookColumn;
        // With cells written by number, exchanged bid and offer positions would put one side's
        // volume under the other's heading without any failed lookup at run time. This comparison
        // is where such a slip shows up.
        ExpectColumns(engine.SubscribeOrderBook("OB.A.RG")->Table, {{C::Price, "PRICE"},
                                                                    {C::BidVolume, "BVOLUME"},
                                                                    {C::BidFrequency, "BFREQUENCY"},
                                                                    {C::OfferVolume, "OVOLUME"},
                                                                    {C::OfferFrequency, "OFREQUENCY"},
                                                                    {C::IndicativeBidVolume, "IBVOLUME"},
                                                                    {C::IndicativeOfferVolume, "IOVOLUME"}});
    }
    {
        namespace C = NegotiatedBookColumn;
        // This key has two parts, without a board, under its own OBNG prefix. The table has
        // columns for the buyer and seller codes that the plain order book lacks.
        ExpectColumns(engine.SubscribeNegotiatedOrderBook("OBNG.A")->Table, {{C::OrderId, "ORDER_ID"},
                                                                             {C::Price, "PRICE"},
                                                                             {C::BidVolume, "BVOLUME"},
                                                                             {C::Buyer, "BCODE"},
                                                                             {C::OfferVolume, "OVOLUME"},
                                                                             {C::Seller, "OCODE"}});
    }
    {
        namespace C = SummaryColumn;
        // Starts with the key column; the loops add three groups of ten fields, which makes 31
        // columns. Building the list from groups and fields also requires the groups to have the
        // same inner layout.
        Columns columns{{C::Key, "BROKER"}};
        const std::pair<int, std::string> groups[] = {{C::All, ""}, {C::Domestic, "D"}, {C::Foreign, "F"}};
        for (const auto& [first, prefix] : groups)
        {
            // The offsets count from the start of a group, so one set of ten constants serves all
            // three. The keys may be plain character pointers because the prefix is a std::string;
            // adding two character pointers would not compile.
            const std::pair<int, const char*> fields[] = {
                {C::BuyFrequency, "BFREQ"}, {C::BuyVolume, "BVOL"},      {C::BuyValue, "BVAL"},
                {C::BuyAverage, "BAVG"},    {C::SellFrequency, "SFREQ"}, {C::SellVolume, "SVOL"},
                {C::SellValue, "SVAL"},     {C::SellAverage, "SAVG"},    {C::NetVolume, "NVOL"},
                {C::NetValue, "NVAL"}};
            // For the domestic group, C::Domestic + C::BuyVolume must be the position of "DBVOL";
            // for the foreign group, C::Foreign + C::NetValue must be that of "FNVAL".
            for (const auto& [offset, key] : fields)
                columns.emplace_back(first + offset, prefix + key);
        }
        ExpectColumns(engine.SubscribeStockSummary("STSM.A.RG")->Table, columns);
    }
    {
        namespace C = TradeLineColumn;
        // Kept in a variable because two tables are compared with it below. A column added to one
        // of them has to be added to the other as well, or one of the comparisons fails.
        const Columns columns{
            {C::LineNumber, "LINE_NUMBER"}, {C::TradeTime, "TRADE_TIME"}, {C::StockCode, "STOCK_CODE"},
            {C::BoardCode, "BOARD_CODE"},   {C::Previous, "PREVIOUS"},    {C::Price, "PRICE"},
            {C::Volume, "VOLUME"},          {C::Change, "CHANGE"},        {C::ChangePercent, "CHANGE_P"},
            {C::BuyerType, "BUYER_TYPE"},   {C::Buyer, "BUYER"},          {C::Seller, "SELLER"},
            {C::SellerType, "SELLER_TYPE"}, {C::TradeType, "TRADE_TYPE"}, {C::StockType, "STOCK_TYPE"}};
        ExpectColumns(engine.SubscribeTimeAndSales("T.A")->Table, columns);
        // The running trade shares the layout.
        ExpectColumns(engine.GetMarket().GetRunningTradeTable().Table, columns);
    }
    {
        namespace C = BrokerTradeColumn;
        // A broker's detail is keyed by the bare broker code, and has two tables where the topics
        // above have one. The pointer is kept in a variable so that the topic stays alive while
        // the loop works with the addresses of its tables.
        const BrokerDetailTopicPtr topic = engine.SubscribeBrokerDetail("CC");
        // Both sides must agree on keys and positions, since one set of constants serves them.
        // They differ in the label of column 7, "Seller" for the buy table and "Buyer" for the
        // sell table, so the labels could not be compared this way.
        for (const DataTable* table : {&topic->BuyTable, &topic->SellTable})
            ExpectColumns(*table, {{C::TradeNumber, "TRADE_NO"},
                                   {C::TradeTime, "TRADE_TIME"},
                                   {C::StockCode, "STOCK_CODE"},
                                   {C::BoardCode, "BOARD_CODE"},
                                   {C::Price, "PRICE"},
                                   {C::Volume, "VOLUME"},
                                   {C::Value, "VALUE"},
                                   {C::Counterparty, "COUNTER"}});
    }
    {
        namespace C = OrderTrackingColumn;
        // The key carries stock, board, side and price, here side B at 100. None of these four has
        // a column in the table.
        ExpectColumns(engine.SubscribeOrderTracking("A.RG.B.100")->Table,
                      {{C::OrderNumber, "ORDER_NUM"},
                       {C::OrderTime, "ORDER_TIME"},
                       {C::Status, "STATUS"},
                       {C::Volume, "VOLUME"},
                       {C::VolumeDone, "VOLUME_DONE"},
                       {C::VolumeBalance, "VOLUME_BALANCE"}});
    }
    {
        namespace C = EtfNavColumn;
        // These keys run words together, as in UNITSIZE, where the order tracking keys use
        // underscores. The strings have to follow the schema's own spelling, whatever the name of
        // the constant suggests.
        ExpectColumns(engine.SubscribeEtfNav("XIJI")->Table, {{C::Unit, "UNIT"},
                                                              {C::UnitSize, "UNITSIZE"},
                                                              {C::CashComponent, "CASHCOMPONENT"},
                                                              {C::Volume, "VOLUME"},
                                                              {C::CurrentValue, "CURRENTVAL"},
                                                              {C::BuyValue, "BUYVAL"},
                                                              {C::SellValue, "SELLVAL"},
                                                              {C::CurrentNav, "CURRENTNAV"},
                                                              {C::BuyNav, "BUYNAV"},
                                                              {C::SellNav, "SELLNAV"},
                                                              {C::BuySpread, "BUYSPREAD"},
                                                              {C::SellSpread, "SELLSPREAD"}});
    }
    {
        namespace C = EtfOrderColumn;
        // The widest table in this test, with 32 columns. Many keys differ in their first letter
        // alone: OVOL, RVOL, TVOL and DVOL are the ordered, remaining, traded and done volume. The
        // pairs tie such near-equal keys to constants with readable names.
        ExpectColumns(engine.SubscribeEtfOrders("C001")->Table, {{C::OrderId, "ORDERID"},
                                                                 {C::OrderStatus, "ORDERSTATUS"},
                                                                 {C::OrderType, "ORDERTYPE"},
                                                                 {C::OrderOption, "ORDEROPTION"},
                                                                 {C::Side, "BS"},
                                                                 {C::SourceId, "SOURCEID"},
                                                                 {C::WithdrawSourceId, "WSOURCEID"},
                                                                 {C::OrderDate, "ORDERDATE"},
                                                                 {C::OrderTime, "ORDERTIME"},
                                                                 {C::LastExecDate, "LEDATE"},
                                                                 {C::LastExecTime, "LETIME"},
                                                                 {C::Nav, "NAV"},
                                                                 {C::LastNav, "LNAV"},
                                                                 {C::OrderedUnits, "OUNIT"},
                                                                 {C::RemainingUnits, "RUNIT"},
                                                                 {C::TradedUnits, "TUNIT"},
                                                                 {C::OrderedVolume, "OVOL"},
                                                                 {C::RemainingVolume, "RVOL"},
                                                                 {C::TradedVolume, "TVOL"},
                                                                 {C::DoneVolume, "DVOL"},
                                                                 {C::TradedValue, "TVAL"},
                                                                 {C::DoneValue, "DVAL"},
                                                                 {C::Reference, "REF"},
                                                                 {C::CustomerId, "CUSTID"},
                                                                 {C::BufferAccount, "BUFACC"},
                                                                 {C::TradingAccount, "TACC"},
                                                                 {C::EtfCode, "ETFCODE"},
                                                                 {C::InputUser, "IUSER"},
                                                                 {C::WithdrawnBy, "WB"},
                                                                 {C::Ip, "IP"},
                                                                 {C::WithdrawIp, "WIP"},
                                                                 {C::Progress, "PROGRESS"}});
    }
}

// Covers tables that belong to the engine's market data. They come from getters instead of
// subscribe calls and need no key string. Nothing is subscribed here, so the schemas have to be
// complete before anyone subscribes.
TEST(TopicColumnsTest, MarketTablePositionsMatchTheEngineSchemas)
{
    TIKOProClass engine;
    {
        namespace C = QuoteColumn;
        // 49 columns, listed one by one. The domestic and foreign figures have a constant for each
        // position here, not a group start plus an offset as in SummaryColumn. Two sets of names
        // are easy to mix up: BestBidPrice and BestOfferPrice belong to the BEST_ keys, while
        // BidPrice and OfferPrice belong to IBP and IOP.
        ExpectColumns(engine.GetMarket().GetStockQuoteTable().Table, {{C::Id, "ID"},
                                                                      {C::Code, "STOCK_CODE"},
                                                                      {C::Board, "BOARD_CODE"},
                                                                      {C::Status, "STATUS"},
                                                                      {C::Previous, "PREVIOUS"},
                                                                      {C::Open, "OPEN"},
                                                                      {C::Close, "CLOSE"},
                                                                      {C::High, "HIGH"},
                                                                      {C::Low, "LOW"},
                                                                      {C::BestBidVolume, "BEST_BID_VOL"},
                                                                      {C::BestBidPrice, "BEST_BID_PRICE"},
                                                                      {C::BestOfferPrice, "BEST_OFFER_PRICE"},
                                                                      {C::BestOfferVolume, "BEST_OFFER_VOL"},
                                                                      {C::Change, "CHANGE"},
                                                                      {C::ChangePercent, "CHANGE_P"},
                                                                      {C::LastVolume, "LAST_VOL"},
                                                                      {C::Frequency, "FREQUENCY"},
                                                                      {C::Volume, "VOLUME"},
                                                                      {C::Value, "VALUE"},
                                                                      {C::DomesticBuyFrequency, "DOMBFREQ"},
                                                                      {C::DomesticBuyVolume, "DOMBVOL"},
                                                                      {C::DomesticBuyValue, "DOMBVAL"},
                                                                      {C::DomesticSellFrequency, "DOMSFREQ"},
                                                                      {C::DomesticSellVolume, "DOMSVOL"},
                                                                      {C::DomesticSellValue, "DOMSVAL"},
                                                                      {C::DomesticNetVolume, "DOMNVOL"},
                                                                      {C::DomesticNetValue, "DOMNVAL"},
                                                                      {C::ForeignBuyFrequency, "FGNBFREQ"},
                                                                      {C::ForeignBuyVolume, "FGNBVOL"},
                                                                      {C::ForeignBuyValue, "FGNBVAL"},
                                                                      {C::ForeignSellFrequency, "FGNSFREQ"},
                                                                      {C::ForeignSellVolume, "FGNSVOL"},
                                                                      {C::ForeignSellValue, "FGNSVAL"},
                                                                      {C::ForeignNetVolume, "FGNNVOL"},
                                                                      {C::ForeignNetValue, "FGNNVAL"},
                                                                      {C::Lq45, "LQ45"},
                                                                      {C::Sector, "SECTOR"},
                                                                      {C::SubSector, "SUBSECTOR"},
                                                                      {C::Name, "STOCK_NAME"},
                                                                      {C::Index, "INDEX"},
                                                                      {C::WatchList, "WATCHLIST"},
                                                                      {C::EquilibriumPrice, "IEP"},
                                                                      {C::EquilibriumVolume, "IEV"},
                                                                      {C::MarketCap, "MARKET_CAP"},
                                                                      {C::BidPrice, "IBP"},
                                                                      {C::BidVolume, "IBV"},
                                                                      {C::OfferPrice, "IOP"},
                                                                      {C::OfferVolume, "IOV"},
                                                                      {C::TradeBoard, "TRADEBOARD"}});
    }
    {
        // An index and a world index share their level columns.
        namespace C = IndexColumn;
        // These eight positions are given by IndexColumn alone. The world index table passes only
        // while its shared columns sit exactly where the index table has them, so neither layout
        // can be moved without the other.
        const Columns levels{{C::Code, "INDEX_CODE"}, {C::Previous, "PREVIOUS"},     {C::Open, "OPENING"},
                             {C::Close, "CLOSING"},   {C::High, "HIGHEST"},          {C::Low, "LOWEST"},
                             {C::Change, "CHANGE"},   {C::ChangePercent, "CHANGE_P"}};
        Columns index = levels;
        index.insert(index.end(), {{C::Frequency, "FREQUENCY"}, {C::Volume, "VOLUME"}, {C::Value, "VALUE"}});
        ExpectColumns(engine.GetMarket().GetIndexTable().Table, index);
        namespace W = WorldIndexColumn;
        // Starts from the level columns again, not from the index list, because the world table
        // has no FREQUENCY or VALUE. Its VOLUME goes through WorldIndexColumn, so it may sit at
        // another position than in the index table.
        Columns world = levels;
        world.insert(world.end(),
                     {{W::Volume, "VOLUME"}, {W::Region, "REGION"}, {W::LastUpdate, "LAST_UDATE"}});
        // Both tables come to 8 + 3 = 11 columns. The count cannot tell them apart, so the key
        // lookups have to.
        ExpectColumns(engine.GetMarket().GetWorldIndexTable().Table, world);
    }
    {
        namespace C = BrokerQuoteColumn;
        // Two leading columns, then four groups of eleven fields added below: 2 + 4 * 11 = 46
        // columns.
        Columns columns{{C::Code, "BROKER_CODE"}, {C::Name, "BROKER_NAME"}};
        // C::Total is a position, the start of the first group. C::TotalFrequency, C::TotalVolume
        // and C::TotalValue below are offsets that apply within each group.
        const std::pair<int, std::string> groups[] = {
            {C::Total, ""}, {C::Regular, "RG_"}, {C::Negotiated, "NG_"}, {C::Cash, "TN_"}};
        for (const auto& [first, prefix] : groups)
        {
            const std::pair<int, const char*> fields[] = {
                {C::TotalFrequency, "TOTAL_FREQ"}, {C::TotalVolume, "TOTAL_VOL"},
                {C::TotalValue, "TOTAL_VAL"},      {C::BuyFrequency, "BUY_FREQ"},
                {C::BuyVolume, "BUY_VOL"},         {C::BuyValue, "BUY_VAL"},
                {C::SellFrequency, "SELL_FREQ"},   {C::SellVolume, "SELL_VOL"},
                {C::SellValue, "SELL_VAL"},        {C::NetVolume, "NETT_VOL"},
                {C::NetValue, "NETT_VAL"}};
            // For example, C::Negotiated + C::BuyVolume must be the position of "NG_BUY_VOL", and
            // C::Cash + C::NetValue that of "TN_NETT_VAL".
            for (const auto& [offset, key] : fields)
                columns.emplace_back(first + offset, prefix + key);
        }
        // A wrong group start shows up here as eleven failed keys with the same prefix, a wrong
        // field offset as four failed keys with the same ending.
        ExpectColumns(engine.GetMarket().GetBrokerQuoteTable().Table, columns);
    }
    {
        namespace C = CurrencyColumn;
        ExpectColumns(engine.GetMarket().GetCurrencyTable().Table, {{C::Code, "CODE"},
                                                                    {C::Base, "BASE"},
                                                                    {C::LastUsd, "LAST_USD"},
                                                                    {C::LastIdr, "LAST_IDR"},
                                                                    {C::Bid, "BID"},
                                                                    {C::Ask, "ASK"}});
    }
    {
        namespace C = NewsColumn;
        // The constants and the keys are named differently, as with Sequence and SEQUENCE_NO, so
        // this pairing is what ties the one to the other.
        ExpectColumns(engine.GetMarket().GetNewsTable().Table, {{C::Sequence, "SEQUENCE_NO"},
                                                                {C::RecordTime, "RECORD_TIME"},
                                                                {C::Source, "SOURCE"},
                                                                {C::Title, "TITLE"}});
    }
}
