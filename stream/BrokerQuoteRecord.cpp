/*
 * Packs and unpacks one broker's totals through the single Fields list, so both directions agree
 * on each offset.
 */
#include "stream/BrokerQuoteRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> BrokerQuoteRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<BrokerQuoteRecord> BrokerQuoteRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<BrokerQuoteRecord>(data);
}
