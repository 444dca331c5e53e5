/*
 * Encodes and decodes a notice; bytes 8 to 39 have no member, so decoding and re-encoding cannot
 * preserve them.
 */
#include "stream/ExchangeNoticeRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> ExchangeNoticeRecord::ToBytes() const
{
    return WireFormat::WriteRecord(*this);
}

std::optional<ExchangeNoticeRecord> ExchangeNoticeRecord::FromBytes(std::span<const std::uint8_t> data)
{
    return WireFormat::ReadRecord<ExchangeNoticeRecord>(data);
}
