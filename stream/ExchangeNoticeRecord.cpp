#include "stream/ExchangeNoticeRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> ExchangeNoticeRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutI64(p, Number);
    p[KindOffset] = static_cast<std::uint8_t>(Kind);
    WireFormat::PutText(p + TextOffset, Size - TextOffset, Text);
    return bytes;
}

std::optional<ExchangeNoticeRecord> ExchangeNoticeRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    ExchangeNoticeRecord r;
    r.Number = WireFormat::GetI64(p);
    r.Kind = static_cast<char>(p[KindOffset]);
    r.Text = WireFormat::GetText(p + TextOffset, Size - TextOffset);
    return r;
}
