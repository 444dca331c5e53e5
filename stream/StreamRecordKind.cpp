// Every record type the stream server sends and how it is checked.
// Most records come in two forms: a plain one of fixed size and a deflated
// twin of the same layout.
#include "stream/StreamRecordKind.h"

#include <array>

namespace
{
constexpr bool Plain = false;
constexpr bool Deflated = true;
/// Types 1 and 2 have no fixed size: their CRC covers the whole payload.
constexpr int AnySize = 0;

constexpr StreamRecordKind Kinds[] = {
    // running trade
    {1, AnySize, Plain},
    {52, AnySize, Deflated},
    // stock quote
    {2, AnySize, Plain},
    {36, AnySize, Deflated},
    // indicative prices and volumes of a quote
    {72, AnySize, Deflated},
    // index
    {3, 64, Plain},
    {37, AnySize, Deflated},
    // market broker summary
    {4, 80, Plain},
    {38, AnySize, Deflated},
    // order-book level
    {5, 48, Plain},
    {39, AnySize, Deflated},
    // trade-book level
    {6, 48, Plain},
    {40, AnySize, Deflated},
    // stock summary by broker
    {7, 160, Plain},
    {41, AnySize, Deflated},
    // broker summary by stock
    {8, 160, Plain},
    {42, AnySize, Deflated},
    // time and sales
    {9, 104, Plain},
    {43, AnySize, Deflated},
    // broker trade detail, buy side
    {10, 104, Plain},
    {44, AnySize, Deflated},
    // broker trade detail, sell side
    {11, 104, Plain},
    {45, AnySize, Deflated},
    // negotiated order book, bid
    {12, 112, Plain},
    {46, AnySize, Deflated},
    // negotiated order book, offer
    {13, 112, Plain},
    {47, AnySize, Deflated},
    // negotiated order book, removal
    {14, 40, Plain},
    {48, AnySize, Deflated},
    // order queue at one price
    {15, 80, Plain},
    {71, AnySize, Deflated},
    // world index
    {18, 96, Plain},
    {62, AnySize, Deflated},
    // currency
    {19, 40, Plain},
    {63, AnySize, Deflated},
    // news headline
    {20, 328, Plain},
    // stock-list entry
    {25, 192, Plain},
    // stock-list entry, second form
    {31, 192, Plain},
    {35, AnySize, Deflated},
    // remark definition
    {27, 52, Plain},
    {56, AnySize, Deflated},
    // notation definition
    {28, 52, Plain},
    {57, AnySize, Deflated},
    // ETF net asset value
    {29, 128, Plain},
    // ETF order status
    {30, 408, Plain},
    // exchange notice
    {32, 176, Plain},
    // order detail text
    {33, 72, Plain},
    {54, AnySize, Deflated},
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
