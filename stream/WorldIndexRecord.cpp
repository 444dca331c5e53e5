/*
 * Converts a world index record to and from its 96 bytes, driven by its Fields list.
 */
#include "stream/WorldIndexRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> WorldIndexRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<WorldIndexRecord> WorldIndexRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<WorldIndexRecord>(data);
}
