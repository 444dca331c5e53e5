/*
 * Builds the row keys of remark and notation definitions, and converts a definition to and from
 * its 52 bytes through one shared layout.
 */
#include "stream/RemarkRecord.h"

#include "stream/RemarkKey.h"
#include "stream/WireFormat.h"

std::string RemarkRecord::KeyOf(int position, std::string_view value)
{
    return RemarkKey(position, value);
}

std::vector<std::uint8_t> RemarkRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<RemarkRecord> RemarkRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<RemarkRecord>(data);
}
