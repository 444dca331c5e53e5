#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// One broker's buying and selling across the market on one board: 80
/// bytes, plain (type 4) or deflated (38). Volumes are in lots of 100
/// shares, values in rupiah.
struct BrokerQuoteRecord
{
    static constexpr std::size_t Size = 80;
    static constexpr std::uint8_t Type = 4;
    static constexpr std::uint8_t DeflatedType = 38;

    std::string Broker; ///< up to 4 bytes
    std::string Board;  ///< "RG", "NG" or "TN", up to 4 bytes
    double BuyVolume = 0;
    double BuyValue = 0;
    std::int32_t BuyFrequency = 0;
    double SellVolume = 0;
    double SellValue = 0;
    std::int32_t SellFrequency = 0;

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Text(0, 4, self.Broker);
        v.Text(4, 4, self.Board);
        v.Double(8, self.BuyVolume);
        v.Double(16, self.BuyValue);
        v.I32(24, self.BuyFrequency);
        v.Double(32, self.SellVolume);
        v.Double(40, self.SellValue);
        v.I32(48, self.SellFrequency);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<BrokerQuoteRecord> FromBytes(std::span<const std::uint8_t> data);
};
