/*
 * Converts a negotiated advertisement to and from bytes; these do not tell bid from offer, so
 * callers must keep the frame type.
 */
#include "stream/NegotiatedOrderRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> NegotiatedOrderRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<NegotiatedOrderRecord> NegotiatedOrderRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<NegotiatedOrderRecord>(data);
}
