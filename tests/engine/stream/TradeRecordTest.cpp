/*
 * Feeds encoded summary and trade records to the engine and checks the cells and text colours they
 * leave in the subscribed tables. A test lists the brokers or stocks it needs, puts a topic in
 * place, passes a record's bytes to one of the engine's process calls and reads the row back
 * through the column constants. Listing comes before the record, because the colours are expected
 * on the row as soon as the record is processed. A record that matches no held topic must add no
 * row.
 */
#include "stream/TradeRecord.h"
#include "engine/stream/StreamColour.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "stream/SummaryRecord.h"
#include "tables/BrokerDetailTopic.h"
#include "tests/engine/stream/RecordTestFixture.h"

namespace
{
namespace Sum = SummaryColumn;

SummaryRecord Summary(const std::string& stock, const std::string& broker)
{
    SummaryRecord r;
    r.StockCode = stock;
    r.BrokerCode = broker;
    r.Board = "RG";
    // Each group is given as frequency, value, volume, while the Expected rows below put volume
    // before value. The figures are chosen so that each average is 9000: for this one, 9,000,000 /
    // (10 * 100).
    r.DomesticBuy = {3, 9'000'000, 10};
    r.ForeignBuy = {1, 1'800'000, 2};
    r.DomesticSell = {2, 4'500'000, 5};
    r.ForeignSell = {4, 7'200'000, 8};
    return r;
}

// A trade at 9050 against a previous price of 9000, so the change is +50, between a domestic buyer
// and a foreign seller.
TradeRecord Trade(std::int64_t number, const std::string& buyer, const std::string& seller)
{
    TradeRecord t;
    t.TradeNumber = number;
    t.TradeTime = "10:15:30";
    t.Board = "RG";
    t.Code = "BBCA";
    t.Previous = 9000;
    t.Price = 9050;
    t.Volume = 25;
    t.Buyer = buyer;
    t.BuyerType = 'D';
    t.Seller = seller;
    t.SellerType = 'F';
    t.TradeType = 'R';
    return t;
}

class TradeRecordTest : public RecordTestFixture
{
protected:
    // The bytes are plain even though the type is the deflated one: at this entry the type picks
    // the route, and the body has to be unpacked already.
    void StockSummary(const SummaryRecord& r)
    {
        m_Engine.ProcessSummaryRecord(SummaryRecord::StockSummaryDeflatedType, r.ToBytes());
    }

    void TimeAndSales(const TradeRecord& t)
    {
        m_Engine.ProcessTimeAndSalesRecord(TradeRecord::TimeAndSalesDeflatedType, t.ToBytes());
    }

    /// Puts a broker-summary topic in place the way a resubscription finds it.
    TopicTablePtr BrokerSummaryTopic(const std::string& key)
    {
        // Borrows the column layout of a stock summary, as both kinds of summary are read through
        // SummaryColumn. The throwaway subscription is ended once the columns are copied, so that
        // no extra topic is left to take records.
        const TopicTablePtr probe = m_Engine.SubscribeStockSummary("STSM.X.RG");
        auto topic = std::make_shared<TopicTable>();
        topic->Key = key;
        for (int i = 0; i < probe->Table.GetColumnCount(); ++i)
        {
            const DataColumn* c = probe->Table.GetSchema().GetColumn(i);
            topic->Table.AddColumn(c->type, c->key, c->label, c->showZero, c->width);
        }
        topic->Table.SetKeyColumn(0);
        m_Engine.UnsubscribeStockSummary("STSM.X.RG");
        m_Engine.GetSubscriptions().Adopt(StreamTopicId::BrokerSummary, topic);
        return topic;
    }
};
} // namespace

