#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// An exchange rate: 40 bytes, plain (type 19) or deflated (63).
struct CurrencyRecord
{
    static constexpr std::size_t Size = 40;
    static constexpr std::uint8_t Type = 19;
    static constexpr std::uint8_t DeflatedType = 63;

    std::string Code; ///< up to 8 bytes
    std::string Base; ///< the currency the rate is in, up to 8 bytes
    float Last = 0;
    float Bid = 0;
    float Ask = 0;

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Text(0, 8, self.Code);
        v.Text(8, 8, self.Base);
        v.Float(16, self.Last);
        v.Float(20, self.Bid);
        v.Float(24, self.Ask);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<CurrencyRecord> FromBytes(std::span<const std::uint8_t> data);
};
