#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// A notice of the exchange (a suspension or an activation): 176 bytes,
/// plain only. The engine keeps the last one whole; bytes 8 to 39 are kept
/// but not read.
struct ExchangeNoticeRecord
{
    static constexpr std::size_t Size = 176;
    static constexpr std::uint8_t Type = 32;
    static constexpr std::size_t KindOffset = 40;
    static constexpr std::size_t TextOffset = 41;

    std::int64_t Number = 0; ///< only a notice numbered above 0 is kept
    char Kind = 0;
    std::string Text; ///< up to 135 bytes, in the exchange's 8-bit code page

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.I64(0, self.Number);
        v.Char(KindOffset, self.Kind);
        v.Text(TextOffset, Size - TextOffset, self.Text);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<ExchangeNoticeRecord> FromBytes(std::span<const std::uint8_t> data);
};
