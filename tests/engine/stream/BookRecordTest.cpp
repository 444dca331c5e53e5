/*
 * Feeds encoded book records into the engine and checks the rows, figures and colours that appear
 * in the topic tables. Each test first subscribes to a topic and keeps its table, since a record
 * whose stock, board, side or price matches no subscribed topic leaves no row. Helpers turn plain
 * values into record bytes and hand them to the engine's Process methods, so decoding, checking
 * and table update are tested in one go. Quotes and brokers have to be set before the record that
 * is coloured by them.
 */
#include <cmath>

#include "engine/stream/StreamColour.h"
#include "engine/stream/TopicColumns.h"
#include "stream/BookLevelRecord.h"
#include "stream/NegotiatedOrderRecord.h"
#include "stream/NegotiatedRemovalRecord.h"
#include "stream/OrderQueueRecord.h"
#include "tests/engine/stream/RecordTestFixture.h"

namespace
{
namespace Col = OrderBookColumn;

// The board is fixed to RG; a test that needs another or an empty one writes the record out in
// full.
BookLevelRecord Level(char side, float price, double volume, int frequency, const std::string& code = "BBCA")
{
    return {side, "RG", code, price, volume, frequency};
}

class BookRecordTest : public RecordTestFixture
{
protected:
    // The bytes are the same for the plain and the deflated type, so either type number may go
    // with them. Queue records further down differ in this: there the layout depends on the type.
    void OrderBook(const BookLevelRecord& level, std::uint8_t type = BookLevelRecord::OrderBookDeflatedType)
    {
        m_Engine.ProcessOrderBookRecord(type, level.ToBytes());
    }

    void TradeBook(const BookLevelRecord& level)
    {
        m_Engine.ProcessTradeBookRecord(BookLevelRecord::TradeBookDeflatedType, level.ToBytes());
    }

    // The record has no side of its own. Whether it is a bid or an offer follows from the type
    // passed along with it.
    void Negotiated(std::uint8_t type, std::int64_t number, const std::string& broker, float price,
                    double volume)
    {
        m_Engine.ProcessNegotiatedOrderRecord(
            type, NegotiatedOrderRecord{number, "NG", "BBCA", broker, price, volume}.ToBytes());
    }

    // A removal does name its side, as it only empties that half of the advertisement's row.
    void Remove(std::int64_t number, char side)
    {
        m_Engine.ProcessNegotiatedRemovalRecord(
            NegotiatedRemovalRecord::DeflatedType,
            NegotiatedRemovalRecord{number, "BBCA", "NG", side}.ToBytes());
    }
};
} // namespace

TEST_F(BookRecordTest, OrderBookLevelsFillOnlySubscribedStocks)
{
    const TopicTablePtr book = m_Engine.SubscribeOrderBook("OB.BBCA.RG");
    OrderBook(Level('B', 9000, 1500, 12));
    OrderBook(Level('O', 9025, 800, 4), BookLevelRecord::OrderBookType);
    OrderBook(Level('B', 9000, 100, 1, "BBRI"));  // nobody holds BBRI
    OrderBook({'B', "TN", "BBCA", 9000, 100, 1}); // nor BBCA's cash board

    // Four records went in, but only the two for BBCA on board RG have a subscriber, and their
    // different prices give two rows.
    ASSERT_EQ(book->Table.GetRowCount(), 2);
    const DataRow bid = RowAtPrice(book->Table, 9000);
    EXPECT_EQ(Double(bid, Col::BidVolume), 1500);
    EXPECT_EQ(Int(bid, Col::BidFrequency), 12);
    EXPECT_EQ(Double(bid, Col::OfferVolume), 0);
    const DataRow offer = RowAtPrice(book->Table, 9025);
    EXPECT_EQ(Double(offer, Col::OfferVolume), 800);
    EXPECT_EQ(Int(offer, Col::OfferFrequency), 4);
}

