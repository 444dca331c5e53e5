#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// Withdraws one side of a negotiated-market advertisement: 40 bytes.
struct NegotiatedRemovalRecord
{
    static constexpr std::size_t Size = 40;
    static constexpr std::uint8_t Type = 14;
    static constexpr std::uint8_t DeflatedType = 48;

    std::int64_t OrderNumber = 0;
    std::string Code;  ///< up to 16 bytes
    std::string Board; ///< up to 4 bytes; "NG" on a sound record
    char Side = 0;     ///< 'B' or 'O'

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.I64(0, self.OrderNumber);
        v.Text(8, 16, self.Code);
        v.Text(24, 4, self.Board);
        v.Char(28, self.Side);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<NegotiatedRemovalRecord> FromBytes(std::span<const std::uint8_t> data);
};
