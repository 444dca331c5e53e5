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

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<BrokerQuoteRecord> FromBytes(std::span<const std::uint8_t> data);
};
