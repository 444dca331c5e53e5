#include "stream/BookLevelRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> BookLevelRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    p[0] = static_cast<std::uint8_t>(Side);
    WireFormat::PutText(p + 1, 4, Board);
    WireFormat::PutText(p + 5, 19, Code);
    WireFormat::PutFloat(p + 24, Price);
    WireFormat::PutDouble(p + 32, Volume);
    WireFormat::PutI32(p + 40, Frequency);
    return bytes;
}

std::optional<BookLevelRecord> BookLevelRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    BookLevelRecord r;
    r.Side = static_cast<char>(p[0]);
    r.Board = WireFormat::GetText(p + 1, 4);
    r.Code = WireFormat::GetText(p + 5, 19);
    r.Price = WireFormat::GetFloat(p + 24);
    r.Volume = WireFormat::GetDouble(p + 32);
    r.Frequency = WireFormat::GetI32(p + 40);
    return r;
}
