#include "stream/TradeRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> TradeRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutI64(p, TradeNumber);
    WireFormat::PutText(p + 8, 16, TradeTime);
    WireFormat::PutText(p + 24, 4, Board);
    WireFormat::PutText(p + 28, 16, Code);
    WireFormat::PutFloat(p + 44, Previous);
    WireFormat::PutFloat(p + 48, Price);
    WireFormat::PutDouble(p + 56, Volume);
    WireFormat::PutText(p + 64, 4, Buyer);
    p[68] = static_cast<std::uint8_t>(BuyerType);
    WireFormat::PutText(p + 69, 4, Seller);
    p[73] = static_cast<std::uint8_t>(SellerType);
    p[96] = static_cast<std::uint8_t>(TradeType);
    return bytes;
}

std::optional<TradeRecord> TradeRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    // Filled in place: returning a filled record would move every text once more.
    std::optional<TradeRecord> result(std::in_place);
    TradeRecord& r = *result;
    r.TradeNumber = WireFormat::GetI64(p);
    r.TradeTime = WireFormat::GetText(p + 8, 16);
    r.Board = WireFormat::GetText(p + 24, 4);
    r.Code = WireFormat::GetText(p + 28, 16);
    r.Previous = WireFormat::GetFloat(p + 44);
    r.Price = WireFormat::GetFloat(p + 48);
    r.Volume = WireFormat::GetDouble(p + 56);
    r.Buyer = WireFormat::GetText(p + 64, 4);
    r.BuyerType = static_cast<char>(p[68]);
    r.Seller = WireFormat::GetText(p + 69, 4);
    r.SellerType = static_cast<char>(p[73]);
    r.TradeType = static_cast<char>(p[96]);
    return result;
}
