#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// A market index of the exchange: 64 bytes, plain (type 3) or deflated (37).
struct IndexRecord
{
    static constexpr std::size_t Size = 64;
    static constexpr std::uint8_t Type = 3;
    static constexpr std::uint8_t DeflatedType = 37;

    std::string Code; ///< up to 16 bytes
    float Previous = 0;
    float Open = 0;
    float High = 0;
    float Low = 0;
    float Last = 0;
    double Volume = 0; ///< lots of 100 shares
    double Value = 0;  ///< rupiah
    std::int32_t Frequency = 0;

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<IndexRecord> FromBytes(std::span<const std::uint8_t> data);
};
