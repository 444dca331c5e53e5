/*
 * Writes and reads the indicative price record through one field list, so both directions agree on
 * the offsets.
 */
#include "stream/IndicativePriceRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> IndicativePriceRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<IndicativePriceRecord> IndicativePriceRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<IndicativePriceRecord>(data);
}
