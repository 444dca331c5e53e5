#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// A stock's indicative equilibrium, bid and offer prices before a session
/// opens: 64 bytes, deflated only (type 72). The volumes are in shares.
struct IndicativePriceRecord
{
    static constexpr std::size_t Size = 64;
    static constexpr std::uint8_t DeflatedType = 72;

    std::string Code;  ///< up to 16 bytes
    std::string Board; ///< up to 4 bytes
    float EquilibriumPrice = 0;
    double EquilibriumVolume = 0;
    float BidPrice = 0;
    double BidVolume = 0;
    float OfferPrice = 0;
    double OfferVolume = 0;

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Text(0, 16, self.Code);
        v.Text(16, 4, self.Board);
        v.Float(20, self.EquilibriumPrice);
        v.Double(24, self.EquilibriumVolume);
        v.Float(32, self.BidPrice);
        v.Double(40, self.BidVolume);
        v.Float(48, self.OfferPrice);
        v.Double(56, self.OfferVolume);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<IndicativePriceRecord> FromBytes(std::span<const std::uint8_t> data);
};
