/*
 * Converts an index record to and from bytes, both ways through the one offset list in Fields.
 */
#include "stream/IndexRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> IndexRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<IndexRecord> IndexRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<IndexRecord>(data);
}
