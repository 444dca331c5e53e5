/*
 * Feeds encoded exchange notices, order details, ETF NAV rungs and ETF orders to the engine and
 * checks what it keeps. A test fills a record, serialises it with ToBytes and passes the bytes
 * with a type to the matching Process call, so decoding and storing are exercised together.
 * Notices and order details are read back through the engine's getters, while ETF rows appear in a
 * topic table that has to be subscribed before the record arrives. The subscription test attaches
 * a capturing socket first and checks the frames sent through it; the others run without one.
 */
#include "engine/stream/ExchangeNotices.h"
#include "engine/stream/StreamConnection.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "stream/EtfNavRecord.h"
#include "stream/EtfOrderRecord.h"
#include "stream/ExchangeNoticeRecord.h"
#include "stream/OrderDetailRecord.h"
#include "tests/engine/stream/CapturingSocket.h"
#include "tests/engine/stream/RecordTestFixture.h"

namespace
{
class NoticeRecordTest : public RecordTestFixture
{
protected:
    // The engine takes the socket over, so a test reaches the sent frames only through m_Capture,
    // which fixture and socket share.
    void Connect() { m_Engine.GetStream().Attach(std::make_unique<CapturingSocket>(m_Capture), true); }

    void Notice(std::int64_t number, char kind, const std::string& text)
    {
        m_Engine.ProcessExchangeNoticeRecord(ExchangeNoticeRecord::Type,
                                             ExchangeNoticeRecord{number, kind, text}.ToBytes());
    }

    void Detail(std::uint64_t number, const std::string& text)
    {
        OrderDetailRecord r;
        r.SetOrderNumber(number);
        r.Text = text;
        m_Engine.ProcessOrderDetailRecord(OrderDetailRecord::DeflatedType, r.ToBytes());
    }

    // Copies the requests out in the registry's own iteration order and drops the keys, so that a
    // test can index them. Checks on Registry()[0] depend on that order.
    std::vector<StreamRequest> Registry()
    {
        std::vector<StreamRequest> requests;
        for (const auto& entry : m_Engine.GetSubscriptions().Registry())
            requests.push_back(entry.second);
        return requests;
    }

    std::shared_ptr<Capture> m_Capture = std::make_shared<Capture>();
};

// Builds a minimal order for C001, the customer the order tests subscribe to. Fields not set here
// keep the record's defaults, and an empty id gives the record that the handler has to drop.
EtfOrderRecord EtfOrder(const std::string& id, std::uint8_t orderType)
{
    EtfOrderRecord r;
    r.CustomerId = "C001";
    r.OrderId = id;
    r.OrderType = orderType;
    return r;
}
} // namespace

TEST_F(NoticeRecordTest, ANoticeIsKeptWholeUntilANumberedOneReplacesIt)
{
    // Before the first notice arrives the buffer reads as all zeros.
    const auto empty = m_Engine.GetExchangeNotice();
    EXPECT_TRUE(std::all_of(empty.begin(), empty.end(), [](std::uint8_t b) { return b == 0; }));

    ExchangeNoticeRecord first{12, 'e', "Suspensi BBCA"};
    std::vector<std::uint8_t> bytes = first.ToBytes();
    // The whole record is compared below, so this changed byte shows that the received bytes are
    // stored as they came, not encoded again from the parsed fields.
    bytes[8] = 0x5A; // not read, but kept
    m_Engine.ProcessExchangeNoticeRecord(ExchangeNoticeRecord::Type, bytes);
    // Only a number above zero replaces the kept notice. If 0 or -3 did, the byte comparison below
    // would fail.
    Notice(0, 'f', "no number");
    Notice(-3, 'f', "negative number");

    const auto kept = m_Engine.GetExchangeNotice();
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), bytes.begin(), bytes.end()));

    Notice(13, 'f', "Aktivasi BBCA");
    EXPECT_EQ(ExchangeNoticeRecord::FromBytes(m_Engine.GetExchangeNotice())->Text, "Aktivasi BBCA");
}

TEST_F(NoticeRecordTest, OrderDetailsAreFoundByTheirExchangeNumberAndTheLastAnswerWins)
{
    // The high half is 1 and the low half is 2. HasOrderDetail below takes the low half first, as
    // (2, 1).
    const std::uint64_t number = (std::uint64_t{1} << 32) | 2;
    std::string text;
    EXPECT_FALSE(m_Engine.GetOrderDetail(number, text));

    Detail(number, "BBCA.RG.B.9000");
    Detail(number, "BBCA.RG.B.9025");
    // Read as 32-bit ints, the halves are -1 and -2147483648; the lookup must still find the entry
    // under the unsigned number.
    Detail(0xFFFFFFFF80000000ull, "BBRI.RG.O.4500"); // both halves negative as ints

    ASSERT_TRUE(m_Engine.GetOrderDetail(number, text));
    EXPECT_EQ(text, "BBCA.RG.B.9025");
    EXPECT_TRUE(m_Engine.GetNotices().HasOrderDetail(2, 1));
    ASSERT_TRUE(m_Engine.GetOrderDetail(0xFFFFFFFF80000000ull, text));
    EXPECT_EQ(text, "BBRI.RG.O.4500");
    // The low half alone matches nothing, because the high half is part of the key.
    EXPECT_FALSE(m_Engine.GetOrderDetail(2, text));
}

