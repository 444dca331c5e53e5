/*
 * Converts a price level to and from its wire bytes; both directions take their offsets from
 * Fields alone.
 */
#include "stream/BookLevelRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> BookLevelRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<BookLevelRecord> BookLevelRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<BookLevelRecord>(data);
}
