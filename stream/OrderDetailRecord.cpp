#include "stream/OrderDetailRecord.h"

#include "stream/WireFormat.h"

void OrderDetailRecord::SetOrderNumber(std::uint64_t number)
{
    Low = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
    High = static_cast<std::int32_t>(static_cast<std::uint32_t>(number >> 32));
}

std::uint64_t OrderDetailRecord::GetOrderNumber() const
{
    return (std::uint64_t{static_cast<std::uint32_t>(High)} << 32) | static_cast<std::uint32_t>(Low);
}

std::vector<std::uint8_t> OrderDetailRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutI32(p, Low);
    WireFormat::PutI32(p + 4, High);
    WireFormat::PutText(p + 8, 64, Text);
    return bytes;
}

std::optional<OrderDetailRecord> OrderDetailRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    OrderDetailRecord r;
    r.Low = WireFormat::GetI32(p);
    r.High = WireFormat::GetI32(p + 4);
    r.Text = WireFormat::GetText(p + 8, 64);
    return r;
}