TEST_F(BookRecordTest, OrderBookDropsMalformedLevels)
{
    const TopicTablePtr book = m_Engine.SubscribeOrderBook("OB.BBCA.RG");
    // An equal version at the end shows that the bad records did not touch the table at all, not
    // merely that they added no row.
    const int version = book->Table.GetVersion();
    OrderBook(Level('X', 9000, 100, 1));
    // 'T' is the side of a trade-book level and is no more valid here than 'X'.
    OrderBook(Level('T', 9000, 100, 1));
    OrderBook(Level('B', 0, 100, 1));
    OrderBook(Level('B', -5, 100, 1));
    OrderBook({'B', "", "BBCA", 9000, 100, 1});
    // One byte short, the record must be refused as a whole and not used as far as it goes.
    std::vector<std::uint8_t> truncated = Level('B', 9000, 100, 1).ToBytes();
    truncated.pop_back();
    m_Engine.ProcessOrderBookRecord(BookLevelRecord::OrderBookDeflatedType, truncated);

    EXPECT_EQ(book->Table.GetRowCount(), 0);
    EXPECT_EQ(book->Table.GetVersion(), version);
}

TEST_F(BookRecordTest, AnEmptiedSideZeroesBothItsCellsAndLeavesTheOtherSide)
{
    struct Case
    {
        double volume;
        int frequency;
    };
    // One figure that is not positive is enough to empty the side. With volume 500 and frequency
    // 0, for example, the 500 is not shown either, and both bid cells become 0.
    for (const Case c : {Case{0, 5}, Case{500, 0}, Case{-1, 5}})
    {
        SCOPED_TRACE(testing::Message() << c.volume << " / " << c.frequency);
        const TopicTablePtr book = m_Engine.SubscribeOrderBook("OB.BBCA.RG");
        // The bid and the offer have the same price and so share one row, which is why the emptied
        // bid must not take the offer's 700 and 3 with it.
        OrderBook(Level('B', 9000, 1500, 12));
        OrderBook(Level('O', 9000, 700, 3));
        OrderBook(Level('B', 9000, c.volume, c.frequency));

        ASSERT_EQ(book->Table.GetRowCount(), 1);
        const DataRow level = RowAtPrice(book->Table, 9000);
        EXPECT_EQ(Double(level, Col::BidVolume), 0);
        EXPECT_EQ(Int(level, Col::BidFrequency), 0);
        EXPECT_EQ(Double(level, Col::OfferVolume), 700);
        EXPECT_EQ(Int(level, Col::OfferFrequency), 3);
        m_Engine.UnsubscribeOrderBook("OB.BBCA.RG");
    }
}

TEST_F(BookRecordTest, OrderBookPricesAreColouredAgainstTheQuote)
{
    const TopicTablePtr book = m_Engine.SubscribeOrderBook("OB.BBCA.RG");
    // No quote yet: yellow text, background left alone.
    OrderBook(Level('B', 8975, 100, 1));
    EXPECT_EQ(RowAtPrice(book->Table, 8975).GetTextColour(Col::Price), StreamColour::Yellow);
    EXPECT_EQ(RowAtPrice(book->Table, 8975).GetBackColour(Col::Price), -1);

    // The first price, 9000, decides the text: 8950 is red, 9000 yellow, 9100 green. The other two
    // bound the background: from 8950 to 9100, both ends included, it is 0x040404, while 8925 and
    // 9125 lie outside and get 0x000000.
    SetQuote("BBCA", "RG", 9000, 9100, 8950);
    struct Case
    {
        float price;
        int text;
        int back;
    };
    for (const Case c :
         {Case{8950, StreamColour::Red, 0x040404}, Case{8925, StreamColour::Red, 0x000000},
          Case{9000, StreamColour::Yellow, 0x040404}, Case{9100, StreamColour::Green, 0x040404},
          Case{9125, StreamColour::Green, 0x000000}})
    {
        SCOPED_TRACE(c.price);
        OrderBook(Level('O', c.price, 100, 1));
        const DataRow level = RowAtPrice(book->Table, c.price);
        EXPECT_EQ(level.GetTextColour(Col::Price), c.text);
        EXPECT_EQ(level.GetBackColour(Col::Price), c.back);
    }

    // Without the quote a new level starts plain, whatever the last new one got.
    m_Engine.GetMarket().GetStockQuoteTable().Table.Clear();
    OrderBook(Level('O', 9150, 100, 1));
    EXPECT_EQ(RowAtPrice(book->Table, 9150).GetBackColour(Col::Price), -1);
    // The row for 9125 has existed since the loop above. The update changes its volume but does
    // not colour it again, so its background stays although the quote is gone.
    OrderBook(Level('O', 9125, 200, 1));
    EXPECT_EQ(RowAtPrice(book->Table, 9125).GetBackColour(Col::Price), 0x000000);
}