TEST_F(TradeRecordTest, StockSummaryAddsUpBrokersTradingInGroups)
{
    ListBroker("CC", 0x00AA00);
    const TopicTablePtr summary = m_Engine.SubscribeStockSummary("STSM.BBCA.RG");
    StockSummary(Summary("BBCA", "CC"));
    StockSummary(Summary("BBRI", "CC")); // another stock nobody holds

    ASSERT_EQ(summary->Table.GetRowCount(), 1);
    const DataRow row = RowByKey(summary->Table, "CC");
    EXPECT_EQ(row.GetTextColour(Sum::Key), 0x00AA00);

    struct Expected
    {
        int group;
        double buyFrequency, buyVolume, buyValue, buyAverage;
        double sellFrequency, sellVolume, sellValue, sellAverage;
        double netVolume, netValue;
    };
    // Worked for the first row: buy volume 10 + 2 = 12, value 9,000,000 + 1,800,000 = 10,800,000,
    // average 10,800,000 / (12 * 100) = 9000. Net is buy minus sell, so the net volume is 12 - 13
    // = -1.
    for (const Expected& e : {
             Expected{Sum::All, 4, 12, 10'800'000, 9000, 6, 13, 11'700'000, 9000, -1, -900'000},
             Expected{Sum::Domestic, 3, 10, 9'000'000, 9000, 2, 5, 4'500'000, 9000, 5, 4'500'000},
             Expected{Sum::Foreign, 1, 2, 1'800'000, 9000, 4, 8, 7'200'000, 9000, -6, -5'400'000},
         })
    {
        SCOPED_TRACE(e.group);
        EXPECT_EQ(Double(row, e.group + Sum::BuyFrequency), e.buyFrequency);
        EXPECT_EQ(Double(row, e.group + Sum::BuyVolume), e.buyVolume);
        EXPECT_EQ(Double(row, e.group + Sum::BuyValue), e.buyValue);
        EXPECT_EQ(Double(row, e.group + Sum::BuyAverage), e.buyAverage);
        EXPECT_EQ(Double(row, e.group + Sum::SellFrequency), e.sellFrequency);
        EXPECT_EQ(Double(row, e.group + Sum::SellVolume), e.sellVolume);
        EXPECT_EQ(Double(row, e.group + Sum::SellValue), e.sellValue);
        EXPECT_EQ(Double(row, e.group + Sum::SellAverage), e.sellAverage);
        EXPECT_EQ(Double(row, e.group + Sum::NetVolume), e.netVolume);
        EXPECT_EQ(Double(row, e.group + Sum::NetValue), e.netValue);
        // No group here nets to zero, and net volume and net value share their sign, so two
        // colours and one condition are enough.
        const int netColour = e.netVolume > 0 ? StreamColour::Green : StreamColour::Red;
        EXPECT_EQ(row.GetTextColour(e.group + Sum::NetVolume), netColour);
        EXPECT_EQ(row.GetTextColour(e.group + Sum::NetValue), netColour);
    }
}

// The average divides by the volume, so a group that has none must give 0 and not the result of a
// division by zero.
TEST_F(TradeRecordTest, SummaryWithoutVolumeAveragesZeroAndAnEvenNetIsYellow)
{
    const TopicTablePtr summary = m_Engine.SubscribeStockSummary("STSM.BBCA.RG");
    SummaryRecord r = Summary("BBCA", "YP");
    r.DomesticBuy = {0, 0, 0};
    r.ForeignBuy = {0, 0, 0};
    r.DomesticSell = {0, 0, 0};
    r.ForeignSell = {0, 0, 0};
    StockSummary(r);

    DataRow row = RowByKey(summary->Table, "YP");
    EXPECT_EQ(Double(row, Sum::All + Sum::BuyAverage), 0);
    EXPECT_EQ(Double(row, Sum::Domestic + Sum::SellAverage), 0);
    EXPECT_EQ(row.GetTextColour(Sum::Key), -1); // not a listed broker
    EXPECT_EQ(Double(row, Sum::All + Sum::NetVolume), 0);
    EXPECT_EQ(row.GetTextColour(Sum::All + Sum::NetVolume), StreamColour::Yellow);

    // The next record replaces the figures.
    StockSummary(Summary("BBCA", "YP"));
    row = RowByKey(summary->Table, "YP");
    EXPECT_EQ(Double(row, Sum::All + Sum::BuyVolume), 12);
    EXPECT_EQ(summary->Table.GetRowCount(), 1);
}

TEST_F(TradeRecordTest, BrokerSummaryHasARowPerStockInItsSectorColour)
{
    ListStock("BBCA", 8, 0x0080FF);
    const TopicTablePtr summary = BrokerSummaryTopic("BRSM.CC.RG");
    m_Engine.ProcessSummaryRecord(SummaryRecord::BrokerSummaryType, Summary("BBCA", "CC").ToBytes());
    m_Engine.ProcessSummaryRecord(SummaryRecord::BrokerSummaryType, Summary("TLKM", "CC").ToBytes());
    m_Engine.ProcessSummaryRecord(SummaryRecord::BrokerSummaryType, Summary("TLKM", "YP").ToBytes());

    // Three records give two rows, because the one for YP matches no topic. Had it been added to
    // TLKM's row, the sell volume below would read 26 instead of 5 + 8 = 13.
    ASSERT_EQ(summary->Table.GetRowCount(), 2);
    EXPECT_EQ(RowByKey(summary->Table, "BBCA").GetTextColour(Sum::Key), 0x0080FF);
    EXPECT_EQ(RowByKey(summary->Table, "TLKM").GetTextColour(Sum::Key), -1);
    EXPECT_EQ(Double(RowByKey(summary->Table, "TLKM"), Sum::All + Sum::SellVolume), 13);
}

TEST_F(TradeRecordTest, TimeAndSalesKeepsTheFirstRecordOfATrade)
{
    namespace Col = TradeLineColumn;
    ListBroker("CC", 0x00AA00);
    const TopicTablePtr trades = m_Engine.SubscribeTimeAndSales("T.BBCA");
    TimeAndSales(Trade(77, "CC", "ZZ"));
    // The same trade number with another buyer, seller and price; the row must keep the values of
    // the first record.
    TradeRecord repeat = Trade(77, "YP", "CC");
    repeat.Price = 8000;
    TimeAndSales(repeat);

    ASSERT_EQ(trades->Table.GetRowCount(), 1);
    const DataRow row = RowByNumber(trades->Table, 77);
    EXPECT_EQ(Text(row, Col::TradeTime), "10:15:30");
    EXPECT_EQ(Text(row, Col::StockCode), "BBCA");
    EXPECT_EQ(Text(row, Col::BoardCode), "RG");
    EXPECT_EQ(Double(row, Col::Previous), 9000);
    EXPECT_EQ(Double(row, Col::Price), 9050);
    EXPECT_EQ(Int(row, Col::Volume), 25);
    EXPECT_EQ(Double(row, Col::Change), 50);
    // 50 / 9000 * 100 is about 0.556 and has no exact binary form, hence the comparison with a
    // float tolerance.
    EXPECT_FLOAT_EQ(static_cast<float>(Double(row, Col::ChangePercent)), 50.0f / 9000.0f * 100.0f);
    for (const int column : {Col::Price, Col::Change, Col::ChangePercent})
        EXPECT_EQ(row.GetTextColour(column), StreamColour::Green);
    EXPECT_EQ(row.GetCell(Col::BuyerType).ToChar(), 'D');
    EXPECT_EQ(row.GetTextColour(Col::BuyerType), StreamColour::DomesticInvestor);
    EXPECT_EQ(row.GetTextColour(Col::SellerType), StreamColour::Yellow);
    EXPECT_EQ(Text(row, Col::Buyer), "CC");
    EXPECT_EQ(row.GetTextColour(Col::Buyer), 0x00AA00);
    EXPECT_EQ(Text(row, Col::Seller), "ZZ");
    EXPECT_EQ(row.GetCell(Col::TradeType).ToChar(), 'R');
    EXPECT_EQ(row.GetCell(Col::StockType).ToShort(), 0);

    // The next trade's unlisted buyer does not take CC's colour.
    TimeAndSales(Trade(78, "ZZ", "CC"));
    const DataRow next = RowByNumber(trades->Table, 78);
    EXPECT_EQ(next.GetTextColour(Col::Buyer), -1);
    EXPECT_EQ(next.GetTextColour(Col::Seller), 0x00AA00);
}

TEST_F(TradeRecordTest, TimeAndSalesWithoutAPreviousPriceShowsNoPercentage)
{
    namespace Col = TradeLineColumn;
    const TopicTablePtr trades = m_Engine.SubscribeTimeAndSales("T.BBCA");
    TradeRecord t = Trade(5, "CC", "YP");
    // The percentage divides by the previous price, so 0 has to be caught: it shows 0 in yellow,
    // while the change is still price minus previous, 9050 - 0.
    t.Previous = 0;
    TimeAndSales(t);
    const DataRow row = RowByNumber(trades->Table, 5);
    EXPECT_EQ(Double(row, Col::ChangePercent), 0);
    EXPECT_EQ(row.GetTextColour(Col::ChangePercent), StreamColour::Yellow);
    EXPECT_EQ(Double(row, Col::Change), 9050);
}

TEST_F(TradeRecordTest, BrokerTradesGoToTheBrokersSideAndTheLatestRecordWins)
{
    namespace Col = BrokerTradeColumn;
    ListBroker("CC", 0x00AA00);
    ListBroker("YP", 0);
    ListStock("BBCA", 8, 0x0080FF);
    const BrokerDetailTopicPtr cc = m_Engine.SubscribeBrokerDetail("CC");

    TradeRecord t = Trade(900, "CC", "YP");
    m_Engine.ProcessBrokerTradeRecord(TradeRecord::BrokerBuyDeflatedType, t.ToBytes());
    // Trade 900 is sent a second time, now under the type that is not deflated. Here the later
    // record replaces the earlier one, the opposite of time and sales.
    t.Price = 250;
    t.Volume = 10;
    m_Engine.ProcessBrokerTradeRecord(TradeRecord::BrokerBuyType, t.ToBytes());
    // CC sold to a broker the list does not know.
    m_Engine.ProcessBrokerTradeRecord(TradeRecord::BrokerSellDeflatedType, Trade(901, "ZZ", "CC").ToBytes());
    // Neither side of these is CC.
    m_Engine.ProcessBrokerTradeRecord(TradeRecord::BrokerSellType, Trade(902, "CC", "YP").ToBytes());
    m_Engine.ProcessBrokerTradeRecord(TradeRecord::BrokerBuyType, Trade(903, "YP", "CC").ToBytes());

    // A buy record goes to the topic of its buyer, a sell record to that of its seller. Trades 902
    // and 903 therefore belong to YP, which has no topic, and each of CC's tables keeps one row.
    ASSERT_EQ(cc->BuyTable.GetRowCount(), 1);
    const DataRow buy = RowByNumber(cc->BuyTable, 900);
    EXPECT_EQ(Text(buy, Col::TradeTime), "10:15:30");
    EXPECT_EQ(Text(buy, Col::StockCode), "BBCA");
    EXPECT_EQ(buy.GetTextColour(Col::StockCode), 0x0080FF);
    EXPECT_EQ(Text(buy, Col::BoardCode), "RG");
    EXPECT_EQ(buy.GetCell(Col::Price).ToFloat(), 250);
    EXPECT_EQ(Double(buy, Col::Volume), 10);
    // Price times volume times 100: 250 * 10 * 100.
    EXPECT_EQ(Double(buy, Col::Value), 250'000);
    EXPECT_EQ(Text(buy, Col::Counterparty), "YP");
    // YP is listed with colour 0, which comes out as white.
    EXPECT_EQ(buy.GetTextColour(Col::Counterparty), StreamColour::White);

    ASSERT_EQ(cc->SellTable.GetRowCount(), 1);
    const DataRow sell = RowByNumber(cc->SellTable, 901);
    // ZZ is not in the broker list, so a single space stands in for its code.
    EXPECT_EQ(Text(sell, Col::Counterparty), " ");
    EXPECT_EQ(sell.GetTextColour(Col::Counterparty), StreamColour::White);
}
