#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// The state of one ETF order of a customer: 408 bytes, plain only. Units
/// are creation units, volumes shares, values rupiah.
struct EtfOrderRecord
{
    static constexpr std::size_t Size = 408;
    static constexpr std::uint8_t Type = 30;

    std::string CustomerId;     ///< up to 8 bytes
    std::string OrderId;        ///< up to 16 bytes
    std::uint8_t Status = 0;    ///< 1 open, 2 matched, 5 cancelled
    std::uint8_t OrderType = 0; ///< 0 batch, 1 underlying, 2 primary
    char Option = 0;
    std::uint8_t Side = 0; ///< 0 buy, 1 sell
    char SourceId = 0;
    char WithdrawSourceId = 0;
    std::int32_t OrderDate = 0;
    std::int32_t OrderTime = 0;
    std::int32_t LastExecDate = 0;
    std::int32_t LastExecTime = 0;
    double Nav = 0;
    double LastNav = 0;
    std::int64_t OrderedUnits = 0;
    std::int64_t RemainingUnits = 0;
    std::int64_t TradedUnits = 0;
    std::int64_t OrderedVolume = 0;
    std::int64_t RemainingVolume = 0;
    std::int64_t TradedVolume = 0;
    std::int64_t DoneVolume = 0;
    std::int64_t TradedValue = 0;
    std::int64_t DoneValue = 0;
    std::string Reference;      ///< the parent order's id, up to 16 bytes
    std::string BufferAccount;  ///< up to 16 bytes
    std::string TradingAccount; ///< up to 16 bytes
    std::string EtfCode;        ///< up to 32 bytes
    std::string InputUser;      ///< up to 64 bytes
    std::string WithdrawnBy;    ///< up to 64 bytes
    std::string Ip;             ///< up to 32 bytes
    std::string WithdrawIp;     ///< up to 32 bytes

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Text(0, 8, self.CustomerId);
        v.Text(8, 16, self.OrderId);
        v.Byte(24, self.Status);
        v.Byte(25, self.OrderType);
        v.Char(26, self.Option);
        v.Byte(27, self.Side);
        v.Char(28, self.SourceId);
        v.Char(29, self.WithdrawSourceId);
        v.I32(32, self.OrderDate);
        v.I32(36, self.OrderTime);
        v.I32(40, self.LastExecDate);
        v.I32(44, self.LastExecTime);
        v.Double(48, self.Nav);
        v.Double(56, self.LastNav);
        v.I64(64, self.OrderedUnits);
        v.I64(72, self.RemainingUnits);
        v.I64(80, self.TradedUnits);
        v.I64(88, self.OrderedVolume);
        v.I64(96, self.RemainingVolume);
        v.I64(104, self.TradedVolume);
        v.I64(112, self.DoneVolume);
        v.I64(120, self.TradedValue);
        v.I64(128, self.DoneValue);
        v.Text(136, 16, self.Reference);
        v.Text(152, 16, self.BufferAccount);
        v.Text(168, 16, self.TradingAccount);
        v.Text(184, 32, self.EtfCode);
        v.Text(216, 64, self.InputUser);
        v.Text(280, 64, self.WithdrawnBy);
        v.Text(344, 32, self.Ip);
        v.Text(376, 32, self.WithdrawIp);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<EtfOrderRecord> FromBytes(std::span<const std::uint8_t> data);
};
