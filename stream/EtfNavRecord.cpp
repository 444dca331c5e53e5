#include "stream/EtfNavRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> EtfNavRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutText(p, 32, EtfCode);
    WireFormat::PutI32(p + 32, UnitSize);
    WireFormat::PutI64(p + 40, CashComponent);
    WireFormat::PutI32(p + 48, Unit);
    WireFormat::PutI64(p + 56, Volume);
    WireFormat::PutI64(p + 64, CurrentValue);
    WireFormat::PutI64(p + 72, BuyValue);
    WireFormat::PutI64(p + 80, SellValue);
    WireFormat::PutDouble(p + 88, CurrentNav);
    WireFormat::PutDouble(p + 96, BuyNav);
    WireFormat::PutDouble(p + 104, SellNav);
    WireFormat::PutDouble(p + 112, BuySpread);
    WireFormat::PutDouble(p + 120, SellSpread);
    return bytes;
}

std::optional<EtfNavRecord> EtfNavRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    EtfNavRecord r;
    r.EtfCode = WireFormat::GetText(p, 32);
    r.UnitSize = WireFormat::GetI32(p + 32);
    r.CashComponent = WireFormat::GetI64(p + 40);
    r.Unit = WireFormat::GetI32(p + 48);
    r.Volume = WireFormat::GetI64(p + 56);
    r.CurrentValue = WireFormat::GetI64(p + 64);
    r.BuyValue = WireFormat::GetI64(p + 72);
    r.SellValue = WireFormat::GetI64(p + 80);
    r.CurrentNav = WireFormat::GetDouble(p + 88);
    r.BuyNav = WireFormat::GetDouble(p + 96);
    r.SellNav = WireFormat::GetDouble(p + 104);
    r.BuySpread = WireFormat::GetDouble(p + 112);
    r.SellSpread = WireFormat::GetDouble(p + 120);
    return r;
}
