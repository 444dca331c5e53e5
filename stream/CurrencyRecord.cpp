#include "stream/CurrencyRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> CurrencyRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutText(p, 8, Code);
    WireFormat::PutText(p + 8, 8, Base);
    WireFormat::PutFloat(p + 16, Last);
    WireFormat::PutFloat(p + 20, Bid);
    WireFormat::PutFloat(p + 24, Ask);
    return bytes;
}

std::optional<CurrencyRecord> CurrencyRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    CurrencyRecord r;
    r.Code = WireFormat::GetText(p, 8);
    r.Base = WireFormat::GetText(p + 8, 8);
    r.Last = WireFormat::GetFloat(p + 16);
    r.Bid = WireFormat::GetFloat(p + 20);
    r.Ask = WireFormat::GetFloat(p + 24);
    return r;
}
