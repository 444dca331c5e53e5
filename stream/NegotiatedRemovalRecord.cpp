/*
 * Converts a withdrawal to and from bytes; unlike the advertisement, it carries its side itself,
 * at offset 28.
 */
#include "stream/NegotiatedRemovalRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> NegotiatedRemovalRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<NegotiatedRemovalRecord> NegotiatedRemovalRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<NegotiatedRemovalRecord>(data);
}
