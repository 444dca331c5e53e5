#include "stream/RemarkRecord.h"

#include "stream/RemarkKey.h"
#include "stream/WireFormat.h"

std::string RemarkRecord::KeyOf(int position, std::string_view value)
{
    return RemarkKey(position, value);
}

std::vector<std::uint8_t> RemarkRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutI32(p, Position);
    WireFormat::PutText(p + 4, 8, Value);
    WireFormat::PutText(p + 12, 32, Description);
    WireFormat::PutI32(p + 44, Start);
    WireFormat::PutI32(p + 48, End);
    return bytes;
}

std::optional<RemarkRecord> RemarkRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    RemarkRecord r;
    r.Position = WireFormat::GetI32(p);
    r.Value = WireFormat::GetText(p + 4, 8);
    r.Description = WireFormat::GetText(p + 12, 32);
    r.Start = WireFormat::GetI32(p + 44);
    r.End = WireFormat::GetI32(p + 48);
    return r;
}
