#include "stream/NewsRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> NewsRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutI32(p, Sequence);
    WireFormat::PutText(p + 40, 24, RecordTime);
    WireFormat::PutText(p + 64, 8, Source);
    WireFormat::PutText(p + 72, 256, Title);
    return bytes;
}

std::optional<NewsRecord> NewsRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    NewsRecord r;
    r.Sequence = WireFormat::GetI32(p);
    r.RecordTime = WireFormat::GetText(p + 40, 24);
    r.Source = WireFormat::GetText(p + 64, 8);
    r.Title = WireFormat::GetText(p + 72, 256);
    return r;
}
