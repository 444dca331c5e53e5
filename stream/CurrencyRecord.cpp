/*
 * Turns an exchange rate into bytes and back; a layout change belongs in Fields, not here.
 */
#include "stream/CurrencyRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> CurrencyRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<CurrencyRecord> CurrencyRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<CurrencyRecord>(data);
}
