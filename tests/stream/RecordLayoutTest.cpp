// The incoming records' byte layouts, read back at the offsets the server
// writes them, so that a writer and a reader sharing one wrong offset cannot
// agree with each other unnoticed.
#include <algorithm>
#include <limits>
#include <string_view>
#include <typeinfo>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "stream/BookLevelRecord.h"
#include "stream/BrokerQuoteRecord.h"
#include "stream/CurrencyRecord.h"
#include "stream/EtfNavRecord.h"
#include "stream/EtfOrderRecord.h"
#include "stream/ExchangeNoticeRecord.h"
#include "stream/IndexRecord.h"
#include "stream/IndicativePriceRecord.h"
#include "stream/LoginRecord.h"
#include "stream/NegotiatedOrderRecord.h"
#include "stream/NegotiatedRemovalRecord.h"
#include "stream/NewsRecord.h"
#include "stream/OrderDetailRecord.h"
#include "stream/OrderQueueRecord.h"
#include "stream/QuoteRecord.h"
#include "stream/RemarkRecord.h"
#include "stream/ShortRecord.h"
#include "stream/StockListRecord.h"
#include "stream/SubscriptionRecord.h"
#include "stream/SummaryRecord.h"
#include "stream/TradeRecord.h"
#include "stream/WireFormat.h"
#include "stream/WorldIndexRecord.h"

namespace
{
using namespace WireFormat;
using Bytes = std::vector<std::uint8_t>;

/// Every record reads back from its own bytes, and one byte short is no record.
template <typename Record>
Record RoundTrip(const Bytes& bytes)
{
    // A reader must check the length before it touches the last field; this catches one that
    // accepts a truncated record. The bytes passed in must not be empty.
    EXPECT_FALSE(Record::FromBytes(std::span(bytes).first(bytes.size() - 1)));
    const auto back = Record::FromBytes(bytes);
    EXPECT_TRUE(back);
    // A failed read has already been reported by the expectation above, so the caller goes on with
    // a default record instead of dereferencing an empty optional.
    return back.value_or(Record{});
}

/// Visits a field list as the writer and the reader do, keeping where each
/// field begins and ends.
struct Extents
{
    // Each pair is a half-open range: the first byte of the field and the byte just past it.
    std::vector<std::pair<std::size_t, std::size_t>> Fields;

    void Add(std::size_t offset, std::size_t width) { Fields.emplace_back(offset, offset + width); }
    // Record::Fields calls these by name for each field, so the names and parameters have to match
    // those its other visitors offer. The values are ignored; only the offset and the width on the
    // wire count.
    void Byte(std::size_t offset, const std::uint8_t&) { Add(offset, 1); }
    void Char(std::size_t offset, const char&) { Add(offset, 1); }
    void I32(std::size_t offset, const std::int32_t&) { Add(offset, 4); }
    void I64(std::size_t offset, const std::int64_t&) { Add(offset, 8); }
    void Float(std::size_t offset, const float&) { Add(offset, 4); }
    void Double(std::size_t offset, const double&) { Add(offset, 8); }
    // Text is the one kind of field whose width comes from the list itself and not from its type.
    void Text(std::size_t offset, std::size_t width, const std::string&) { Add(offset, width); }
};

/// A field list stays inside its record and no two fields share a byte: a
/// mistyped offset in a new list would otherwise write past the buffer or
/// have one field clobber another, and still read back its own value.
template <typename Record, typename... Form>
void ExpectFieldsFit(std::size_t size, Form... form)
{
    // The type name in the trace tells which instantiation failed, since all of them report the
    // same source lines.
    SCOPED_TRACE(typeid(Record).name());
    const Record record{};
    Extents extents;
    // The form arguments are passed on to lists that depend on a variant, such as the flag of
    // OrderQueueRecord; for the other records the pack is empty.
    Record::Fields(record, form..., extents);
    // This has to stop the function, because back() below is undefined on an empty vector.
    ASSERT_FALSE(extents.Fields.empty());
    // A list may name its fields in any order. Once they are sorted by their start, comparing
    // neighbours is enough: 0 to 16 followed by 16 to 20 passes, while 0 to 16 followed by 12 to
    // 20 fails. Gaps are allowed.
    std::sort(extents.Fields.begin(), extents.Fields.end());
    for (std::size_t i = 1; i < extents.Fields.size(); ++i)
        EXPECT_LE(extents.Fields[i - 1].second, extents.Fields[i].first) << "at " << extents.Fields[i].first;
    // When no neighbours overlap, the last range also ends furthest, so this single check bounds
    // the whole list.
    EXPECT_LE(extents.Fields.back().second, size);
}
} // namespace

