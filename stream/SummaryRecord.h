#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// One broker's trading in one stock on one board, split into domestic and
/// foreign investors: 160 bytes. The same record fills a stock's summary by
/// broker and a broker's summary by stock; the frame type tells which.
/// Volumes are in lots of 100 shares, values in rupiah.
struct SummaryRecord
{
    static constexpr std::size_t Size = 160;
    static constexpr std::uint8_t StockSummaryType = 7;
    static constexpr std::uint8_t StockSummaryDeflatedType = 41;
    static constexpr std::uint8_t BrokerSummaryType = 8;
    static constexpr std::uint8_t BrokerSummaryDeflatedType = 42;

    struct Side
    {
        std::int32_t Frequency = 0;
        double Value = 0;
        double Volume = 0;

        /// Its layout from offset `at`: frequency, then value before volume.
        template <class Self, class Visit>
        static void Fields(Self& self, std::size_t at, Visit&& v)
        {
            v.I32(at, self.Frequency);
            v.Double(at + 8, self.Value);
            v.Double(at + 16, self.Volume);
        }
    };

    std::string StockCode;  ///< up to 16 bytes
    std::string BrokerCode; ///< up to 4 bytes
    std::string Board;      ///< up to 4 bytes
    Side DomesticBuy;
    Side ForeignBuy;
    Side DomesticSell;
    Side ForeignSell;

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Text(0, 16, self.StockCode);
        v.Text(16, 4, self.BrokerCode);
        v.Text(20, 4, self.Board);
        Side::Fields(self.DomesticBuy, 24, v);
        Side::Fields(self.ForeignBuy, 56, v);
        Side::Fields(self.DomesticSell, 88, v);
        Side::Fields(self.ForeignSell, 120, v);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<SummaryRecord> FromBytes(std::span<const std::uint8_t> data);
};
