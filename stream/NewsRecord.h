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

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<NewsRecord> FromBytes(std::span<const std::uint8_t> data);
};
