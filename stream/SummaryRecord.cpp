/*
 * Turns a broker's trading summary into its 160 wire bytes and back through WireFormat's record
 * templates.
 */
#include "stream/SummaryRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> SummaryRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<SummaryRecord> SummaryRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<SummaryRecord>(data);
}
