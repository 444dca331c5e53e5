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

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Text(0, 16, self.Code);
        v.Text(16, 16, self.Region);
        v.Text(32, 24, self.LastUpdate);
        v.Float(56, self.Previous);
        v.Float(60, self.Open);
        v.Float(64, self.High);
        v.Float(68, self.Low);
        v.Float(72, self.Last);
        v.Double(80, self.Volume);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<WorldIndexRecord> FromBytes(std::span<const std::uint8_t> data);
};