TEST_F(BookRecordTest, TradeBookLevelKeepsItsFirstColourAndTakesTheLatestFigures)
{
    const TopicTablePtr book = m_Engine.SubscribeTradeBook("TB.BBCA.RG");
    SetQuote("BBCA", "RG", 9000, 9100, 8950);
    // 9050 lies above the previous price of 9000, so the new row is green.
    TradeBook(Level('T', 9050, 300, 2));
    SetQuote("BBCA", "RG", 9100, 9100, 8950); // the next day's previous price
    // Against 9100 the price 9050 would now be red. The row stays green because the colour is
    // chosen when the row is made, while volume and frequency take the newer 1200 and 9, not a
    // sum.
    TradeBook(Level('T', 9050, 1200, 9));
    TradeBook(Level('B', 9050, 5, 5)); // not a trade-book level
    TradeBook(Level('T', 9025, 5, 5, "BBRI"));

    ASSERT_EQ(book->Table.GetRowCount(), 1);
    const DataRow level = RowAtPrice(book->Table, 9050);
    EXPECT_EQ(level.GetTextColour(TradeBookColumn::Price), StreamColour::Green);
    EXPECT_EQ(Double(level, TradeBookColumn::Volume), 1200);
    EXPECT_EQ(Int(level, TradeBookColumn::Frequency), 9);

    // A price not seen before makes a new row, which is coloured at once against the quote: 8975
    // is below 9100, so red.
    TradeBook(Level('T', 8975, 1, 1));
    EXPECT_EQ(RowAtPrice(book->Table, 8975).GetTextColour(TradeBookColumn::Price), StreamColour::Red);
}

TEST_F(BookRecordTest, NegotiatedBidsAndOffersFillOneSideEach)
{
    namespace Neg = NegotiatedBookColumn;
    ListBroker("CC", 0x123456);
    // A listed broker with colour 0 is shown in white, as the seller of 502 shows below; any other
    // listed colour is used as it is.
    ListBroker("YP", 0);
    const TopicTablePtr book = m_Engine.SubscribeNegotiatedOrderBook("OBNG.BBCA");
    // Negotiated prices are coloured by the quote of board NG, not RG. Against 9000, the bid at
    // 9100 is green and the offer at 8900 red.
    SetQuote("BBCA", "NG", 9000, 0, 0);

    Negotiated(NegotiatedOrderRecord::BidDeflatedType, 501, "CC", 9100, 50000);
    Negotiated(NegotiatedOrderRecord::OfferType, 502, "YP", 8900, 20000);
    Negotiated(NegotiatedOrderRecord::OfferDeflatedType, 503, "ZZ", 9000, 100);

    // Rows are kept by advertisement number, so three numbers make three rows.
    ASSERT_EQ(book->Table.GetRowCount(), 3);
    const DataRow bid = RowByNumber(book->Table, 501);
    EXPECT_EQ(bid.GetCell(Neg::Price).ToFloat(), 9100);
    EXPECT_EQ(bid.GetTextColour(Neg::Price), StreamColour::Green);
    EXPECT_EQ(Double(bid, Neg::BidVolume), 50000);
    EXPECT_EQ(Text(bid, Neg::Buyer), "CC");
    EXPECT_EQ(bid.GetTextColour(Neg::Buyer), 0x123456);
    EXPECT_EQ(Double(bid, Neg::OfferVolume), 0);
    EXPECT_EQ(Text(bid, Neg::Seller), "");

    const DataRow offer = RowByNumber(book->Table, 502);
    EXPECT_EQ(offer.GetTextColour(Neg::Price), StreamColour::Red);
    EXPECT_EQ(Text(offer, Neg::Buyer), "");
    EXPECT_EQ(Double(offer, Neg::BidVolume), 0);
    EXPECT_EQ(Text(offer, Neg::Seller), "YP");
    EXPECT_EQ(offer.GetTextColour(Neg::Seller), StreamColour::White);
    EXPECT_EQ(Double(offer, Neg::OfferVolume), 20000);

    // A broker the list does not know keeps the column's colour.
    EXPECT_EQ(RowByNumber(book->Table, 503).GetTextColour(Neg::Seller), -1);
}

