#include "stream/ShortRecord.h"

#include "stream/WireFormat.h"

namespace
{
constexpr std::size_t CodeOffset = 2;
constexpr std::size_t CodeWidth = 16;
} // namespace

std::array<std::uint8_t, ShortRecord::Size> ShortRecord::ToBytes() const
{
    std::array<std::uint8_t, Size> bytes{};
    bytes[0] = Action;
    WireFormat::PutText(bytes.data() + CodeOffset, CodeWidth, Code);
    return bytes;
}

ShortRecord ShortRecord::FromBytes(const std::uint8_t* data)
{
    ShortRecord record;
    record.Action = data[0];
    record.Code = WireFormat::GetText(data + CodeOffset, CodeWidth);
    return record;
}
