#include "stream/SummaryRecord.h"

#include "stream/WireFormat.h"

namespace
{
// Each side is its frequency, then its value, then its volume (value first).
constexpr std::size_t DomesticBuyOffset = 24;
constexpr std::size_t ForeignBuyOffset = 56;
constexpr std::size_t DomesticSellOffset = 88;
constexpr std::size_t ForeignSellOffset = 120;

void PutSide(std::uint8_t* p, const SummaryRecord::Side& side)
{
    WireFormat::PutI32(p, side.Frequency);
    WireFormat::PutDouble(p + 8, side.Value);
    WireFormat::PutDouble(p + 16, side.Volume);
}

SummaryRecord::Side GetSide(const std::uint8_t* p)
{
    return {WireFormat::GetI32(p), WireFormat::GetDouble(p + 8), WireFormat::GetDouble(p + 16)};
}
} // namespace

std::vector<std::uint8_t> SummaryRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutText(p, 16, StockCode);
    WireFormat::PutText(p + 16, 4, BrokerCode);
    WireFormat::PutText(p + 20, 4, Board);
    PutSide(p + DomesticBuyOffset, DomesticBuy);
    PutSide(p + ForeignBuyOffset, ForeignBuy);
    PutSide(p + DomesticSellOffset, DomesticSell);
    PutSide(p + ForeignSellOffset, ForeignSell);
    return bytes;
}

std::optional<SummaryRecord> SummaryRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    SummaryRecord r;
    r.StockCode = WireFormat::GetText(p, 16);
    r.BrokerCode = WireFormat::GetText(p + 16, 4);
    r.Board = WireFormat::GetText(p + 20, 4);
    r.DomesticBuy = GetSide(p + DomesticBuyOffset);
    r.ForeignBuy = GetSide(p + ForeignBuyOffset);
    r.DomesticSell = GetSide(p + DomesticSellOffset);
    r.ForeignSell = GetSide(p + ForeignSellOffset);
    return r;
}
