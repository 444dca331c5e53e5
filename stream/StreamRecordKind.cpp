// Every record type the stream server sends and the handler that reads it.
// Most records come in two forms: a plain one of fixed size and a deflated
// twin of the same layout.
#include "StreamRecordKind.h"

#include <array>

namespace
{
constexpr bool Plain = false;
constexpr bool Deflated = true;
/// Types 1 and 2 have no fixed size: their CRC covers the whole payload.
constexpr int AnySize = 0;

constexpr StreamRecordKind Kinds[] = {
    // running trade
    {1, AnySize, Plain, &TIKOProClass::ProcessRunningTradeRecord},
    {52, AnySize, Deflated, &TIKOProClass::ProcessRunningTradeRecord},
    // stock quote
    {2, AnySize, Plain, &TIKOProClass::ProcessQuoteRecord},
    {36, AnySize, Deflated, &TIKOProClass::ProcessQuoteRecord},
    // indicative prices and volumes of a quote
    {72, AnySize, Deflated, &TIKOProClass::ProcessIndicativePriceRecord},
    // index
    {3, 64, Plain, &TIKOProClass::ProcessIndexRecord},
    {37, AnySize, Deflated, &TIKOProClass::ProcessIndexRecord},
    // market broker summary
    {4, 80, Plain, &TIKOProClass::ProcessBrokerQuoteRecord},
    {38, AnySize, Deflated, &TIKOProClass::ProcessBrokerQuoteRecord},
    // order-book level
    {5, 48, Plain, &TIKOProClass::ProcessOrderBookRecord},
    {39, AnySize, Deflated, &TIKOProClass::ProcessOrderBookRecord},
    // trade-book level
    {6, 48, Plain, &TIKOProClass::ProcessTradeBookRecord},
    {40, AnySize, Deflated, &TIKOProClass::ProcessTradeBookRecord},
    // stock summary by broker
    {7, 160, Plain, &TIKOProClass::ProcessSummaryRecord},
    {41, AnySize, Deflated, &TIKOProClass::ProcessSummaryRecord},
    // broker summary by stock
    {8, 160, Plain, &TIKOProClass::ProcessSummaryRecord},
    {42, AnySize, Deflated, &TIKOProClass::ProcessSummaryRecord},
    // time and sales
    {9, 104, Plain, &TIKOProClass::ProcessTimeAndSalesRecord},
    {43, AnySize, Deflated, &TIKOProClass::ProcessTimeAndSalesRecord},
    // broker trade detail, buy side
    {10, 104, Plain, &TIKOProClass::ProcessBrokerTradeRecord},
    {44, AnySize, Deflated, &TIKOProClass::ProcessBrokerTradeRecord},
    // broker trade detail, sell side
    {11, 104, Plain, &TIKOProClass::ProcessBrokerTradeRecord},
    {45, AnySize, Deflated, &TIKOProClass::ProcessBrokerTradeRecord},
    // negotiated order book, bid
    {12, 112, Plain, &TIKOProClass::ProcessNegotiatedOrderRecord},
    {46, AnySize, Deflated, &TIKOProClass::ProcessNegotiatedOrderRecord},
    // negotiated order book, offer
    {13, 112, Plain, &TIKOProClass::ProcessNegotiatedOrderRecord},
    {47, AnySize, Deflated, &TIKOProClass::ProcessNegotiatedOrderRecord},
    // negotiated order book, removal
    {14, 40, Plain, &TIKOProClass::ProcessNegotiatedRemovalRecord},
    {48, AnySize, Deflated, &TIKOProClass::ProcessNegotiatedRemovalRecord},
    // order queue at one price
    {15, 80, Plain, &TIKOProClass::ProcessOrderQueueRecord},
    {71, AnySize, Deflated, &TIKOProClass::ProcessOrderQueueRecord},
    // world index
    {18, 96, Plain, &TIKOProClass::ProcessWorldIndexRecord},
    {62, AnySize, Deflated, &TIKOProClass::ProcessWorldIndexRecord},
    // currency
    {19, 40, Plain, &TIKOProClass::ProcessCurrencyRecord},
    {63, AnySize, Deflated, &TIKOProClass::ProcessCurrencyRecord},
    // news headline
    {20, 328, Plain, &TIKOProClass::ProcessNewsRecord},
    // stock-list entry
    {25, 192, Plain, &TIKOProClass::ProcessStockListRecord},
    // stock-list entry, second form
    {31, 192, Plain, &TIKOProClass::ProcessStockListRecord},
    {35, AnySize, Deflated, &TIKOProClass::ProcessStockListRecord},
    // remark definition
    {27, 52, Plain, &TIKOProClass::ProcessRemarkRecord},
    {56, AnySize, Deflated, &TIKOProClass::ProcessRemarkRecord},
    // notation definition
    {28, 52, Plain, &TIKOProClass::ProcessNotationRecord},
    {57, AnySize, Deflated, &TIKOProClass::ProcessNotationRecord},
    // ETF net asset value
    {29, 128, Plain, &TIKOProClass::ProcessEtfNavRecord},
    // ETF order status
    {30, 408, Plain, &TIKOProClass::ProcessEtfOrderRecord},
    // exchange notice
    {32, 176, Plain, &TIKOProClass::ProcessExchangeNoticeRecord},
    // order detail text
    {33, 72, Plain, &TIKOProClass::ProcessOrderDetailRecord},
    {54, AnySize, Deflated, &TIKOProClass::ProcessOrderDetailRecord},
};

/// Kinds by type, for a lookup per received frame without a search.
constexpr std::array<const StreamRecordKind*, 256> IndexByType()
{
    std::array<const StreamRecordKind*, 256> index{};
    for (const StreamRecordKind& kind : Kinds)
    {
        if (index[kind.Type])
            throw "a record type is listed twice";
        index[kind.Type] = &kind;
    }
    return index;
}

constexpr std::array<const StreamRecordKind*, 256> ByType = IndexByType();
} // namespace

const StreamRecordKind* FindStreamRecordKind(std::uint8_t type)
{
    return ByType[type];
}
