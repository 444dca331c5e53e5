#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// An index of another market: 96 bytes, plain (type 18) or deflated (62).
struct WorldIndexRecord
{
    static constexpr std::size_t Size = 96;
    static constexpr std::uint8_t Type = 18;
    static constexpr std::uint8_t DeflatedType = 62;

    std::string Code;       ///< up to 16 bytes
    std::string Region;     ///< up to 16 bytes
    std::string LastUpdate; ///< the time of the last update as the server writes it, up to 24 bytes
    float Previous = 0;
    float Open = 0;
    float High = 0;
    float Low = 0;
    float Last = 0;
    double Volume = 0;

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<WorldIndexRecord> FromBytes(std::span<const std::uint8_t> data);
};
