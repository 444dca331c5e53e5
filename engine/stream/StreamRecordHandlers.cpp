// The engine's handler of every incoming record type it reads.
#include "engine/stream/StreamRecordHandlers.h"

#include <array>

namespace
{
struct Entry
{
    std::uint8_t Type;
    TIKOProClass::RecordHandler Handler;
};

constexpr Entry Entries[] = {
    {1, &TIKOProClass::ProcessRunningTradeRecord},
    {52, &TIKOProClass::ProcessRunningTradeRecord},
    {2, &TIKOProClass::ProcessQuoteRecord},
    {36, &TIKOProClass::ProcessQuoteRecord},
    {72, &TIKOProClass::ProcessIndicativePriceRecord},
    {3, &TIKOProClass::ProcessIndexRecord},
    {37, &TIKOProClass::ProcessIndexRecord},
    {4, &TIKOProClass::ProcessBrokerQuoteRecord},
    {38, &TIKOProClass::ProcessBrokerQuoteRecord},
    {5, &TIKOProClass::ProcessOrderBookRecord},
    {39, &TIKOProClass::ProcessOrderBookRecord},
    {6, &TIKOProClass::ProcessTradeBookRecord},
    {40, &TIKOProClass::ProcessTradeBookRecord},
    {7, &TIKOProClass::ProcessSummaryRecord},
    {41, &TIKOProClass::ProcessSummaryRecord},
    {8, &TIKOProClass::ProcessSummaryRecord},
    {42, &TIKOProClass::ProcessSummaryRecord},
    {9, &TIKOProClass::ProcessTimeAndSalesRecord},
    {43, &TIKOProClass::ProcessTimeAndSalesRecord},
    {10, &TIKOProClass::ProcessBrokerTradeRecord},
    {44, &TIKOProClass::ProcessBrokerTradeRecord},
    {11, &TIKOProClass::ProcessBrokerTradeRecord},
    {45, &TIKOProClass::ProcessBrokerTradeRecord},
    {12, &TIKOProClass::ProcessNegotiatedOrderRecord},
    {46, &TIKOProClass::ProcessNegotiatedOrderRecord},
    {13, &TIKOProClass::ProcessNegotiatedOrderRecord},
    {47, &TIKOProClass::ProcessNegotiatedOrderRecord},
    {14, &TIKOProClass::ProcessNegotiatedRemovalRecord},
    {48, &TIKOProClass::ProcessNegotiatedRemovalRecord},
    {15, &TIKOProClass::ProcessOrderQueueRecord},
    {71, &TIKOProClass::ProcessOrderQueueRecord},
    {18, &TIKOProClass::ProcessWorldIndexRecord},
    {62, &TIKOProClass::ProcessWorldIndexRecord},
    {19, &TIKOProClass::ProcessCurrencyRecord},
    {63, &TIKOProClass::ProcessCurrencyRecord},
    {20, &TIKOProClass::ProcessNewsRecord},
    {25, &TIKOProClass::ProcessStockListRecord},
    {31, &TIKOProClass::ProcessStockListRecord},
    {35, &TIKOProClass::ProcessStockListRecord},
    {27, &TIKOProClass::ProcessRemarkRecord},
    {56, &TIKOProClass::ProcessRemarkRecord},
    {28, &TIKOProClass::ProcessNotationRecord},
    {57, &TIKOProClass::ProcessNotationRecord},
    {29, &TIKOProClass::ProcessEtfNavRecord},
    {30, &TIKOProClass::ProcessEtfOrderRecord},
    {32, &TIKOProClass::ProcessExchangeNoticeRecord},
    {33, &TIKOProClass::ProcessOrderDetailRecord},
    {54, &TIKOProClass::ProcessOrderDetailRecord},
};

constexpr std::array<TIKOProClass::RecordHandler, 256> IndexByType()
{
    std::array<TIKOProClass::RecordHandler, 256> index{};
    for (const Entry& entry : Entries)
        index[entry.Type] = entry.Handler;
    return index;
}

constexpr std::array<TIKOProClass::RecordHandler, 256> ByType = IndexByType();
} // namespace

TIKOProClass::RecordHandler FindRecordHandler(std::uint8_t type)
{
    return ByType[type];
}