TEST_F(NoticeRecordTest, EtfNavRungsAreReplacedByUnit)
{
    namespace Col = EtfNavColumn;
    const TopicTablePtr ladder = m_Engine.SubscribeEtfNav("XIJI");
    // The values run in this order: code, unit size, cash component, unit, volume, then current,
    // buy and sell value, current, buy and sell NAV, and the buy and sell spread.
    EtfNavRecord nav{"XIJI",   100000, 2500000, 1,     100000, 51000000, 51200000,
                     50800000, 510.5,  512.0,   508.0, 0.3,    0.4};
    m_Engine.ProcessEtfNavRecord(EtfNavRecord::Type, nav.ToBytes());
    // The unit is still 1, so this record overwrites the first rung: the row ends with 511.25 and
    // 51300000 and keeps the other values, which are sent unchanged.
    nav.CurrentNav = 511.25;
    nav.BuyValue = 51300000;
    m_Engine.ProcessEtfNavRecord(EtfNavRecord::Type, nav.ToBytes());
    // A new unit opens a second rung. The three XIJI records therefore leave two rows, for units 1
    // and 5.
    nav.Unit = 5;
    m_Engine.ProcessEtfNavRecord(EtfNavRecord::Type, nav.ToBytes());
    nav.EtfCode = "XIJJ"; // nobody holds it
    m_Engine.ProcessEtfNavRecord(EtfNavRecord::Type, nav.ToBytes());

    ASSERT_EQ(ladder->Table.GetRowCount(), 2);
    const DataRow row = Row(ladder->Table, [](DataTable& t) { return t.FindRowByInt(1); });
    EXPECT_EQ(Int(row, Col::UnitSize), 100000);
    EXPECT_EQ(row.GetCell(Col::CashComponent).ToInt64(), 2500000);
    EXPECT_EQ(row.GetCell(Col::Volume).ToInt64(), 100000);
    EXPECT_EQ(row.GetCell(Col::CurrentValue).ToInt64(), 51000000);
    EXPECT_EQ(row.GetCell(Col::BuyValue).ToInt64(), 51300000);
    EXPECT_EQ(row.GetCell(Col::SellValue).ToInt64(), 50800000);
    EXPECT_EQ(Double(row, Col::CurrentNav), 511.25);
    EXPECT_EQ(Double(row, Col::BuyNav), 512.0);
    EXPECT_EQ(Double(row, Col::SellNav), 508.0);
    EXPECT_EQ(Double(row, Col::BuySpread), 0.3);
    EXPECT_EQ(Double(row, Col::SellSpread), 0.4);
}

