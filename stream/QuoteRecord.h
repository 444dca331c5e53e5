#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// A stock's quote on one board: the day's prices, totals, best bid and
/// offer, and the day's buying and selling split by domestic and foreign
/// investors. 220 bytes; the plain form (type 2) and the deflated one
/// (type 36) share the layout. Volumes are in lots of 100 shares, values in
/// rupiah.
struct QuoteRecord
{
    static constexpr std::size_t Size = 220;
    static constexpr std::uint8_t Type = 2;
    static constexpr std::uint8_t DeflatedType = 36;

    /// One investor group's trading on one side.
    struct Side
    {
        double Volume = 0;
        double Value = 0;
        std::int32_t Frequency = 0;
    };

    std::string Code;  ///< up to 16 bytes
    std::string Board; ///< up to 4 bytes
    float Previous = 0;
    float Open = 0;
    float High = 0;
    float Low = 0;
    float Last = 0;
    double Volume = 0;
    double Value = 0;
    std::int32_t Frequency = 0;
    float BestBidPrice = 0;
    double BestBidVolume = 0;
    float BestOfferPrice = 0;
    double BestOfferVolume = 0;
    double LastVolume = 0;
    Side ForeignSell;
    Side ForeignBuy;
    Side DomesticSell;
    Side DomesticBuy;

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<QuoteRecord> FromBytes(std::span<const std::uint8_t> data);
};
