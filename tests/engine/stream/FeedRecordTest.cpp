// The market-wide feeds: the running trade's ring, indices, the brokers'
// market-wide activity, world indices, exchange rates and news headlines.
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/MarketColumns.h"
#include "engine/stream/StreamColour.h"
#include "engine/stream/StreamRecordHandlers.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "stream/BrokerQuoteRecord.h"
#include "stream/CurrencyRecord.h"
#include "stream/IndexRecord.h"
#include "stream/NewsRecord.h"
#include "stream/StreamRecordKind.h"
#include "stream/TradeRecord.h"
#include "stream/WorldIndexRecord.h"
#include "tests/engine/stream/RecordTestFixture.h"

namespace
{
using Bytes = std::vector<std::uint8_t>;

/// Trade `number`; its time names it, so a line shows which trade it holds.
TradeRecord Trade(std::int64_t number, const std::string& code = "BBCA")
{
    // Price lies 25 above Previous, the volume has a fraction, and the buyer and seller types
    // differ, so the tests that use this trade can check the change, the cut to whole lots and
    // both type colours. Tests override single fields where they need another case.
    TradeRecord t;
    t.TradeNumber = number;
    t.TradeTime = std::to_string(number);
    t.Board = "RG";
    t.Code = code;
    t.Previous = 9000;
    t.Price = 9025;
    t.Volume = 12.75;
    t.Buyer = "CC";
    t.BuyerType = 'D';
    t.Seller = "ZZ";
    t.SellerType = 'F';
    t.TradeType = 'R';
    return t;
}

// Calls the record handlers directly on the test's own thread, with record bytes that are already
// inflated. Market and reference data belong to the fixture's engine, so a broker or stock a test
// lists is what the next delivered record is handled with.
class FeedRecordTest : public RecordTestFixture
{
protected:
    /// Hands the record to the handler its type is read by.
    void Deliver(std::uint8_t type, const Bytes& record)
    {
        // The type byte alone picks the handler. A deflated type is passed plain bytes here as
        // well, so both types of a feed can be tested with the same ToBytes() output.
        const TIKOProClass::RecordHandler handler = FindRecordHandler(type);
        // A fatal assertion in a helper leaves only the helper: with an unknown type the handler
        // isn't called, but the calling test runs on and its later expectations fail too.
        ASSERT_TRUE(FindStreamRecordKind(type) && handler) << int(type);
        handler(m_Engine.GetRecordHandlers(), type, record);
    }

    void RunningTrade(const TradeRecord& t) { Deliver(TradeRecord::RunningTradeDeflatedType, t.ToBytes()); }

    DataTable& Ring() { return m_Engine.GetMarket().GetRunningTradeTable().Table; }

    /// The number of the trade on a line of the ring.
    std::string TradeOnLine(short line)
    {
        // The ring is looked up by its line number, a short, and not by trade number. Since
        // Trade() writes the number into the time, the text in TradeTime tells which trade now
        // occupies the line.
        return Text(Row(Ring(), [line](DataTable& t) { return t.FindRowByShort(line); }),
                    TradeLineColumn::TradeTime);
    }

    // Lists a stock with its flag. The tests below expect a listed 0 to be filtered out or struck
    // through, 1 to show plainly, and 2 to be kept but struck through.
    void ListSyariah(const std::string& code, short syariah)
    {
        DataTable& table = m_Engine.GetReference().GetStockListTable();
        // Held from BeginRow to CommitRow, so nobody taking the table's lock sees a row with its
        // code set but its flag still missing.
        DataTable::ScopedLock lock(table);
        DataRow* row = table.BeginRow();
        row->SetString(StockListColumn::Code, code);
        row->SetShort(StockListColumn::Syariah, syariah);
        table.CommitRow();
    }
};
} // namespace