TEST_F(NoticeRecordTest, EtfOrderStatesFillEveryColumn)
{
    namespace Col = EtfOrderColumn;
    const TopicTablePtr orders = m_Engine.SubscribeEtfOrders("C001");
    EtfOrderRecord r = EtfOrder("E1", 2);
    r.Status = 1;
    r.Option = 3;
    r.Side = 1;
    r.SourceId = 5;
    r.WithdrawSourceId = 6;
    r.OrderDate = 20240105;
    r.OrderTime = 93015;
    r.LastExecDate = 20240105;
    r.LastExecTime = 101500;
    r.Nav = 510.5;
    r.LastNav = 512;
    r.OrderedUnits = 4;
    r.RemainingUnits = 3;
    r.TradedUnits = 1;
    r.OrderedVolume = 400000;
    r.RemainingVolume = 300000;
    r.TradedVolume = 100000;
    r.DoneVolume = 100000;
    r.TradedValue = 51000000;
    // One more than TradedValue, so that swapping the two value columns would be noticed.
    r.DoneValue = 51000001;
    r.Reference = "P0";
    r.BufferAccount = "BUF01";
    r.TradingAccount = "TRD01";
    r.EtfCode = "XIJI";
    r.InputUser = "dealer1";
    r.WithdrawnBy = "dealer2";
    r.Ip = "10.0.0.1";
    r.WithdrawIp = "10.0.0.2";
    m_Engine.ProcessEtfOrderRecord(EtfOrderRecord::Type, r.ToBytes());
    // The customer is the subscribed one, so the missing order id is what keeps this record out of
    // the table.
    m_Engine.ProcessEtfOrderRecord(EtfOrderRecord::Type, EtfOrder("", 0).ToBytes()); // no order id

    ASSERT_EQ(orders->Table.GetRowCount(), 1);
    const DataRow row = RowByKey(orders->Table, "E1");
    EXPECT_EQ(Text(row, Col::OrderStatus), "O");
    EXPECT_EQ(Text(row, Col::OrderType), "PRIMARY");
    EXPECT_EQ(row.GetCell(Col::OrderOption).ToShort(), 3);
    EXPECT_EQ(Text(row, Col::Side), "S");
    EXPECT_EQ(row.GetCell(Col::SourceId).ToShort(), 5);
    EXPECT_EQ(row.GetCell(Col::WithdrawSourceId).ToShort(), 6);
    EXPECT_EQ(Int(row, Col::OrderDate), 20240105);
    EXPECT_EQ(Int(row, Col::OrderTime), 93015);
    EXPECT_EQ(Int(row, Col::LastExecDate), 20240105);
    EXPECT_EQ(Int(row, Col::LastExecTime), 101500);
    EXPECT_EQ(Double(row, Col::Nav), 510.5);
    EXPECT_EQ(Double(row, Col::LastNav), 512);
    // The loop walks nine neighbouring columns from OrderedUnits: ordered, remaining and traded
    // units, then ordered, remaining, traded and done volume, then traded and done value.
    // Reordering those column constants breaks this check.
    const double amounts[] = {4, 3, 1, 400000, 300000, 100000, 100000, 51000000, 51000001};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Double(row, Col::OrderedUnits + i), amounts[i]) << i;
    EXPECT_EQ(Text(row, Col::Reference), "P0");
    EXPECT_EQ(Text(row, Col::CustomerId), "C001");
    EXPECT_EQ(Text(row, Col::BufferAccount), "BUF01");
    EXPECT_EQ(Text(row, Col::TradingAccount), "TRD01");
    EXPECT_EQ(Text(row, Col::EtfCode), "XIJI");
    EXPECT_EQ(Text(row, Col::InputUser), "dealer1");
    EXPECT_EQ(Text(row, Col::WithdrawnBy), "dealer2");
    EXPECT_EQ(Text(row, Col::Ip), "10.0.0.1");
    EXPECT_EQ(Text(row, Col::WithdrawIp), "10.0.0.2");
    // One of four units is 25 percent, and so is 100000 of 400000 in volume. Which pair counts for
    // which order type is settled by the cases of the next test.
    EXPECT_EQ(Double(row, Col::Progress), 25);
}

// Checks the code-to-text mappings and the base of the progress figure. Batch and primary orders
// divide traded by ordered units, underlying orders divide the volumes, and an unknown type shows
// 0.
TEST_F(NoticeRecordTest, EtfOrderCodesAndProgress)
{
    namespace Col = EtfOrderColumn;
    const TopicTablePtr orders = m_Engine.SubscribeEtfOrders("C001");
    struct Case
    {
        std::uint8_t orderType, status, side;
        std::int64_t orderedUnits, tradedUnits, orderedVolume, tradedVolume;
        const char* typeText;
        const char* statusText;
        const char* sideText;
        double progress;
    };
    // In the first case the units are 4 of 4 but the volume is 50 of 200, so 25 proves that the
    // volume is used. A zero base gives 0 instead of a division by zero, as in the second and
    // third cases. Statuses 0 and 3 show a dash, and side 2 shows an empty text.
    const Case cases[] = {
        {1, 2, 0, 4, 4, 200, 50, "UNDERLYING", "M", "B", 25},
        {1, 5, 1, 4, 4, 0, 50, "UNDERLYING", "C", "S", 0},
        {0, 3, 2, 0, 1, 200, 50, "BATCH", "-", "", 0},
        {0, 1, 0, 8, 2, 200, 50, "BATCH", "O", "B", 25},
        {2, 0, 0, 5, 5, 0, 0, "PRIMARY", "-", "B", 100},
        {7, 1, 0, 5, 5, 200, 200, "UNKNOWN", "O", "B", 0},
    };
    // Each case gets an order id of its own, so its row is new and takes no value from the case
    // before.
    int id = 0;
    for (const Case& c : cases)
    {
        // Appended: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal in front of a temporary.
        const std::string orderId = std::string("O").append(std::to_string(++id));
        SCOPED_TRACE(orderId);
        EtfOrderRecord r = EtfOrder(orderId, c.orderType);
        r.Status = c.status;
        r.Side = c.side;
        r.OrderedUnits = c.orderedUnits;
        r.TradedUnits = c.tradedUnits;
        r.OrderedVolume = c.orderedVolume;
        r.TradedVolume = c.tradedVolume;
        m_Engine.ProcessEtfOrderRecord(EtfOrderRecord::Type, r.ToBytes());
        const DataRow row = RowByKey(orders->Table, orderId);
        EXPECT_EQ(Text(row, Col::OrderType), c.typeText);
        EXPECT_EQ(Text(row, Col::OrderStatus), c.statusText);
        EXPECT_EQ(Text(row, Col::Side), c.sideText);
        EXPECT_EQ(Double(row, Col::Progress), c.progress);
    }
}

