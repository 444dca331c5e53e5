#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// One order queued at one price of a stock. The plain form (80 bytes) has
/// the status at 72; the deflated form carries the remaining volume there and
/// the status at 80 (88 bytes, the last 7 padding). Volumes are in shares.
struct OrderQueueRecord
{
    static constexpr std::uint8_t Type = 15;
    static constexpr std::uint8_t DeflatedType = 71;
    static constexpr std::size_t Size = 80;
    static constexpr std::size_t DeflatedSize = 88;

    std::string Code;      ///< up to 16 bytes
    std::string Board;     ///< up to 4 bytes
    std::string OrderTime; ///< up to 16 bytes
    float Price = 0;
    char Side = 0; ///< 'B' or 'O'
    std::int64_t OrderNumber = 0;
    double OrderVolume = 0;
    double TradedVolume = 0;
    double RemainingVolume = 0; ///< deflated form only
    char Status = 0;

    /// The layout of one form: every field once, at its offset. ToBytes
    /// walks it with WireFormat::Writer, FromBytes with WireFormat::Reader.
    /// The forms part after the traded volume.
    template <class Self, class Visit>
    static void Fields(Self& self, bool deflated, Visit&& v)
    {
        v.Text(0, 16, self.Code);
        v.Text(16, 4, self.Board);
        v.Text(20, 16, self.OrderTime);
        v.Float(36, self.Price);
        v.Char(40, self.Side);
        v.I64(48, self.OrderNumber);
        v.Double(56, self.OrderVolume);
        v.Double(64, self.TradedVolume);
        if (deflated)
        {
            v.Double(72, self.RemainingVolume);
            v.Char(80, self.Status);
        }
        else
        {
            v.Char(72, self.Status);
        }
    }

    /// The key of the order-tracking topic a record of this price and side
    /// fills: code "." board "." side "." price, the side "B", "O" or empty,
    /// the price in the shortest text that reads back as the same float
    /// ("1500", "1502.5"). Panels build their subscription keys with it.
    static std::string TopicKey(const std::string& code, const std::string& board, char side, float price);

    /// The form of the frame type: Type or DeflatedType.
    std::vector<std::uint8_t> ToBytes(std::uint8_t type) const;
    /// None when the data end before the last field of the type's form.
    static std::optional<OrderQueueRecord> FromBytes(std::uint8_t type, std::span<const std::uint8_t> data);
};