// Each record is listed by hand, so a new record type is checked only once it is added here.
// StockListRecord, whose layout depends on a type number, has a test of its own further down.
TEST(RecordLayoutTest, FieldListsFitTheirRecords)
{
    ExpectFieldsFit<BookLevelRecord>(BookLevelRecord::Size);
    ExpectFieldsFit<BrokerQuoteRecord>(BrokerQuoteRecord::Size);
    ExpectFieldsFit<CurrencyRecord>(CurrencyRecord::Size);
    ExpectFieldsFit<EtfNavRecord>(EtfNavRecord::Size);
    ExpectFieldsFit<EtfOrderRecord>(EtfOrderRecord::Size);
    ExpectFieldsFit<ExchangeNoticeRecord>(ExchangeNoticeRecord::Size);
    ExpectFieldsFit<IndexRecord>(IndexRecord::Size);
    ExpectFieldsFit<IndicativePriceRecord>(IndicativePriceRecord::Size);
    ExpectFieldsFit<LoginRecord>(LoginRecord::Size);
    ExpectFieldsFit<NegotiatedOrderRecord>(NegotiatedOrderRecord::Size);
    ExpectFieldsFit<NegotiatedRemovalRecord>(NegotiatedRemovalRecord::Size);
    ExpectFieldsFit<NewsRecord>(NewsRecord::Size);
    ExpectFieldsFit<OrderDetailRecord>(OrderDetailRecord::Size);
    // The flag picks the layout, and each layout is held against its own size: false for the plain
    // form, true for the deflated one.
    ExpectFieldsFit<OrderQueueRecord>(OrderQueueRecord::Size, false);
    ExpectFieldsFit<OrderQueueRecord>(OrderQueueRecord::DeflatedSize, true);
    ExpectFieldsFit<QuoteRecord>(QuoteRecord::Size);
    ExpectFieldsFit<RemarkRecord>(RemarkRecord::Size);
    ExpectFieldsFit<ShortRecord>(ShortRecord::Size);
    ExpectFieldsFit<SubscriptionRecord>(SubscriptionRecord::Size);
    ExpectFieldsFit<SummaryRecord>(SummaryRecord::Size);
    ExpectFieldsFit<TradeRecord>(TradeRecord::Size);
    ExpectFieldsFit<WorldIndexRecord>(WorldIndexRecord::Size);
}

