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
    {1, AnySize, Plain, nullptr}, // running trade
    {52, AnySize, Deflated, nullptr},
    {2, AnySize, Plain, nullptr}, // stock quote
    {36, AnySize, Deflated, nullptr},
    {72, AnySize, Deflated, nullptr}, // indicative prices and volumes of a quote
    {3, 64, Plain, nullptr},          // index
    {37, AnySize, Deflated, nullptr},
    {4, 80, Plain, nullptr}, // market broker summary
    {38, AnySize, Deflated, nullptr},
    {5, 48, Plain, nullptr}, // order-book level
    {39, AnySize, Deflated, nullptr},
    {6, 48, Plain, nullptr}, // trade-book level
    {40, AnySize, Deflated, nullptr},
    {7, 160, Plain, nullptr}, // stock summary by broker
    {41, AnySize, Deflated, nullptr},
    {8, 160, Plain, nullptr}, // broker summary by stock
    {42, AnySize, Deflated, nullptr},
    {9, 104, Plain, nullptr}, // time and sales
    {43, AnySize, Deflated, nullptr},
    {10, 104, Plain, nullptr}, // broker trade detail, buy side
    {44, AnySize, Deflated, nullptr},
    {11, 104, Plain, nullptr}, // broker trade detail, sell side
    {45, AnySize, Deflated, nullptr},
    {12, 112, Plain, nullptr}, // negotiated order book, bid
    {46, AnySize, Deflated, nullptr},
    {13, 112, Plain, nullptr}, // negotiated order book, offer
    {47, AnySize, Deflated, nullptr},
    {14, 40, Plain, nullptr}, // negotiated order book, removal
    {48, AnySize, Deflated, nullptr},
    {15, 80, Plain, nullptr}, // order queue at one price
    {71, AnySize, Deflated, nullptr},
    {18, 96, Plain, nullptr}, // world index
    {62, AnySize, Deflated, nullptr},
    {19, 40, Plain, nullptr}, // currency
    {63, AnySize, Deflated, nullptr},
    {20, 328, Plain, nullptr}, // news headline
    {25, 192, Plain, nullptr}, // stock-list entry
    {31, 192, Plain, nullptr}, // stock-list entry, second form
    {35, AnySize, Deflated, nullptr},
    {27, 52, Plain, nullptr}, // remark definition
    {56, AnySize, Deflated, nullptr},
    {28, 52, Plain, nullptr}, // notation definition
    {57, AnySize, Deflated, nullptr},
    {29, 128, Plain, nullptr}, // ETF net asset value
    {30, 408, Plain, nullptr}, // ETF order status
    {32, 176, Plain, nullptr}, // exchange notice
    {33, 72, Plain, nullptr},  // order detail text
    {54, AnySize, Deflated, nullptr},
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
