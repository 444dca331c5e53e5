/*
 * Writes and reads the 56-byte short record through one layout.
 */
#include "stream/ShortRecord.h"

#include "stream/WireFormat.h"

std::array<std::uint8_t, ShortRecord::Size> ShortRecord::ToBytes() const
{
    // Fields covers only byte 0 and bytes 2 to 17, so the zeroed array supplies the rest.
    std::array<std::uint8_t, Size> bytes{};
    Fields(*this, WireFormat::Writer(bytes.data()));
    return bytes;
}

ShortRecord ShortRecord::FromBytes(const std::uint8_t* data)
{
    ShortRecord record;
    Fields(record, WireFormat::Reader(data));
    return record;
}