TEST(RecordLayoutTest, BookLevel)
{
    // The values are given in member order, which need not be the order on the wire. Nineteen
    // letters fill the code field from byte 5 to 23, so it has no terminating NUL and the reader
    // must stop at the width.
    const Bytes b = BookLevelRecord{'O', "RG", "ABCDEFGHIJKLMNOPQRS", 1502.5f, 1234.0, 56}.ToBytes();
    ASSERT_EQ(b.size(), 48u);
    EXPECT_EQ(b[0], 'O');
    EXPECT_EQ(GetText(&b[1], 4), "RG");
    EXPECT_EQ(GetText(&b[5], 19), "ABCDEFGHIJKLMNOPQRS");
    // The prices in these tests can be held exactly in a float, which is why they are compared for
    // equality and without a tolerance.
    EXPECT_EQ(GetFloat(&b[24]), 1502.5f);
    // The price ends at byte 28 and the double starts at 32, so four bytes lie unused between
    // them. Packing the fields tightly would move everything after the price.
    EXPECT_EQ(GetDouble(&b[32]), 1234.0);
    EXPECT_EQ(GetI32(&b[40]), 56);
    const BookLevelRecord r = RoundTrip<BookLevelRecord>(b);
    EXPECT_EQ(r.Code, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(r.Frequency, 56);
}

TEST(RecordLayoutTest, NegotiatedOrderAndRemoval)
{
    // Each byte of the order number differs, so a number that is cut short or has its bytes
    // swapped cannot pass.
    const Bytes order =
        NegotiatedOrderRecord{0x0102030405060708, "NG", "BBCA", "CC", 9100.0f, 500.0}.ToBytes();
    ASSERT_EQ(order.size(), 112u);
    EXPECT_EQ(GetI64(&order[0]), 0x0102030405060708);
    EXPECT_EQ(GetText(&order[24], 4), "NG");
    EXPECT_EQ(GetText(&order[28], 16), "BBCA");
    EXPECT_EQ(GetText(&order[44], 4), "CC");
    EXPECT_EQ(GetFloat(&order[48]), 9100.0f);
    EXPECT_EQ(GetDouble(&order[56]), 500.0);
    EXPECT_EQ(RoundTrip<NegotiatedOrderRecord>(order).Broker, "CC");

    // The removal puts the code before the board, at 8 and 24, whereas the order above has the
    // board at 24 and the code at 28. The two layouts cannot share offsets.
    const Bytes removal = NegotiatedRemovalRecord{77, "BBCA", "NG", 'O'}.ToBytes();
    ASSERT_EQ(removal.size(), 40u);
    EXPECT_EQ(GetI64(&removal[0]), 77);
    EXPECT_EQ(GetText(&removal[8], 16), "BBCA");
    EXPECT_EQ(GetText(&removal[24], 4), "NG");
    EXPECT_EQ(removal[28], 'O');
    EXPECT_EQ(RoundTrip<NegotiatedRemovalRecord>(removal).Side, 'O');
}

TEST(RecordLayoutTest, OrderQueueHasTwoForms)
{
    const OrderQueueRecord order{"BBCA", "RG", "09:00:01.123", 9000.0f, 'B', 99, 1250.0, 250.0, 1000.0, 'O'};
    // The type number decides which form is written. The fields up to the one at byte 64 lie at
    // the same place in both forms.
    const Bytes plain = order.ToBytes(OrderQueueRecord::Type);
    ASSERT_EQ(plain.size(), 80u);
    EXPECT_EQ(GetText(&plain[0], 16), "BBCA");
    EXPECT_EQ(GetText(&plain[16], 4), "RG");
    EXPECT_EQ(GetText(&plain[20], 16), "09:00:01.123");
    EXPECT_EQ(GetFloat(&plain[36]), 9000.0f);
    EXPECT_EQ(plain[40], 'B');
    EXPECT_EQ(GetI64(&plain[48]), 99);
    EXPECT_EQ(GetDouble(&plain[56]), 1250.0);
    EXPECT_EQ(GetDouble(&plain[64]), 250.0);
    EXPECT_EQ(plain[72], 'O');

    // The deflated form adds the remaining volume at 72, where the plain form has its status, and
    // so moves the status to 80.
    const Bytes deflated = order.ToBytes(OrderQueueRecord::DeflatedType);
    ASSERT_EQ(deflated.size(), 88u);
    EXPECT_EQ(GetDouble(&deflated[72]), 1000.0);
    EXPECT_EQ(deflated[80], 'O');

    // The plain form wants all of its 80 bytes although its last field is at 72. The deflated form
    // is accepted as soon as the status at byte 80 is there: 81 bytes are enough, 80 are not.
    EXPECT_FALSE(OrderQueueRecord::FromBytes(OrderQueueRecord::Type, std::span(plain).first(79)));
    EXPECT_FALSE(OrderQueueRecord::FromBytes(OrderQueueRecord::DeflatedType, std::span(deflated).first(80)));
    const auto back =
        OrderQueueRecord::FromBytes(OrderQueueRecord::DeflatedType, std::span(deflated).first(81));
    // The pointer-like accesses below need a value, so the test stops here if the read was
    // refused.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->RemainingVolume, 1000.0);
    EXPECT_EQ(back->Status, 'O');
}

TEST(RecordLayoutTest, SummaryPutsValueBeforeVolume)
{
    SummaryRecord s;
    s.StockCode = "BBCA";
    s.BrokerCode = "CC";
    s.Board = "RG";
    // The last number of each group is the volume. Each group has its own numbers, so two groups
    // written in each other's place would show up in the loop below.
    s.DomesticBuy = {1, 10.5, 11.5};
    s.ForeignBuy = {2, 20.5, 21.5};
    s.DomesticSell = {3, 30.5, 31.5};
    s.ForeignSell = {4, 40.5, 41.5};
    const Bytes b = s.ToBytes();
    ASSERT_EQ(b.size(), 160u);
    EXPECT_EQ(GetText(&b[0], 16), "BBCA");
    EXPECT_EQ(GetText(&b[16], 4), "CC");
    EXPECT_EQ(GetText(&b[20], 4), "RG");
    int side = 1;
    // The groups are 32 bytes apart, in the order domestic buy, foreign buy, domestic sell,
    // foreign sell. Inside each, an integer is at +0, the value at +8 and the volume at +16; the
    // second group thus has 2 at 56, 20.5 at 64 and 21.5 at 72.
    for (const std::size_t offset : {24u, 56u, 88u, 120u})
    {
        EXPECT_EQ(GetI32(&b[offset]), side);
        EXPECT_EQ(GetDouble(&b[offset + 8]), side * 10 + 0.5);
        EXPECT_EQ(GetDouble(&b[offset + 16]), side * 10 + 1.5);
        ++side;
    }
    EXPECT_EQ(RoundTrip<SummaryRecord>(b).ForeignSell.Volume, 41.5);
}

TEST(RecordLayoutTest, Trade)
{
    // The buyer and seller codes and their type letters all differ, so a reader or writer that
    // mixes up the two sides fails.
    const Bytes b = TradeRecord{123456789012, "14:59:59", "RG", "BBCA", 9000.0f, 9025.0f,
                                300.0,        "CC",       'D',  "YP",   'F',     'X'}
                        .ToBytes();
    ASSERT_EQ(b.size(), 104u);
    EXPECT_EQ(GetI64(&b[0]), 123456789012);
    EXPECT_EQ(GetText(&b[8], 16), "14:59:59");
    EXPECT_EQ(GetText(&b[24], 4), "RG");
    EXPECT_EQ(GetText(&b[28], 16), "BBCA");
    EXPECT_EQ(GetFloat(&b[44]), 9000.0f);
    EXPECT_EQ(GetFloat(&b[48]), 9025.0f);
    // Four bytes are skipped after the price, which ends at 52, to put the volume on a multiple of
    // eight.
    EXPECT_EQ(GetDouble(&b[56]), 300.0);
    EXPECT_EQ(GetText(&b[64], 4), "CC");
    EXPECT_EQ(b[68], 'D');
    // The seller follows the one-byte buyer type directly, at an odd offset. No padding may be
    // added here, or the seller and its type would both shift.
    EXPECT_EQ(GetText(&b[69], 4), "YP");
    EXPECT_EQ(b[73], 'F');
    EXPECT_EQ(b[96], 'X');
    EXPECT_EQ(RoundTrip<TradeRecord>(b).Seller, "YP");
}

TEST(RecordLayoutTest, NoticeAndOrderDetail)
{
    // The text is five characters longer than its field, which runs from byte 41 to the end of the
    // record: 41 + 135 = 176. An uncut copy would write past the buffer.
    const std::string longText(140, 'n');
    const Bytes notice = ExchangeNoticeRecord{5, 'i', longText}.ToBytes();
    ASSERT_EQ(notice.size(), 176u);
    EXPECT_EQ(GetI64(&notice[0]), 5);
    EXPECT_EQ(notice[40], 'i');
    EXPECT_EQ(GetText(&notice[41], 135), std::string(135, 'n')); // cut to the field
    EXPECT_EQ(RoundTrip<ExchangeNoticeRecord>(notice).Kind, 'i');

    OrderDetailRecord detail;
    // The number has a different value in each 32-bit half, so the eight bytes checked below show
    // both the order of the halves and the low byte first within each.
    detail.SetOrderNumber((std::uint64_t{1} << 32) | 2);
    detail.Text = "BBCA.RG.B.9000";
    const Bytes b = detail.ToBytes();
    ASSERT_EQ(b.size(), 72u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), (Bytes{2, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(GetText(&b[8], 64), "BBCA.RG.B.9000");
    EXPECT_EQ(RoundTrip<OrderDetailRecord>(b).GetOrderNumber(), (std::uint64_t{1} << 32) | 2);
}

TEST(RecordLayoutTest, EtfNav)
{
    // The amounts rise by 100 and the trailing doubles by 1, which lets the loops below compute
    // what each offset must hold.
    const Bytes b = EtfNavRecord{"XIJI", 100, 200, 3, 400, 500, 600, 700, 1.5, 2.5, 3.5, 4.5, 5.5}.ToBytes();
    ASSERT_EQ(b.size(), 128u);
    EXPECT_EQ(GetText(&b[0], 32), "XIJI");
    EXPECT_EQ(GetI32(&b[32]), 100);
    // Each 32-bit field here is followed by four unused bytes, so the 64-bit ones start at 40 and
    // 56 and not at 36 and 52.
    EXPECT_EQ(GetI64(&b[40]), 200);
    EXPECT_EQ(GetI32(&b[48]), 3);
    std::int64_t amount = 400;
    // Four 64-bit amounts lie side by side, eight bytes apart; the expected value goes 400, 500,
    // 600, 700 along with the offset.
    for (const std::size_t offset : {56u, 64u, 72u, 80u})
    {
        EXPECT_EQ(GetI64(&b[offset]), amount);
        amount += 100;
    }
    double nav = 1.5;
    for (const std::size_t offset : {88u, 96u, 104u, 112u, 120u})
    {
        EXPECT_EQ(GetDouble(&b[offset]), nav);
        nav += 1;
    }
    EXPECT_EQ(RoundTrip<EtfNavRecord>(b).SellSpread, 5.5);
}

TEST(RecordLayoutTest, EtfOrder)
{
    EtfOrderRecord r;
    // The id takes all eight bytes of its field and the order id starts right behind it at 8, so
    // it is stored without a NUL.
    r.CustomerId = "C0010001";
    r.OrderId = "ORD-0000000001";
    r.Status = 5;
    r.OrderType = 1;
    r.Option = 'L';
    r.Side = 1;
    r.SourceId = 7;
    r.WithdrawSourceId = 8;
    r.OrderDate = 20240105;
    r.OrderTime = 93015;
    r.LastExecDate = 20240106;
    r.LastExecTime = 101500;
    r.Nav = 1.25;
    r.LastNav = 2.25;
    // These nine members are numbered in wire order, 101 to 109, for the loop that checks them
    // below.
    r.OrderedUnits = 101;
    r.RemainingUnits = 102;
    r.TradedUnits = 103;
    r.OrderedVolume = 104;
    r.RemainingVolume = 105;
    r.TradedVolume = 106;
    r.DoneVolume = 107;
    r.TradedValue = 108;
    r.DoneValue = 109;
    r.Reference = "REF";
    r.BufferAccount = "BUF";
    r.TradingAccount = "TACC";
    r.EtfCode = "XIJI";
    r.InputUser = "USER";
    r.WithdrawnBy = "WBY";
    r.Ip = "1.2.3.4";
    r.WithdrawIp = "5.6.7.8";
    const Bytes b = r.ToBytes();
    ASSERT_EQ(b.size(), 408u);
    EXPECT_EQ(GetText(&b[0], 8), "C0010001");
    EXPECT_EQ(GetText(&b[8], 16), "ORD-0000000001");
    // Six one-byte fields lie at 24 to 29. Bytes 30 and 31 are left unused so that the dates and
    // times start at 32.
    EXPECT_EQ(Bytes(b.begin() + 24, b.begin() + 30), (Bytes{5, 1, 'L', 1, 7, 8}));
    EXPECT_EQ(GetI32(&b[32]), 20240105);
    EXPECT_EQ(GetI32(&b[36]), 93015);
    EXPECT_EQ(GetI32(&b[40]), 20240106);
    EXPECT_EQ(GetI32(&b[44]), 101500);
    EXPECT_EQ(GetDouble(&b[48]), 1.25);
    EXPECT_EQ(GetDouble(&b[56]), 2.25);
    // The last of the nine is at 64 + 8 * 8 = 128 and holds 109; it ends at 136, where the first
    // of the texts below begins.
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(GetI64(&b[64 + 8 * i]), static_cast<std::int64_t>(101 + i));
    const std::pair<std::size_t, const char*> texts[] = {
        {136, "REF"},  {152, "BUF"}, {168, "TACC"},    {184, "XIJI"},
        {216, "USER"}, {280, "WBY"}, {344, "1.2.3.4"}, {376, "5.6.7.8"},
    };
    // Eight bytes are enough to compare the start of each text: the longest has seven characters,
    // so the NUL after it is still inside the part read. The full field widths are not checked by
    // this loop.
    for (const auto& [offset, text] : texts)
        EXPECT_EQ(GetText(&b[offset], 8), text) << offset;
    const EtfOrderRecord back = RoundTrip<EtfOrderRecord>(b);
    EXPECT_EQ(back.DoneValue, 109);
    EXPECT_EQ(back.WithdrawIp, "5.6.7.8");
}

TEST(RecordLayoutTest, QuoteGroupsVolumeValueFrequency)
{
    QuoteRecord q;
    q.Code = "BBCA";
    q.Board = "RG";
    q.Previous = 9000;
    q.Open = 9025;
    q.High = 9100;
    q.Low = 8975;
    q.Last = 9050;
    q.Volume = 123456;
    q.Value = 1.5e9;
    q.Frequency = 4321;
    q.BestBidPrice = 9025;
    q.BestBidVolume = 77;
    q.BestOfferPrice = 9050;
    q.BestOfferVolume = 88;
    q.LastVolume = 12;
    // Each group is volume, value, frequency, unlike SummaryRecord, where the integer comes first
    // and the volume last. The order of the groups differs as well: here the foreign sides precede
    // the domestic ones and sell precedes buy.
    q.ForeignSell = {1.5, 10.5, 1};
    q.ForeignBuy = {2.5, 20.5, 2};
    q.DomesticSell = {3.5, 30.5, 3};
    q.DomesticBuy = {4.5, 40.5, 4};
    const Bytes b = q.ToBytes();
    // The size is not a multiple of eight: the last group starts at 200 and its frequency ends at
    // 220, with no padding behind it.
    ASSERT_EQ(b.size(), 220u);
    EXPECT_EQ(GetText(&b[0], 16), "BBCA");
    EXPECT_EQ(GetText(&b[16], 4), "RG");
    EXPECT_EQ(GetFloat(&b[20]), 9000.0f);
    EXPECT_EQ(GetFloat(&b[24]), 9025.0f);
    EXPECT_EQ(GetFloat(&b[28]), 9100.0f);
    EXPECT_EQ(GetFloat(&b[32]), 8975.0f);
    EXPECT_EQ(GetFloat(&b[36]), 9050.0f);
    EXPECT_EQ(GetDouble(&b[48]), 123456.0);
    EXPECT_EQ(GetDouble(&b[56]), 1.5e9);
    EXPECT_EQ(GetI32(&b[64]), 4321);
    EXPECT_EQ(GetFloat(&b[88]), 9025.0f);
    EXPECT_EQ(GetDouble(&b[96]), 77.0);
    EXPECT_EQ(GetFloat(&b[104]), 9050.0f);
    EXPECT_EQ(GetDouble(&b[112]), 88.0);
    EXPECT_EQ(GetDouble(&b[120]), 12.0);
    int side = 1;
    // The groups are 24 bytes apart, of which 20 are used. The third, at 176, has 3.5 there, 30.5
    // at 184 and 3 at 192.
    for (const std::size_t offset : {128u, 152u, 176u, 200u})
    {
        EXPECT_EQ(GetDouble(&b[offset]), side + 0.5);
        EXPECT_EQ(GetDouble(&b[offset + 8]), side * 10 + 0.5);
        EXPECT_EQ(GetI32(&b[offset + 16]), side);
        ++side;
    }
    const QuoteRecord back = RoundTrip<QuoteRecord>(b);
    EXPECT_EQ(back.DomesticBuy.Frequency, 4);
    EXPECT_EQ(back.Open, 9025.0f);
}

TEST(RecordLayoutTest, ViewsReadWhatTheRecordsRead)
{
    // A code that fills its whole width has no NUL to end it.
    const Bytes t =
        TradeRecord{7, "09:00:01", "NG", "ABCDEFGHIJKLMNOP", 100.0f, 105.0f, 3.0, "AB", 'F', "X", 'D', 'R'}
            .ToBytes();
    // A view points into the bytes it was read from, so t has to stay alive and unchanged for as
    // long as the view is used.
    TradeRecordView trade;
    // Read reports a short record through its return value and fills the view passed in. It must
    // refuse the same length that FromBytes refuses.
    EXPECT_FALSE(TradeRecordView::Read(std::span(t).first(t.size() - 1), trade));
    ASSERT_TRUE(TradeRecordView::Read(t, trade));
    const TradeRecord tradeBack = RoundTrip<TradeRecord>(t);
    // The expected values come from the record's own reader, so both ways of reading are held to
    // the same offsets; the Trade test pins those offsets.
    EXPECT_EQ(trade.TradeNumber, tradeBack.TradeNumber);
    EXPECT_EQ(trade.TradeTime, tradeBack.TradeTime);
    EXPECT_EQ(trade.Board, tradeBack.Board);
    // The sixteen letters fill bytes 28 to 43, so the view's length has to come from the field
    // width and not from a search for a NUL that would run into the price.
    EXPECT_EQ(trade.Code, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(trade.Previous, tradeBack.Previous);
    EXPECT_EQ(trade.Price, tradeBack.Price);
    EXPECT_EQ(trade.Volume, tradeBack.Volume);
    EXPECT_EQ(trade.Buyer, tradeBack.Buyer);
    EXPECT_EQ(trade.BuyerType, tradeBack.BuyerType);
    EXPECT_EQ(trade.Seller, "X");
    EXPECT_EQ(trade.SellerType, tradeBack.SellerType);
    EXPECT_EQ(trade.TradeType, tradeBack.TradeType);
    // The texts are the record's own bytes, not copies.
    EXPECT_EQ(static_cast<const void*>(trade.Code.data()), static_cast<const void*>(&t[28]));

    // Only some of the members are set, and only those are compared after the view is read.
    QuoteRecord q;
    q.Code = "TLKM";
    q.Board = "TN";
    q.Previous = 3000;
    q.Last = 3010;
    q.Frequency = 12;
    q.BestOfferVolume = 5;
    q.DomesticSell = {3.5, 30.5, 3};
    const Bytes b = q.ToBytes();
    QuoteRecordView quote;
    EXPECT_FALSE(QuoteRecordView::Read(std::span(b).first(b.size() - 1), quote));
    ASSERT_TRUE(QuoteRecordView::Read(b, quote));
    EXPECT_EQ(quote.Code, "TLKM");
    EXPECT_EQ(quote.Board, "TN");
    EXPECT_EQ(quote.Previous, 3000.0f);
    EXPECT_EQ(quote.Last, 3010.0f);
    EXPECT_EQ(quote.Frequency, 12);
    EXPECT_EQ(quote.BestOfferVolume, 5.0);
    // The value is the middle number of the group, at +8, so a view that swapped volume and value
    // would give 3.5 here.
    EXPECT_EQ(quote.DomesticSell.Value, 30.5);
    EXPECT_EQ(quote.DomesticSell.Frequency, 3);
}

TEST(RecordLayoutTest, IndicativePrices)
{
    // Three pairs of a float price and a double volume follow the board. The first pair is
    // adjacent, at 20 and 24; the other two need four unused bytes in between, giving 32 and 40,
    // then 48 and 56.
    const Bytes b = IndicativePriceRecord{"BBRI", "RG", 4650, 250000, 4640, 1000, 4660, 2000}.ToBytes();
    ASSERT_EQ(b.size(), 64u);
    EXPECT_EQ(GetText(&b[0], 16), "BBRI");
    EXPECT_EQ(GetText(&b[16], 4), "RG");
    EXPECT_EQ(GetFloat(&b[20]), 4650.0f);
    EXPECT_EQ(GetDouble(&b[24]), 250000.0);
    EXPECT_EQ(GetFloat(&b[32]), 4640.0f);
    EXPECT_EQ(GetDouble(&b[40]), 1000.0);
    EXPECT_EQ(GetFloat(&b[48]), 4660.0f);
    EXPECT_EQ(GetDouble(&b[56]), 2000.0);
    EXPECT_EQ(RoundTrip<IndicativePriceRecord>(b).OfferVolume, 2000.0);
}

TEST(RecordLayoutTest, StockListHasThreeLayouts)
{
    // The second remark is exactly 32 characters, the number read back below. The spaces around
    // the stock type are deliberate: they must survive both writing and reading.
    const StockListRecord entry{"BBCA",    "RG",   "Bank Central Asia Tbk.",
                                " Saham ", "--U-", "XY" + std::string(30, 'r')};
    struct Case
    {
        std::uint8_t type;
        // The stock type's offset has a trailing underscore because the record's type number
        // already uses the plain name.
        std::size_t name, type_, remarks, remarks2;
    };
    // Offsets; 0 where the layout has no such field.
    for (const Case& c : {Case{25, 16, 0, 100, 108}, Case{31, 16, 84, 100, 112}, Case{35, 20, 88, 104, 116}})
    {
        SCOPED_TRACE(int(c.type));
        const Bytes b = entry.ToBytes(c.type);
        ASSERT_EQ(b.size(), 192u);
        EXPECT_EQ(GetText(&b[0], 16), "BBCA");
        // Only the first 20 bytes are read, so the 22-character name is compared without its last
        // two characters.
        EXPECT_EQ(GetText(&b[c.name], 20), "Bank Central Asia Tb");
        // Type 25 has no stock type, and offset 0 can stand for that because the code is at 0 in
        // all three layouts.
        if (c.type_)
        {
            EXPECT_EQ(GetText(&b[c.type_], 16), " Saham ");
        }
        EXPECT_EQ(GetText(&b[c.remarks], 8), "--U-");
        EXPECT_EQ(GetText(&b[c.remarks2], 32), entry.Remarks2);
        const auto back = StockListRecord::FromBytes(c.type, b);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Remarks2, entry.Remarks2);
        // A member that the layout does not carry comes back empty, even though the entry that was
        // written had a value for it.
        EXPECT_EQ(back->StockType, c.type_ ? " Saham " : "");
        // Only type 35 carries the board. It takes bytes 16 to 19 and so pushes the name, stock
        // type and both remarks four bytes beyond their places in type 31.
        EXPECT_EQ(back->Board, c.type == 35 ? "RG" : "");
    }
    EXPECT_EQ(GetText(&entry.ToBytes(35)[16], 4), "RG");
    // The two plain forms need their full 192 bytes. Type 36 is refused at that same length, since
    // the type number must be a known one.
    EXPECT_FALSE(StockListRecord::FromBytes(25, Bytes(191)));
    EXPECT_FALSE(StockListRecord::FromBytes(31, Bytes(191)));
    EXPECT_FALSE(StockListRecord::FromBytes(36, Bytes(192)));

    // The deflated form's second remark string runs to the end of the record, whatever its length.
    StockListRecord longer = entry;
    longer.Remarks2 = std::string(100, 'z');
    const Bytes grown = longer.ToBytes(35);
    // The second remark starts at 116, so 100 characters make the record 116 + 100 = 216 bytes
    // long.
    ASSERT_EQ(grown.size(), 216u);
    EXPECT_EQ(StockListRecord::FromBytes(35, grown)->Remarks2, longer.Remarks2);
    // Of 130 bytes, 130 - 116 = 14 belong to the remark. At 116 the remark is empty but the record
    // is still valid; at 115 the fixed part is incomplete and the read is refused.
    EXPECT_EQ(StockListRecord::FromBytes(35, std::span(grown).first(130))->Remarks2, std::string(14, 'z'));
    EXPECT_EQ(StockListRecord::FromBytes(35, std::span(grown).first(116))->Remarks2, "");
    EXPECT_FALSE(StockListRecord::FromBytes(35, std::span(grown).first(115)));
    // The plain forms stop at their width.
    EXPECT_EQ(StockListRecord::FromBytes(31, longer.ToBytes(31))->Remarks2, std::string(80, 'z'));
}

TEST(RecordLayoutTest, RemarkDefinition)
{
    // The key is the position, padded with a zero to two places, then a dot and the value. A minus
    // sign counts towards the two places, so -5 stays -5 and gets no zero.
    const RemarkRecord r{14, "3", "BASIC-IND", 10, 20};
    EXPECT_EQ(r.Key(), "14.3");
    EXPECT_EQ((RemarkRecord{4, "M", "", 0, 0}.Key()), "04.M");
    // Every position, the odd ones too, keys as "{:02d}.{}" does.
    for (const int position : {std::numeric_limits<int>::min(), -100, -10, -5, -1, 0, 4, 9, 10, 14, 99, 100,
                               12345, std::numeric_limits<int>::max()})
        for (const std::string_view value : {"", "M", "34", "ABCDEFGH"})
            EXPECT_EQ(RemarkRecord::KeyOf(position, value), fmt::format("{:02d}.{}", position, value))
                << position << " " << value;
    const Bytes b = r.ToBytes();
    // There is no padding in this record: the fields start at 0, 4, 12, 44 and 48, and the last
    // integer ends at 52.
    ASSERT_EQ(b.size(), 52u);
    EXPECT_EQ(GetI32(&b[0]), 14);
    EXPECT_EQ(GetText(&b[4], 8), "3");
    EXPECT_EQ(GetText(&b[12], 32), "BASIC-IND");
    EXPECT_EQ(GetI32(&b[44]), 10);
    EXPECT_EQ(GetI32(&b[48]), 20);
    EXPECT_EQ(RoundTrip<RemarkRecord>(b).End, 20);
}

TEST(RecordLayoutTest, IndexAndWorldIndex)
{
    const Bytes index =
        IndexRecord{"COMPOSITE", 7200.5f, 7210, 7250, 7190, 7234.25f, 1.5e7, 9.5e12, 812345}.ToBytes();
    ASSERT_EQ(index.size(), 64u);
    EXPECT_EQ(GetText(&index[0], 16), "COMPOSITE");
    EXPECT_EQ(GetFloat(&index[16]), 7200.5f);
    EXPECT_EQ(GetFloat(&index[20]), 7210.0f);
    EXPECT_EQ(GetFloat(&index[24]), 7250.0f);
    EXPECT_EQ(GetFloat(&index[28]), 7190.0f);
    EXPECT_EQ(GetFloat(&index[32]), 7234.25f);
    // The five floats end at 36, and four unused bytes put the first double at 40.
    EXPECT_EQ(GetDouble(&index[40]), 1.5e7);
    EXPECT_EQ(GetDouble(&index[48]), 9.5e12);
    EXPECT_EQ(GetI32(&index[56]), 812345);
    EXPECT_EQ(RoundTrip<IndexRecord>(index).Frequency, 812345);

    // The five prices are in the same order as in the index record, but the two extra texts move
    // them to 56. The update time is kept as text, 19 characters in a 24-byte field.
    const Bytes world =
        WorldIndexRecord{"NIKKEI", "ASIA", "2024-05-17 14:30:00", 38900, 38950, 39100, 38800, 39050, 2.5e6}
            .ToBytes();
    ASSERT_EQ(world.size(), 96u);
    EXPECT_EQ(GetText(&world[0], 16), "NIKKEI");
    EXPECT_EQ(GetText(&world[16], 16), "ASIA");
    EXPECT_EQ(GetText(&world[32], 24), "2024-05-17 14:30:00");
    EXPECT_EQ(GetFloat(&world[56]), 38900.0f);
    EXPECT_EQ(GetFloat(&world[60]), 38950.0f);
    EXPECT_EQ(GetFloat(&world[64]), 39100.0f);
    EXPECT_EQ(GetFloat(&world[68]), 38800.0f);
    EXPECT_EQ(GetFloat(&world[72]), 39050.0f);
    // The last price ends at 76, so the double is again placed after a gap of four bytes.
    EXPECT_EQ(GetDouble(&world[80]), 2.5e6);
    EXPECT_EQ(RoundTrip<WorldIndexRecord>(world).LastUpdate, "2024-05-17 14:30:00");
}

TEST(RecordLayoutTest, BrokerQuoteCurrencyAndNews)
{
    // The record holds two groups of two doubles and an integer, the first at 8, 16 and 24, the
    // second at 32, 40 and 48. The last of them ends at 52, well before the 80 bytes the record
    // must have.
    const Bytes broker = BrokerQuoteRecord{"YP", "NG", 1000, 2e9, 30, 400, 8e8, 12}.ToBytes();
    ASSERT_EQ(broker.size(), 80u);
    EXPECT_EQ(GetText(&broker[0], 4), "YP");
    EXPECT_EQ(GetText(&broker[4], 4), "NG");
    EXPECT_EQ(GetDouble(&broker[8]), 1000.0);
    EXPECT_EQ(GetDouble(&broker[16]), 2e9);
    EXPECT_EQ(GetI32(&broker[24]), 30);
    EXPECT_EQ(GetDouble(&broker[32]), 400.0);
    EXPECT_EQ(GetDouble(&broker[40]), 8e8);
    EXPECT_EQ(GetI32(&broker[48]), 12);
    EXPECT_EQ(RoundTrip<BrokerQuoteRecord>(broker).SellFrequency, 12);

    const Bytes rate = CurrencyRecord{"USD", "IDR", 16125.5f, 16120, 16130}.ToBytes();
    // The three rates end at 28, yet the record is 40 bytes long. A reader that asked only for the
    // bytes it uses would fail the one-byte-short check in RoundTrip.
    ASSERT_EQ(rate.size(), 40u);
    EXPECT_EQ(GetText(&rate[0], 8), "USD");
    EXPECT_EQ(GetText(&rate[8], 8), "IDR");
    EXPECT_EQ(GetFloat(&rate[16]), 16125.5f);
    EXPECT_EQ(GetFloat(&rate[20]), 16120.0f);
    EXPECT_EQ(GetFloat(&rate[24]), 16130.0f);
    EXPECT_EQ(RoundTrip<CurrencyRecord>(rate).Ask, 16130.0f);

    // The 300 characters are cut to the 256 bytes that remain from 72 to the end of the record at
    // 328, and no NUL is stored after them.
    const Bytes news = NewsRecord{42, "2024-05-17 09:15:00", "IDX", std::string(300, 't')}.ToBytes();
    ASSERT_EQ(news.size(), 328u);
    EXPECT_EQ(GetI32(&news[0]), 42);
    EXPECT_EQ(GetText(&news[40], 24), "2024-05-17 09:15:00");
    EXPECT_EQ(GetText(&news[64], 8), "IDX");
    EXPECT_EQ(GetText(&news[72], 256), std::string(256, 't'));
    EXPECT_EQ(RoundTrip<NewsRecord>(news).Sequence, 42);
}
