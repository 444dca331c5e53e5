#include "stream/IndicativePriceRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> IndicativePriceRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutText(p, 16, Code);
    WireFormat::PutText(p + 16, 4, Board);
    WireFormat::PutFloat(p + 20, EquilibriumPrice);
    WireFormat::PutDouble(p + 24, EquilibriumVolume);
    WireFormat::PutFloat(p + 32, BidPrice);
    WireFormat::PutDouble(p + 40, BidVolume);
    WireFormat::PutFloat(p + 48, OfferPrice);
    WireFormat::PutDouble(p + 56, OfferVolume);
    return bytes;
}

std::optional<IndicativePriceRecord> IndicativePriceRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    IndicativePriceRecord r;
    r.Code = WireFormat::GetText(p, 16);
    r.Board = WireFormat::GetText(p + 16, 4);
    r.EquilibriumPrice = WireFormat::GetFloat(p + 20);
    r.EquilibriumVolume = WireFormat::GetDouble(p + 24);
    r.BidPrice = WireFormat::GetFloat(p + 32);
    r.BidVolume = WireFormat::GetDouble(p + 40);
    r.OfferPrice = WireFormat::GetFloat(p + 48);
    r.OfferVolume = WireFormat::GetDouble(p + 56);
    return r;
}