TEST_F(FeedRecordTest, RunningTradeKeepsTheLast250TradesInARing)
{
    // The one subscription of this test, which makes the single unsubscribe further down the last
    // one.
    m_Engine.SubscribeRunningTrade();
    for (int n = 1; n <= 250; ++n)
        RunningTrade(Trade(n));
    // Fatal, because the lookups below need the lines to exist. Trade n sits on line n - 1 until
    // the ring is full.
    ASSERT_EQ(Ring().GetRowCount(), 250);
    EXPECT_EQ(TradeOnLine(0), "1");
    EXPECT_EQ(TradeOnLine(249), "250");
    EXPECT_EQ(Ring().GetAppendCount(), 250);

    // Read just before trade 251, so the difference counts the announcements of that one trade,
    // the first to overwrite a line.
    const int version = Ring().GetVersion();
    RunningTrade(Trade(251));
    EXPECT_EQ(Ring().GetVersion(), version + 2) << "a line changed in place is announced once more";
    RunningTrade(Trade(252));
    EXPECT_EQ(Ring().GetRowCount(), 250);
    EXPECT_EQ(TradeOnLine(0), "251");
    EXPECT_EQ(TradeOnLine(1), "252");
    EXPECT_EQ(TradeOnLine(2), "3");
    // The append count keeps growing after the row count stops at 250, so it shows whether a trade
    // was taken even when the ring is full.
    EXPECT_EQ(Ring().GetAppendCount(), 252);

    // Trades numbered 0 or below are no trades.
    RunningTrade(Trade(0));
    RunningTrade(Trade(-7));
    // Number 253 would be valid, so only the missing last byte can be the reason this record is
    // refused.
    Bytes shortRecord = Trade(253).ToBytes();
    shortRecord.pop_back();
    Deliver(TradeRecord::RunningTradeType, shortRecord);
    EXPECT_EQ(Ring().GetAppendCount(), 252);

    // The last subscriber empties the ring; it starts over at line 0.
    m_Engine.UnsubscribeRunningTrade();
    EXPECT_EQ(Ring().GetRowCount(), 0);
    Deliver(TradeRecord::RunningTradeType, Trade(300).ToBytes());
    EXPECT_EQ(Ring().GetRowCount(), 1);
    EXPECT_EQ(TradeOnLine(0), "300");
}

TEST_F(FeedRecordTest, ALineShowsTheTradeInItsColours)
{
    namespace Col = TradeLineColumn;
    // Three cases of a broker's colour: CC has one, YP is listed with 0 and shows white, and ZZ is
    // left unlisted and keeps the default.
    ListBroker("CC", 0x00AA00);
    ListBroker("YP", 0);
    RunningTrade(Trade(1));
    TradeRecord t = Trade(2);
    t.Previous = 0; // no previous price: no percentage
    t.Buyer = "YP";
    t.BuyerType = 'F';
    t.SellerType = 'D';
    RunningTrade(t);

    const DataRow first = Row(Ring(), [](DataTable& table) { return table.FindRowByShort(0); });
    EXPECT_EQ(Text(first, Col::StockCode), "BBCA");
    EXPECT_EQ(Text(first, Col::BoardCode), "RG");
    EXPECT_EQ(Double(first, Col::Previous), 9000);
    EXPECT_EQ(Double(first, Col::Price), 9025);
    EXPECT_EQ(Int(first, Col::Volume), 12) << "the fraction is cut off";
    EXPECT_EQ(Double(first, Col::Change), 25);
    // The comparison is exact, so the expected value is worked out in float and then widened. The
    // same sum in double, about 0.27778, differs in its last digits and would not match.
    EXPECT_EQ(Double(first, Col::ChangePercent), static_cast<double>(25.0f / 9000.0f * 100.0f));
    for (const int column : {Col::Price, Col::Change, Col::ChangePercent})
        EXPECT_EQ(first.GetTextColour(column), StreamColour::Green) << column;
    EXPECT_EQ(first.GetTextColour(Col::BuyerType), 0x8E4585);
    EXPECT_EQ(first.GetTextColour(Col::SellerType), StreamColour::Yellow);
    EXPECT_EQ(first.GetTextColour(Col::Buyer), 0x00AA00);
    EXPECT_EQ(first.GetTextColour(Col::Seller), StreamColour::Default) << "not a listed broker";
    EXPECT_EQ(first.GetCell(Col::TradeType).ToChar(), 'R');
    EXPECT_EQ(first.GetCell(Col::StockType).ToShort(), 0);

    const DataRow second = Row(Ring(), [](DataTable& table) { return table.FindRowByShort(1); });
    // A previous price of 0 would be a division by zero, so the percentage is 0 and yellow, while
    // the change is 9025 - 0, the whole price.
    EXPECT_EQ(Double(second, Col::ChangePercent), 0);
    EXPECT_EQ(second.GetTextColour(Col::ChangePercent), StreamColour::Yellow);
    EXPECT_EQ(Double(second, Col::Change), 9025);
    EXPECT_EQ(second.GetTextColour(Col::BuyerType), StreamColour::Yellow);
    EXPECT_EQ(second.GetTextColour(Col::SellerType), 0x8E4585);
    EXPECT_EQ(second.GetTextColour(Col::Buyer), StreamColour::White) << "a listed broker without a colour";
}

