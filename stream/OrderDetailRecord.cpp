/*
 * Converts the order detail answer to and from bytes, and splits and joins its 64-bit order
 * number.
 */
#include "stream/OrderDetailRecord.h"

#include "stream/WireFormat.h"

void OrderDetailRecord::SetOrderNumber(std::uint64_t number)
{
    // 0x1FFFFFFFF gives Low -1 and High 1.
    Low = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
    High = static_cast<std::int32_t>(static_cast<std::uint32_t>(number >> 32));
}

std::uint64_t OrderDetailRecord::GetOrderNumber() const
{
    // Each half passes through uint32_t first: a Low of -1 would otherwise sign-extend and set all
    // of the upper 32 bits.
    return (std::uint64_t{static_cast<std::uint32_t>(High)} << 32) | static_cast<std::uint32_t>(Low);
}

std::vector<std::uint8_t> OrderDetailRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<OrderDetailRecord> OrderDetailRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<OrderDetailRecord>(data);
}
