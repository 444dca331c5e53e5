#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// One definition of what a character at one position of a stock's remark
/// string means: 52 bytes, the same layout for remark definitions (plain
/// type 27, deflated 56) and notation definitions (plain 28, deflated 57).
struct RemarkRecord
{
    static constexpr std::size_t Size = 52;
    static constexpr std::uint8_t RemarkType = 27;
    static constexpr std::uint8_t RemarkDeflatedType = 56;
    static constexpr std::uint8_t NotationType = 28;
    static constexpr std::uint8_t NotationDeflatedType = 57;

    /// The index into a remark string that this definition decodes.
    std::int32_t Position = 0;
    std::string Value;       ///< the character(s) found there, up to 8 bytes
    std::string Description; ///< up to 32 bytes
    std::int32_t Start = 0;
    std::int32_t End = 0;

    /// "{:02d}.{}" of the position and the value ("04.M"): the definition's
    /// row key in the remark and notation tables.
    std::string Key() const { return KeyOf(Position, Value); }
    /// The row key of the definition of `value` at `position`.
    static std::string KeyOf(int position, std::string_view value);

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.I32(0, self.Position);
        v.Text(4, 8, self.Value);
        v.Text(12, 32, self.Description);
        v.I32(44, self.Start);
        v.I32(48, self.End);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<RemarkRecord> FromBytes(std::span<const std::uint8_t> data);
};
