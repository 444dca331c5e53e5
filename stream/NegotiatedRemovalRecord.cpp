#include "stream/NegotiatedRemovalRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> NegotiatedRemovalRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutI64(p, OrderNumber);
    WireFormat::PutText(p + 8, 16, Code);
    WireFormat::PutText(p + 24, 4, Board);
    p[28] = static_cast<std::uint8_t>(Side);
    return bytes;
}

std::optional<NegotiatedRemovalRecord> NegotiatedRemovalRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    NegotiatedRemovalRecord r;
    r.OrderNumber = WireFormat::GetI64(p);
    r.Code = WireFormat::GetText(p + 8, 16);
    r.Board = WireFormat::GetText(p + 24, 4);
    r.Side = static_cast<char>(p[28]);
    return r;
}
