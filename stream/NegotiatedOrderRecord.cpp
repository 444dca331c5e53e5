#include "stream/NegotiatedOrderRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> NegotiatedOrderRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutI64(p, OrderNumber);
    WireFormat::PutText(p + 24, 4, Board);
    WireFormat::PutText(p + 28, 16, Code);
    WireFormat::PutText(p + 44, 4, Broker);
    WireFormat::PutFloat(p + 48, Price);
    WireFormat::PutDouble(p + 56, Volume);
    return bytes;
}

std::optional<NegotiatedOrderRecord> NegotiatedOrderRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    NegotiatedOrderRecord r;
    r.OrderNumber = WireFormat::GetI64(p);
    r.Board = WireFormat::GetText(p + 24, 4);
    r.Code = WireFormat::GetText(p + 28, 16);
    r.Broker = WireFormat::GetText(p + 44, 4);
    r.Price = WireFormat::GetFloat(p + 48);
    r.Volume = WireFormat::GetDouble(p + 56);
    return r;
}
