#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// One price level of a stock's order book (side 'B' bid or 'O' offer) or of
/// its trade book (side 'T'): 48 bytes. Volumes are in lots of 100 shares.
struct BookLevelRecord
{
    static constexpr std::size_t Size = 48;
    /// Frame types: plain and deflated.
    static constexpr std::uint8_t OrderBookType = 5;
    static constexpr std::uint8_t OrderBookDeflatedType = 39;
    static constexpr std::uint8_t TradeBookType = 6;
    static constexpr std::uint8_t TradeBookDeflatedType = 40;

    char Side = 0;
    std::string Board; ///< up to 4 bytes
    std::string Code;  ///< up to 19 bytes
    float Price = 0;
    double Volume = 0;
    std::int32_t Frequency = 0; ///< orders at the level, or trades done at it

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Char(0, self.Side);
        v.Text(1, 4, self.Board);
        v.Text(5, 19, self.Code);
        v.Float(24, self.Price);
        v.Double(32, self.Volume);
        v.I32(40, self.Frequency);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<BookLevelRecord> FromBytes(std::span<const std::uint8_t> data);
};