TEST_F(FeedRecordTest, EachLineReadsTheBrokerListAsItStandsAtItsTrade)
{
    namespace Col = TradeLineColumn;
    // Looks the line up anew at each call, so the checks at the end see the ring as it stands
    // after both brokers were listed.
    const auto buyerColour = [this](short line)
    {
        return Row(Ring(), [line](DataTable& table) { return table.FindRowByShort(line); })
            .GetTextColour(Col::Buyer);
    };
    RunningTrade(Trade(1));
    ListBroker("CC", 0x00AA00);
    RunningTrade(Trade(2));
    ListBroker("ZZ", 0x0000AA);
    RunningTrade(Trade(3));
    EXPECT_EQ(buyerColour(0), StreamColour::Default);
    EXPECT_EQ(buyerColour(1), 0x00AA00);
    EXPECT_EQ(buyerColour(2), 0x00AA00);
    EXPECT_EQ(
        Row(Ring(), [](DataTable& table) { return table.FindRowByShort(2); }).GetTextColour(Col::Seller),
        0x0000AA);
}

TEST_F(FeedRecordTest, SyariahAccountsFilterAndStrikeThroughTheRunningTrade)
{
    ListSyariah("BBCA", 0);
    ListSyariah("TLKM", 1);
    ListSyariah("ODDS", 2);
    struct Case
    {
        bool syariahAccount;
        int filter;
        const char* code;
        bool stored;
        bool struck;
    };
    // The filter needs both a Syariah account and a filter of 1. With the filter at 0 the same
    // BBCA trade is kept but struck through.
    const Case cases[] = {
        {false, 1, "BBCA", true, false}, // a regular account sees every trade plainly
        {true, 0, "BBCA", true, true},   {true, 1, "BBCA", false, false}, {true, 1, "TLKM", true, false},
        {true, 1, "XXXX", true, false}, // not listed: not known to break the rules
        {true, 1, "ODDS", true, true},  // only a flag of 0 is filtered out
    };
    // Counted up before use, so the first trade is number 1; a trade numbered 0 would be dropped
    // for its number and hide what the filter does.
    std::int64_t number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.syariahAccount << " " << c.filter << " " << c.code);
        m_Engine.SetSyariahAccountFlag(c.syariahAccount);
        m_Engine.GetSubscriptions().SetRunningTradeFilter(c.filter);
        const int before = Ring().GetRowCount();
        RunningTrade(Trade(++number, c.code));
        ASSERT_EQ(Ring().GetRowCount(), before + (c.stored ? 1 : 0));
        // A filtered trade has no line to look at, and the line number in `before` is left to the
        // next stored trade.
        if (!c.stored)
            continue;
        const DataRow line =
            Row(Ring(), [before](DataTable& t) { return t.FindRowByShort(static_cast<short>(before)); });
        EXPECT_EQ(line.IsStrikethrough(TradeLineColumn::StockCode), c.struck);
    }
}

