#include "stream/LoginRecord.h"

#include "stream/WireFormat.h"

namespace
{
constexpr std::size_t UserOffset = 82;
constexpr std::size_t SessionOffset = 114;
constexpr std::size_t IdWidth = 32;
constexpr std::size_t VersionOffset = 146;
constexpr std::size_t VersionWidth = 16;
} // namespace

std::array<std::uint8_t, LoginRecord::Size> LoginRecord::ToBytes() const
{
    std::array<std::uint8_t, Size> bytes{};
    bytes[0] = 1;
    WireFormat::PutText(bytes.data() + UserOffset, IdWidth, UserId);
    WireFormat::PutText(bytes.data() + SessionOffset, IdWidth, SessionId);
    WireFormat::PutText(bytes.data() + VersionOffset, VersionWidth, Version);
    return bytes;
}

LoginRecord LoginRecord::FromBytes(const std::uint8_t* data)
{
    LoginRecord record;
    record.UserId = WireFormat::GetText(data + UserOffset, IdWidth);
    record.SessionId = WireFormat::GetText(data + SessionOffset, IdWidth);
    record.Version = WireFormat::GetText(data + VersionOffset, VersionWidth);
    return record;
}
