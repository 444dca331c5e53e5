/*
 * Encodes and decodes an ETF order; a member left out of Fields would be lost both ways.
 */
#include "stream/EtfOrderRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> EtfOrderRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<EtfOrderRecord> EtfOrderRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<EtfOrderRecord>(data);
}
