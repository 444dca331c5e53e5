/*
 * Encodes and decodes the string-owning form of a trade through WireFormat's record templates.
 */
#include "stream/TradeRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> TradeRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<TradeRecord> TradeRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<TradeRecord>(data);
}
