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

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Text(0, 16, self.Code);
        v.Float(16, self.Previous);
        v.Float(20, self.Open);
        v.Float(24, self.High);
        v.Float(28, self.Low);
        v.Float(32, self.Last);
        v.Double(40, self.Volume);
        v.Double(48, self.Value);
        v.I32(56, self.Frequency);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<IndexRecord> FromBytes(std::span<const std::uint8_t> data);
};
