/*
 * Converts a news headline to and from its fixed-size bytes, both ways through the Fields list.
 */
#include "stream/NewsRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> NewsRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<NewsRecord> NewsRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<NewsRecord>(data);
}