TEST_F(NoticeRecordTest, EtfSubscriptionsAreCountedSentPlainAndResent)
{
    Connect();
    const TopicTablePtr nav = m_Engine.SubscribeEtfNav("XIJI");
    // A repeated subscription returns the same table and raises its count, but sends no further
    // frame.
    EXPECT_EQ(m_Engine.SubscribeEtfNav("XIJI"), nav);
    EXPECT_EQ(nav->RefCount, 2);
    EXPECT_NE(m_Engine.SubscribeEtfNav("xiji"), nav); // codes are compared exactly
    EXPECT_EQ(nav->Table.GetSchema().GetColumn(EtfNavColumn::SellSpread)->key, "SELLSPREAD");

    // Twenty characters, longer than the code field of the short record, to show the cut in the
    // sent frame.
    const TopicTablePtr orders = m_Engine.SubscribeEtfOrders("C0012345678901234567");
    m_Engine.SubscribeEtfOrders("C0012345678901234567");
    EXPECT_EQ(orders->Table.GetSchema().GetColumn(EtfOrderColumn::Progress)->key, "PROGRESS");

    std::vector<SentFrame> sent = m_Capture->Take();
    // Five subscribe calls produce three frames: one each for XIJI, xiji and the customer.
    ASSERT_EQ(sent.size(), 3u);
    for (const SentFrame& f : sent)
    {
        EXPECT_TRUE(f.CrcOk);
        EXPECT_TRUE(f.Short);
        EXPECT_EQ(f.RecordSize, ShortRecord::Size);
        // Action 1 subscribes; the release further down carries 0.
        EXPECT_EQ(f.ShortRec.Action, 1);
    }
    EXPECT_EQ(sent[0].Type, 29);
    EXPECT_EQ(sent[0].ShortRec.Code, "XIJI");
    EXPECT_EQ(sent[2].Type, 30);
    EXPECT_EQ(sent[2].ShortRec.Code, "C001234567890123"); // cut to 16 bytes

    // Unsubscribing a customer nobody holds sends nothing; the last one out does.
    m_Engine.UnsubscribeEtfOrders("C999");
    // The customer is held twice. This call only lowers the count, so nothing is sent and the
    // registry keeps its three entries.
    m_Engine.UnsubscribeEtfOrders("C0012345678901234567");
    EXPECT_TRUE(m_Capture->Take().empty());
    ASSERT_EQ(Registry().size(), 3u);
    m_Engine.UnsubscribeEtfOrders("C0012345678901234567");
    sent = m_Capture->Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Type, 30);
    EXPECT_EQ(sent[0].ShortRec.Action, 0);
    EXPECT_TRUE(m_Engine.GetSubscriptions().Topics(StreamTopicId::EtfOrders).empty());
    // The topic has left the subscriptions, yet the test's own pointer still reads the table.
    EXPECT_TRUE(orders->Table.GetRowCount() == 0);
    // One release too many must stay silent as well.
    m_Engine.UnsubscribeEtfOrders("C0012345678901234567");
    EXPECT_TRUE(m_Capture->Take().empty());

    // The ladders stay registered and go out again after a reconnect.
    ASSERT_EQ(Registry().size(), 2u);
    EXPECT_EQ(Registry()[0].Type, 29);
    EXPECT_EQ(Registry()[0].Code, "XIJI");
    m_Engine.SubscribeEtfOrders("C002");
    // Take removes what it returns. Here it discards the frame of the C002 subscription, so that
    // the next call holds only the resent ones.
    m_Capture->Take();
    m_Engine.ResubscribeAll();
    sent = m_Capture->Take();
    // One frame goes out per registered topic, whatever its count: XIJI is held twice but sent
    // once, and the released customer is not sent again.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Type, 29);
    EXPECT_EQ(sent[1].ShortRec.Code, "xiji");
    EXPECT_EQ(sent[2].Type, 30);
    EXPECT_EQ(sent[2].ShortRec.Code, "C002");
    EXPECT_EQ(sent[2].ShortRec.Action, 1);
}
