#include "stream/EtfOrderRecord.h"

#include "stream/WireFormat.h"

namespace
{
struct TextField
{
    std::size_t Offset;
    std::size_t Width;
};
constexpr TextField ReferenceField{136, 16};
constexpr TextField BufferAccountField{152, 16};
constexpr TextField TradingAccountField{168, 16};
constexpr TextField EtfCodeField{184, 32};
constexpr TextField InputUserField{216, 64};
constexpr TextField WithdrawnByField{280, 64};
constexpr TextField IpField{344, 32};
constexpr TextField WithdrawIpField{376, 32};
} // namespace

std::vector<std::uint8_t> EtfOrderRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    const auto put = [p](TextField f, const std::string& text)
    {
        WireFormat::PutText(p + f.Offset, f.Width, text);
    };
    WireFormat::PutText(p, 8, CustomerId);
    WireFormat::PutText(p + 8, 16, OrderId);
    p[24] = Status;
    p[25] = OrderType;
    p[26] = static_cast<std::uint8_t>(Option);
    p[27] = Side;
    p[28] = static_cast<std::uint8_t>(SourceId);
    p[29] = static_cast<std::uint8_t>(WithdrawSourceId);
    WireFormat::PutI32(p + 32, OrderDate);
    WireFormat::PutI32(p + 36, OrderTime);
    WireFormat::PutI32(p + 40, LastExecDate);
    WireFormat::PutI32(p + 44, LastExecTime);
    WireFormat::PutDouble(p + 48, Nav);
    WireFormat::PutDouble(p + 56, LastNav);
    WireFormat::PutI64(p + 64, OrderedUnits);
    WireFormat::PutI64(p + 72, RemainingUnits);
    WireFormat::PutI64(p + 80, TradedUnits);
    WireFormat::PutI64(p + 88, OrderedVolume);
    WireFormat::PutI64(p + 96, RemainingVolume);
    WireFormat::PutI64(p + 104, TradedVolume);
    WireFormat::PutI64(p + 112, DoneVolume);
    WireFormat::PutI64(p + 120, TradedValue);
    WireFormat::PutI64(p + 128, DoneValue);
    put(ReferenceField, Reference);
    put(BufferAccountField, BufferAccount);
    put(TradingAccountField, TradingAccount);
    put(EtfCodeField, EtfCode);
    put(InputUserField, InputUser);
    put(WithdrawnByField, WithdrawnBy);
    put(IpField, Ip);
    put(WithdrawIpField, WithdrawIp);
    return bytes;
}

std::optional<EtfOrderRecord> EtfOrderRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    const auto get = [p](TextField f)
    {
        return WireFormat::GetText(p + f.Offset, f.Width);
    };
    EtfOrderRecord r;
    r.CustomerId = WireFormat::GetText(p, 8);
    r.OrderId = WireFormat::GetText(p + 8, 16);
    r.Status = p[24];
    r.OrderType = p[25];
    r.Option = static_cast<char>(p[26]);
    r.Side = p[27];
    r.SourceId = static_cast<char>(p[28]);
    r.WithdrawSourceId = static_cast<char>(p[29]);
    r.OrderDate = WireFormat::GetI32(p + 32);
    r.OrderTime = WireFormat::GetI32(p + 36);
    r.LastExecDate = WireFormat::GetI32(p + 40);
    r.LastExecTime = WireFormat::GetI32(p + 44);
    r.Nav = WireFormat::GetDouble(p + 48);
    r.LastNav = WireFormat::GetDouble(p + 56);
    r.OrderedUnits = WireFormat::GetI64(p + 64);
    r.RemainingUnits = WireFormat::GetI64(p + 72);
    r.TradedUnits = WireFormat::GetI64(p + 80);
    r.OrderedVolume = WireFormat::GetI64(p + 88);
    r.RemainingVolume = WireFormat::GetI64(p + 96);
    r.TradedVolume = WireFormat::GetI64(p + 104);
    r.DoneVolume = WireFormat::GetI64(p + 112);
    r.TradedValue = WireFormat::GetI64(p + 120);
    r.DoneValue = WireFormat::GetI64(p + 128);
    r.Reference = get(ReferenceField);
    r.BufferAccount = get(BufferAccountField);
    r.TradingAccount = get(TradingAccountField);
    r.EtfCode = get(EtfCodeField);
    r.InputUser = get(InputUserField);
    r.WithdrawnBy = get(WithdrawnByField);
    r.Ip = get(IpField);
    r.WithdrawIp = get(WithdrawIpField);
    return r;
}
