#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stream/WireFormat.h"

/// One investor group's trading on one side of a quote.
struct QuoteSide
{
    double Volume = 0;
    double Value = 0;
    std::int32_t Frequency = 0;

    /// Its layout from offset `at`: volume, value, then frequency.
    template <class Self, class Visit>
    static void Fields(Self& self, std::size_t at, Visit&& v)
    {
        v.Double(at, self.Volume);
        v.Double(at + 8, self.Value);
        v.I32(at + 16, self.Frequency);
    }
};

/// A quote's fields and their layout, with its texts held as `Text`: owned
/// in QuoteRecord, pointing into the record's bytes in QuoteRecordView.
template <class Text>
struct QuoteFields
{
    using Side = QuoteSide;

    Text Code;  ///< up to 16 bytes
    Text Board; ///< up to 4 bytes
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

    /// The layout: every field once, at its offset. Writing walks it with
    /// WireFormat::Writer, reading with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Text(0, 16, self.Code);
        v.Text(16, 4, self.Board);
        v.Float(20, self.Previous);
        v.Float(24, self.Open);
        v.Float(28, self.High);
        v.Float(32, self.Low);
        v.Float(36, self.Last);
        v.Double(48, self.Volume);
        v.Double(56, self.Value);
        v.I32(64, self.Frequency);
        v.Float(88, self.BestBidPrice);
        v.Double(96, self.BestBidVolume);
        v.Float(104, self.BestOfferPrice);
        v.Double(112, self.BestOfferVolume);
        v.Double(120, self.LastVolume);
        Side::Fields(self.ForeignSell, 128, v);
        Side::Fields(self.ForeignBuy, 152, v);
        Side::Fields(self.DomesticSell, 176, v);
        Side::Fields(self.DomesticBuy, 200, v);
    }
};

/// A stock's quote on one board: the day's prices, totals, best bid and
/// offer, and the day's buying and selling split by domestic and foreign
/// investors. 220 bytes; the plain form (type 2) and the deflated one
/// (type 36) share the layout. Volumes are in lots of 100 shares, values in
/// rupiah.
struct QuoteRecord : QuoteFields<std::string>
{
    static constexpr std::size_t Size = 220;
    static constexpr std::uint8_t Type = 2;
    static constexpr std::uint8_t DeflatedType = 36;

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<QuoteRecord> FromBytes(std::span<const std::uint8_t> data);
};

/// A quote read in place, for handlers that only pass its fields on: its
/// texts point into the record's bytes and are valid as long as those are.
struct QuoteRecordView : QuoteFields<std::string_view>
{
    static constexpr std::size_t Size = QuoteRecord::Size;

    /// Fills `quote` from the record's bytes; false when they are shorter than Size.
    /// In line: a quote read into the caller's view needs no copy of the view.
    static bool Read(std::span<const std::uint8_t> data, QuoteRecordView& quote)
    {
        return WireFormat::ReadInto(data, quote);
    }
};
