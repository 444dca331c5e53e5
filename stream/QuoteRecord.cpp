#include "stream/QuoteRecord.h"

#include "stream/WireFormat.h"

namespace
{
// Each group is its volume, its value, then its frequency.
constexpr std::size_t ForeignSellOffset = 128;
constexpr std::size_t ForeignBuyOffset = 152;
constexpr std::size_t DomesticSellOffset = 176;
constexpr std::size_t DomesticBuyOffset = 200;

void PutSide(std::uint8_t* p, const QuoteRecord::Side& side)
{
    WireFormat::PutDouble(p, side.Volume);
    WireFormat::PutDouble(p + 8, side.Value);
    WireFormat::PutI32(p + 16, side.Frequency);
}

QuoteRecord::Side GetSide(const std::uint8_t* p)
{
    return {WireFormat::GetDouble(p), WireFormat::GetDouble(p + 8), WireFormat::GetI32(p + 16)};
}
} // namespace

std::vector<std::uint8_t> QuoteRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutText(p, 16, Code);
    WireFormat::PutText(p + 16, 4, Board);
    WireFormat::PutFloat(p + 20, Previous);
    WireFormat::PutFloat(p + 24, Open);
    WireFormat::PutFloat(p + 28, High);
    WireFormat::PutFloat(p + 32, Low);
    WireFormat::PutFloat(p + 36, Last);
    WireFormat::PutDouble(p + 48, Volume);
    WireFormat::PutDouble(p + 56, Value);
    WireFormat::PutI32(p + 64, Frequency);
    WireFormat::PutFloat(p + 88, BestBidPrice);
    WireFormat::PutDouble(p + 96, BestBidVolume);
    WireFormat::PutFloat(p + 104, BestOfferPrice);
    WireFormat::PutDouble(p + 112, BestOfferVolume);
    WireFormat::PutDouble(p + 120, LastVolume);
    PutSide(p + ForeignSellOffset, ForeignSell);
    PutSide(p + ForeignBuyOffset, ForeignBuy);
    PutSide(p + DomesticSellOffset, DomesticSell);
    PutSide(p + DomesticBuyOffset, DomesticBuy);
    return bytes;
}

std::optional<QuoteRecord> QuoteRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    // Filled in place: returning a filled record would move every text once more.
    std::optional<QuoteRecord> result(std::in_place);
    QuoteRecord& r = *result;
    r.Code = WireFormat::GetText(p, 16);
    r.Board = WireFormat::GetText(p + 16, 4);
    r.Previous = WireFormat::GetFloat(p + 20);
    r.Open = WireFormat::GetFloat(p + 24);
    r.High = WireFormat::GetFloat(p + 28);
    r.Low = WireFormat::GetFloat(p + 32);
    r.Last = WireFormat::GetFloat(p + 36);
    r.Volume = WireFormat::GetDouble(p + 48);
    r.Value = WireFormat::GetDouble(p + 56);
    r.Frequency = WireFormat::GetI32(p + 64);
    r.BestBidPrice = WireFormat::GetFloat(p + 88);
    r.BestBidVolume = WireFormat::GetDouble(p + 96);
    r.BestOfferPrice = WireFormat::GetFloat(p + 104);
    r.BestOfferVolume = WireFormat::GetDouble(p + 112);
    r.LastVolume = WireFormat::GetDouble(p + 120);
    r.ForeignSell = GetSide(p + ForeignSellOffset);
    r.ForeignBuy = GetSide(p + ForeignBuyOffset);
    r.DomesticSell = GetSide(p + DomesticSellOffset);
    r.DomesticBuy = GetSide(p + DomesticBuyOffset);
    return result;
}
