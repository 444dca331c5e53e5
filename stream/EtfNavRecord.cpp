/*
 * Serialises one ladder rung both ways by handing the record type to WireFormat's shared
 * templates.
 */
#include "stream/EtfNavRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> EtfNavRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<EtfNavRecord> EtfNavRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<EtfNavRecord>(data);
}