TEST_F(BookRecordTest, NegotiatedRecordsOutsideTheNegotiatedBoardAreDropped)
{
    const TopicTablePtr book = m_Engine.SubscribeNegotiatedOrderBook("OBNG.BBCA");
    // The first record fails on its board RG, the second on its empty stock code. The unlisted
    // broker is not the reason, as the broker ZZ was accepted above.
    m_Engine.ProcessNegotiatedOrderRecord(NegotiatedOrderRecord::BidType,
                                          NegotiatedOrderRecord{1, "RG", "BBCA", "CC", 9000, 100}.ToBytes());
    m_Engine.ProcessNegotiatedOrderRecord(NegotiatedOrderRecord::BidType,
                                          NegotiatedOrderRecord{2, "NG", "", "CC", 9000, 100}.ToBytes());
    EXPECT_EQ(book->Table.GetRowCount(), 0);
}

TEST_F(BookRecordTest, NegotiatedRemovalZeroesOneSideAndKeepsTheAdvertisement)
{
    namespace Neg = NegotiatedBookColumn;
    const TopicTablePtr book = m_Engine.SubscribeNegotiatedOrderBook("OBNG.BBCA");
    Negotiated(NegotiatedOrderRecord::OfferType, 700, "CC", 9000, 3000);
    Negotiated(NegotiatedOrderRecord::BidType, 701, "CC", 9000, 4000);

    // The volume of the named side goes to 0, but the row and its seller remain.
    Remove(700, 'O');
    Remove(701, 'O'); // a bid has no offer volume to remove
    Remove(701, 'X');
    Remove(999, 'B'); // unknown advertisement

    // Still two rows: the unknown number 999 did not create one. Advertisement 701 keeps its 4000,
    // since neither side 'O' nor 'X' reaches the bid volume.
    ASSERT_EQ(book->Table.GetRowCount(), 2);
    EXPECT_EQ(Double(RowByNumber(book->Table, 700), Neg::OfferVolume), 0);
    EXPECT_EQ(Text(RowByNumber(book->Table, 700), Neg::Seller), "CC");
    EXPECT_EQ(Double(RowByNumber(book->Table, 701), Neg::BidVolume), 4000);

    Remove(701, 'B');
    EXPECT_EQ(Double(RowByNumber(book->Table, 701), Neg::BidVolume), 0);
}

TEST(OrderQueueKeyTest, PriceIsTheShortestTextOfTheFloat)
{
    // The key has to equal the subscribed topic character by character, so 1500.0 must become
    // "1500", with no point or zeros. A side other than 'B' or 'O' leaves its place empty, which
    // gives the two dots in a row.
    EXPECT_EQ(OrderQueueRecord::TopicKey("BBCA", "RG", 'B', 1500.0f), "BBCA.RG.B.1500");
    EXPECT_EQ(OrderQueueRecord::TopicKey("BBCA", "RG", 'O', 1502.5f), "BBCA.RG.O.1502.5");
    EXPECT_EQ(OrderQueueRecord::TopicKey("BBCA", "RG", 'X', 50.0f), "BBCA.RG..50");
}

