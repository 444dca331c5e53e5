#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// One advertisement of the negotiated market, a bid or an offer: 112 bytes.
/// Whether it bids or offers is told by the frame type, not by the record.
struct NegotiatedOrderRecord
{
    static constexpr std::size_t Size = 112;
    static constexpr std::uint8_t BidType = 12;
    static constexpr std::uint8_t BidDeflatedType = 46;
    static constexpr std::uint8_t OfferType = 13;
    static constexpr std::uint8_t OfferDeflatedType = 47;

    std::int64_t OrderNumber = 0;
    std::string Board;  ///< up to 4 bytes; "NG" on a sound record
    std::string Code;   ///< up to 16 bytes
    std::string Broker; ///< the advertiser, up to 4 bytes
    float Price = 0;
    double Volume = 0; ///< lots of 100 shares

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.I64(0, self.OrderNumber);
        v.Text(24, 4, self.Board);
        v.Text(28, 16, self.Code);
        v.Text(44, 4, self.Broker);
        v.Float(48, self.Price);
        v.Double(56, self.Volume);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<NegotiatedOrderRecord> FromBytes(std::span<const std::uint8_t> data);
};