TEST_F(FeedRecordTest, IndexLevelsAgainstThePreviousCloseInTheSectorsColour)
{
    namespace Col = IndexColumn;
    // Sets up the sectors before the first index arrives, so that FINANCE can take its sector's
    // colour; COMPOSITE is expected in white.
    m_Engine.InitSectorList();
    // After the code come previous, open, high, low and last, then volume, value and frequency.
    // The last level of 1395.5 is exact in float, so the change can be compared exactly: 1395.5 -
    // 1400 = -4.5. The 0.9 on the volume is there to be cut off.
    Deliver(IndexRecord::DeflatedType,
            IndexRecord{"FINANCE", 1400, 1410, 1420, 1390, 1395.5f, 1.5e7 + 0.9, 2e12, 99}.ToBytes());
    Deliver(IndexRecord::Type,
            IndexRecord{"COMPOSITE", 7200, 7190, 7250, 7180, 7236, 8e9, 9e12, 812345}.ToBytes());
    // An index without a code has no key to be stored under; the row count of 2 below shows it was
    // dropped.
    Deliver(IndexRecord::Type, IndexRecord{"", 1, 1, 1, 1, 1, 1, 1, 1}.ToBytes());
    DataTable& table = m_Engine.GetMarket().GetIndexTable().Table;
    ASSERT_EQ(table.GetRowCount(), 2);

    const DataRow finance = RowByKey(table, "FINANCE");
    EXPECT_EQ(finance.GetTextColour(Col::Code), 0xA3AEFC);
    EXPECT_EQ(Double(finance, Col::Close), 1395.5);
    EXPECT_EQ(Double(finance, Col::Change), -4.5);
    // Worked out in double, unlike the running trade's percentage: -450 / 1400, about -0.3214.
    EXPECT_EQ(Double(finance, Col::ChangePercent), -4.5 * 100 / 1400);
    EXPECT_EQ(finance.GetTextColour(Col::Change), StreamColour::Red);
    EXPECT_EQ(finance.GetTextColour(Col::ChangePercent), StreamColour::Red);
    EXPECT_EQ(finance.GetTextColour(Col::Previous), StreamColour::Yellow);
    EXPECT_EQ(finance.GetTextColour(Col::Open), StreamColour::Green);
    EXPECT_EQ(finance.GetTextColour(Col::High), StreamColour::Green);
    EXPECT_EQ(finance.GetTextColour(Col::Low), StreamColour::Red);
    EXPECT_EQ(Int(finance, Col::Volume), 15'000'000);
    EXPECT_EQ(Int(finance, Col::Frequency), 99);
    EXPECT_EQ(Double(finance, Col::Value), 2e12);

    const DataRow composite = RowByKey(table, "COMPOSITE");
    EXPECT_EQ(composite.GetTextColour(Col::Code), StreamColour::White);
    EXPECT_EQ(Double(composite, Col::Change), 36);
    EXPECT_EQ(composite.GetTextColour(Col::Change), StreamColour::Green);
    EXPECT_EQ(composite.GetTextColour(Col::Open), StreamColour::Red);

    // Without a previous level the change stands alone, in yellow.
    Deliver(IndexRecord::DeflatedType,
            IndexRecord{"COMPOSITE", 0, 7190, 7250, 7180, 7236, 8e9, 9e12, 812346}.ToBytes());
    const DataRow opening = RowByKey(table, "COMPOSITE");
    EXPECT_EQ(Double(opening, Col::Change), 7236);
    EXPECT_EQ(Double(opening, Col::ChangePercent), 0);
    EXPECT_EQ(opening.GetTextColour(Col::Change), StreamColour::Yellow);
    EXPECT_EQ(opening.GetTextColour(Col::ChangePercent), StreamColour::Yellow);
}

