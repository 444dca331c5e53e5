#include "stream/IndexRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> IndexRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutText(p, 16, Code);
    WireFormat::PutFloat(p + 16, Previous);
    WireFormat::PutFloat(p + 20, Open);
    WireFormat::PutFloat(p + 24, High);
    WireFormat::PutFloat(p + 28, Low);
    WireFormat::PutFloat(p + 32, Last);
    WireFormat::PutDouble(p + 40, Volume);
    WireFormat::PutDouble(p + 48, Value);
    WireFormat::PutI32(p + 56, Frequency);
    return bytes;
}

std::optional<IndexRecord> IndexRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    IndexRecord r;
    r.Code = WireFormat::GetText(p, 16);
    r.Previous = WireFormat::GetFloat(p + 16);
    r.Open = WireFormat::GetFloat(p + 20);
    r.High = WireFormat::GetFloat(p + 24);
    r.Low = WireFormat::GetFloat(p + 28);
    r.Last = WireFormat::GetFloat(p + 32);
    r.Volume = WireFormat::GetDouble(p + 40);
    r.Value = WireFormat::GetDouble(p + 48);
    r.Frequency = WireFormat::GetI32(p + 56);
    return r;
}