TEST_F(BookRecordTest, QueuedOrdersShowLotsOfOneHundredShares)
{
    namespace Q = OrderTrackingColumn;
    const TopicTablePtr queue = m_Engine.SubscribeOrderTracking("BBCA.RG.B.1500");
    // Volume is 1250 and 199 is traded. The remaining volume is 0 here, yet the balance comes out
    // as 10 lots, because for this type it is worked out as 1250 - 199 = 1051 shares.
    OrderQueueRecord order{"BBCA", "RG", "09:01:02", 1500.0f, 'B', 42, 1250, 199, 0, 'O'};
    m_Engine.ProcessOrderQueueRecord(OrderQueueRecord::Type, order.ToBytes(OrderQueueRecord::Type));

    ASSERT_EQ(queue->Table.GetRowCount(), 1);
    DataRow row = RowByNumber(queue->Table, 42);
    EXPECT_EQ(Text(row, Q::OrderTime), "09:01:02");
    EXPECT_EQ(Text(row, Q::Status), "O");
    // Each figure is cut down to whole lots on its own: 1250 gives 12, 199 gives 1 and 1051 gives
    // 10. The lots done and the balance therefore need not add up to the volume.
    EXPECT_EQ(Int(row, Q::Volume), 12);
    EXPECT_EQ(Int(row, Q::VolumeDone), 1);
    EXPECT_EQ(Int(row, Q::VolumeBalance), 10); // 1,051 shares

    // The deflated form carries the remaining volume and puts the status after it.
    order.TradedVolume = 1000;
    // This time the balance comes from the record: 250 shares are 2 lots. The order number is
    // still 42, so the existing row is updated.
    order.RemainingVolume = 250;
    order.Status = 'M';
    m_Engine.ProcessOrderQueueRecord(OrderQueueRecord::DeflatedType,
                                     order.ToBytes(OrderQueueRecord::DeflatedType));
    ASSERT_EQ(queue->Table.GetRowCount(), 1);
    row = RowByNumber(queue->Table, 42);
    EXPECT_EQ(Text(row, Q::Status), "M");
    EXPECT_EQ(Int(row, Q::VolumeDone), 10);
    EXPECT_EQ(Int(row, Q::VolumeBalance), 2);

    // Another price, side or board is another queue.
    order.OrderNumber = 43;
    // Number 43 is new, so a record that reached this queue by mistake would show as a second row.
    // The first goes to price 1505, the next to side 'O' at 1500, and neither is the subscribed
    // topic.
    order.Price = 1505;
    m_Engine.ProcessOrderQueueRecord(OrderQueueRecord::Type, order.ToBytes(OrderQueueRecord::Type));
    order.Price = 1500;
    order.Side = 'O';
    m_Engine.ProcessOrderQueueRecord(OrderQueueRecord::Type, order.ToBytes(OrderQueueRecord::Type));
    EXPECT_EQ(queue->Table.GetRowCount(), 1);
}

TEST_F(BookRecordTest, QueuedOrderVolumesBeyondAnIntSaturate)
{
    namespace Q = OrderTrackingColumn;
    const TopicTablePtr queue = m_Engine.SubscribeOrderTracking("BBCA.RG.O.1500");
    // Two volumes that fit no int, and a zero byte as status. The limit is applied to the shares
    // before the division, so 1e300 becomes 2147483647 / 100 = 21474836 lots. NaN counts as 0, and
    // the zero status gives an empty text.
    const OrderQueueRecord order{"BBCA", "RG", "", 1500.0f, 'O', 7, 1e300, std::nan(""), 0, 0};
    m_Engine.ProcessOrderQueueRecord(OrderQueueRecord::Type, order.ToBytes(OrderQueueRecord::Type));
    const DataRow row = RowByNumber(queue->Table, 7);
    EXPECT_EQ(Int(row, Q::Volume), 2147483647 / 100);
    EXPECT_EQ(Int(row, Q::VolumeDone), 0);
    EXPECT_EQ(Text(row, Q::Status), "");
}
