#include "stream/LoginRecord.h"

#include "stream/WireFormat.h"

std::array<std::uint8_t, LoginRecord::Size> LoginRecord::ToBytes() const
{
    std::array<std::uint8_t, Size> bytes{};
    // The first byte is always 1; no member holds it and reading leaves it out.
    bytes[0] = 1;
    Fields(*this, WireFormat::Writer(bytes.data()));
    return bytes;
}

LoginRecord LoginRecord::FromBytes(const std::uint8_t* data)
{
    LoginRecord record;
    Fields(record, WireFormat::Reader(data));
    return record;
}