TEST_F(FeedRecordTest, BrokerActivityAddsUpOverTheBoards)
{
    namespace Col = BrokerQuoteColumn;
    ListBroker("YP", 0x3366FF);
    {
        DataTable& brokers = m_Engine.GetReference().GetBrokerListTable();
        // The lock covers both the lookup and the write through the row pointer, and the block
        // releases it before any record is delivered. ListBroker must come first, since the row
        // FindRow returns is used unchecked.
        DataTable::ScopedLock lock(brokers);
        brokers.FindRow("YP")->SetString(BrokerListColumn::Name, "Mirae Asset Sekuritas Indonesia");
    }
    // Buy volume, value and frequency come first, then the same for sell. On the regular board
    // that gives a volume of 1000 + 1500 = 2500 and a net of 1000 - 1500 = -500, shown in red.
    Deliver(BrokerQuoteRecord::DeflatedType,
            BrokerQuoteRecord{"YP", "RG", 1000, 9e8, 30, 1500, 1.2e9, 45}.ToBytes());
    Deliver(BrokerQuoteRecord::Type, BrokerQuoteRecord{"YP", "NG", 800, 7e8, 2, 0, 0, 0}.ToBytes());
    // This record lacks the broker and the next one the board; neither may add a row, so YP's
    // stays the only one.
    Deliver(BrokerQuoteRecord::Type, BrokerQuoteRecord{"", "RG", 1, 1, 1, 1, 1, 1}.ToBytes());
    Deliver(BrokerQuoteRecord::Type, BrokerQuoteRecord{"CC", "", 1, 1, 1, 1, 1, 1}.ToBytes());
    DataTable& table = m_Engine.GetMarket().GetBrokerQuoteTable().Table;
    ASSERT_EQ(table.GetRowCount(), 1);

    // Kept as a lambda because the same values must hold again after the record for an unknown
    // board.
    const auto check = [&](const DataRow& row)
    {
        EXPECT_EQ(Text(row, Col::Name), "Mirae Asset Sekuritas Indonesia");
        EXPECT_EQ(row.GetTextColour(Col::Code), 0x3366FF);
        EXPECT_EQ(row.GetTextColour(Col::Name), 0x3366FF);
        // A column is the board's offset plus the figure's offset within that board's group.
        EXPECT_EQ(Int(row, Col::Regular + Col::TotalFrequency), 75);
        EXPECT_EQ(Double(row, Col::Regular + Col::TotalVolume), 2500);
        EXPECT_EQ(Double(row, Col::Regular + Col::NetVolume), -500);
        EXPECT_EQ(row.GetTextColour(Col::Regular + Col::NetVolume), StreamColour::Red);
        EXPECT_EQ(Double(row, Col::Negotiated + Col::NetValue), 7e8);
        EXPECT_EQ(row.GetTextColour(Col::Negotiated + Col::NetValue), StreamColour::Green);
        EXPECT_EQ(Double(row, Col::Cash + Col::TotalVolume), 0);
        // The totals add up the boards: 75 + 2 = 77 deals and 2500 + 800 = 3300 in volume. The net
        // volume is 1800 - 1500 = 300, so the total is green although the regular board is red.
        EXPECT_EQ(Int(row, Col::Total + Col::TotalFrequency), 77);
        EXPECT_EQ(Double(row, Col::Total + Col::TotalVolume), 3300);
        EXPECT_EQ(Double(row, Col::Total + Col::TotalValue), 2.8e9);
        EXPECT_EQ(Int(row, Col::Total + Col::BuyFrequency), 32);
        EXPECT_EQ(Double(row, Col::Total + Col::BuyVolume), 1800);
        EXPECT_EQ(Double(row, Col::Total + Col::SellValue), 1.2e9);
        EXPECT_EQ(Double(row, Col::Total + Col::NetVolume), 300);
        EXPECT_EQ(Double(row, Col::Total + Col::NetValue), 4e8);
        EXPECT_EQ(row.GetTextColour(Col::Total + Col::NetVolume), StreamColour::Green);
        EXPECT_EQ(row.GetTextColour(Col::Total + Col::NetValue), StreamColour::Green);
    };
    check(RowByKey(table, "YP"));

    // Another board changes none of the boards' columns; the totals are counted again.
    const int version = table.GetVersion();
    // Its figures are not zero, so a leak would show: the total volume would become 3310 and the
    // total frequency 87.
    Deliver(BrokerQuoteRecord::Type, BrokerQuoteRecord{"YP", "XX", 5, 5, 5, 5, 5, 5}.ToBytes());
    EXPECT_EQ(table.GetVersion(), version + 1);
    check(RowByKey(table, "YP"));

    // An unlisted broker has no name and the column's colour; a level net is yellow.
    Deliver(BrokerQuoteRecord::Type, BrokerQuoteRecord{"ZZ", "TN", 10, 100, 1, 10, 100, 1}.ToBytes());
    const DataRow unlisted = RowByKey(table, "ZZ");
    EXPECT_EQ(Text(unlisted, Col::Name), "");
    EXPECT_EQ(unlisted.GetTextColour(Col::Code), StreamColour::Default);
    // Bought and sold volume are both 10, which gives a total of 20 and a net of 0.
    EXPECT_EQ(Double(unlisted, Col::Total + Col::TotalVolume), 20);
    EXPECT_EQ(unlisted.GetTextColour(Col::Total + Col::NetVolume), StreamColour::Yellow);
    EXPECT_EQ(unlisted.GetTextColour(Col::Cash + Col::NetValue), StreamColour::Yellow);
}

