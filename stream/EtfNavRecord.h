#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// One rung of an ETF's net-asset-value ladder, for one number of creation
/// units: 128 bytes, plain only.
struct EtfNavRecord
{
    static constexpr std::size_t Size = 128;
    static constexpr std::uint8_t Type = 29;

    std::string EtfCode; ///< up to 32 bytes
    std::int32_t UnitSize = 0;
    std::int64_t CashComponent = 0;
    std::int32_t Unit = 0; ///< the number of creation units of this rung
    std::int64_t Volume = 0;
    std::int64_t CurrentValue = 0;
    std::int64_t BuyValue = 0;
    std::int64_t SellValue = 0;
    double CurrentNav = 0;
    double BuyNav = 0;
    double SellNav = 0;
    double BuySpread = 0;
    double SellSpread = 0;

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Text(0, 32, self.EtfCode);
        v.I32(32, self.UnitSize);
        v.I64(40, self.CashComponent);
        v.I32(48, self.Unit);
        v.I64(56, self.Volume);
        v.I64(64, self.CurrentValue);
        v.I64(72, self.BuyValue);
        v.I64(80, self.SellValue);
        v.Double(88, self.CurrentNav);
        v.Double(96, self.BuyNav);
        v.Double(104, self.SellNav);
        v.Double(112, self.BuySpread);
        v.Double(120, self.SellSpread);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<EtfNavRecord> FromBytes(std::span<const std::uint8_t> data);
};
