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

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<EtfNavRecord> FromBytes(std::span<const std::uint8_t> data);
};