TEST_F(FeedRecordTest, WorldIndicesRatesAndHeadlines)
{
    {
        namespace Col = WorldIndexColumn;
        // Previous is 38900 and last 39050, a change of 150 or about 0.386 percent. The half in
        // the volume is cut off.
        Deliver(WorldIndexRecord::DeflatedType,
                WorldIndexRecord{"NIKKEI", "ASIA", "14:30", 38900, 38950, 39100, 38800, 39050, 2.5e6 + 0.5}
                    .ToBytes());
        // This record has no region and the next no code, and both are dropped: only NIKKEI and
        // FTSE make up the two rows.
        Deliver(WorldIndexRecord::Type, WorldIndexRecord{"DJIA", "", "14:30", 1, 1, 1, 1, 1, 1}.ToBytes());
        Deliver(WorldIndexRecord::Type, WorldIndexRecord{"", "US", "14:30", 1, 1, 1, 1, 1, 1}.ToBytes());
        // A previous level of 0 doesn't drop the record; it only leaves the percentage at 0 and
        // the change in yellow.
        Deliver(WorldIndexRecord::Type,
                WorldIndexRecord{"FTSE", "EUROPE", "08:00", 0, 8100, 8120, 8090, 8110, 0}.ToBytes());
        DataTable& table = m_Engine.GetMarket().GetWorldIndexTable().Table;
        ASSERT_EQ(table.GetRowCount(), 2);
        const DataRow nikkei = RowByKey(table, "NIKKEI");
        EXPECT_EQ(Text(nikkei, Col::Region), "ASIA");
        EXPECT_EQ(Text(nikkei, Col::LastUpdate), "14:30");
        EXPECT_EQ(Double(nikkei, Col::Change), 150);
        EXPECT_EQ(Double(nikkei, Col::ChangePercent), 150.0 * 100 / 38900);
        EXPECT_EQ(nikkei.GetTextColour(Col::ChangePercent), StreamColour::Green);
        EXPECT_EQ(nikkei.GetTextColour(Col::Low), StreamColour::Red);
        EXPECT_EQ(nikkei.GetTextColour(Col::Previous), StreamColour::Yellow);
        EXPECT_EQ(Int(nikkei, Col::Volume), 2'500'000);
        const DataRow ftse = RowByKey(table, "FTSE");
        EXPECT_EQ(Double(ftse, Col::ChangePercent), 0);
        EXPECT_EQ(ftse.GetTextColour(Col::Change), StreamColour::Yellow);
    }
    {
        namespace Col = CurrencyColumn;
        Deliver(CurrencyRecord::DeflatedType, CurrencyRecord{"USD", "IDR", 16125.5f, 16120, 16131}.ToBytes());
        Deliver(CurrencyRecord::Type, CurrencyRecord{"", "IDR", 1, 1, 1}.ToBytes());
        DataTable& table = m_Engine.GetMarket().GetCurrencyTable().Table;
        ASSERT_EQ(table.GetRowCount(), 1);
        const DataRow usd = RowByKey(table, "USD");
        EXPECT_EQ(Text(usd, Col::Base), "IDR");
        // The record carries a single last rate, and it fills both the USD and the IDR column.
        EXPECT_EQ(Double(usd, Col::LastUsd), 16125.5);
        EXPECT_EQ(Double(usd, Col::LastIdr), 16125.5);
        EXPECT_EQ(Double(usd, Col::Bid), 16120);
        EXPECT_EQ(Double(usd, Col::Ask), 16131);
    }
    {
        namespace Col = NewsColumn;
        // Headlines are keyed by number: the later record numbered 7 replaces time, source and
        // title in this row instead of adding a second one.
        Deliver(NewsRecord::Type, NewsRecord{7, "09:15:00", "IDX", "Suspensi saham XXXX"}.ToBytes());
        Deliver(NewsRecord::Type, NewsRecord{0, "09:16:00", "IDX", "no number"}.ToBytes());
        Deliver(NewsRecord::Type, NewsRecord{-3, "09:16:00", "IDX", "no number"}.ToBytes());
        Deliver(NewsRecord::Type,
                NewsRecord{7, "09:20:00", "KONTAN", "Suspensi saham XXXX dibuka"}.ToBytes());
        DataTable& table = m_Engine.GetMarket().GetNewsTable().Table;
        ASSERT_EQ(table.GetRowCount(), 1);
        // The news key is an int, so the row is found with FindRowByInt rather than through
        // RowByKey, which the text-keyed tables use.
        const DataRow headline = Row(table, [](DataTable& t) { return t.FindRowByInt(7); });
        EXPECT_EQ(Text(headline, Col::RecordTime), "09:20:00");
        EXPECT_EQ(Text(headline, Col::Source), "KONTAN");
        EXPECT_EQ(Text(headline, Col::Title), "Suspensi saham XXXX dibuka");
    }
}
