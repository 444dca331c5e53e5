#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// A news headline: 328 bytes, plain only (type 20).
struct NewsRecord
{
    static constexpr std::size_t Size = 328;
    static constexpr std::uint8_t Type = 20;

    std::int32_t Sequence = 0; ///< only a headline numbered above 0 is kept
    std::string RecordTime;    ///< up to 24 bytes
    std::string Source;        ///< up to 8 bytes
    std::string Title;         ///< up to 256 bytes

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.I32(0, self.Sequence);
        v.Text(40, 24, self.RecordTime);
        v.Text(64, 8, self.Source);
        v.Text(72, 256, self.Title);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<NewsRecord> FromBytes(std::span<const std::uint8_t> data);
};
