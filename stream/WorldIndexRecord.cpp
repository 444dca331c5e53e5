#include "stream/WorldIndexRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> WorldIndexRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutText(p, 16, Code);
    WireFormat::PutText(p + 16, 16, Region);
    WireFormat::PutText(p + 32, 24, LastUpdate);
    WireFormat::PutFloat(p + 56, Previous);
    WireFormat::PutFloat(p + 60, Open);
    WireFormat::PutFloat(p + 64, High);
    WireFormat::PutFloat(p + 68, Low);
    WireFormat::PutFloat(p + 72, Last);
    WireFormat::PutDouble(p + 80, Volume);
    return bytes;
}

std::optional<WorldIndexRecord> WorldIndexRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    WorldIndexRecord r;
    r.Code = WireFormat::GetText(p, 16);
    r.Region = WireFormat::GetText(p + 16, 16);
    r.LastUpdate = WireFormat::GetText(p + 32, 24);
    r.Previous = WireFormat::GetFloat(p + 56);
    r.Open = WireFormat::GetFloat(p + 60);
    r.High = WireFormat::GetFloat(p + 64);
    r.Low = WireFormat::GetFloat(p + 68);
    r.Last = WireFormat::GetFloat(p + 72);
    r.Volume = WireFormat::GetDouble(p + 80);
    return r;
}
