/*
 * Converts a quote to and from its 220-byte record, both ways through QuoteFields::Fields.
 */
#include "stream/QuoteRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> QuoteRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<QuoteRecord> QuoteRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<QuoteRecord>(data);
}
