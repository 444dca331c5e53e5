#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stream/WireFormat.h"

/// A trade's fields and their layout, with its texts held as `Text`: owned
/// in TradeRecord, pointing into the record's bytes in TradeRecordView.
template <class Text>
struct TradeFields
{
    std::int64_t TradeNumber = 0;
    Text TradeTime; ///< up to 16 bytes
    Text Board;     ///< up to 4 bytes
    Text Code;      ///< up to 16 bytes
    float Previous = 0;
    float Price = 0;
    double Volume = 0;
    Text Buyer;         ///< broker code, up to 4 bytes
    char BuyerType = 0; ///< 'D' domestic investor, else foreign
    Text Seller;
    char SellerType = 0;
    char TradeType = 0;

    /// The layout: every field once, at its offset. Writing walks it with
    /// WireFormat::Writer, reading with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.I64(0, self.TradeNumber);
        v.Text(8, 16, self.TradeTime);
        v.Text(24, 4, self.Board);
        v.Text(28, 16, self.Code);
        v.Float(44, self.Previous);
        v.Float(48, self.Price);
        v.Double(56, self.Volume);
        v.Text(64, 4, self.Buyer);
        v.Char(68, self.BuyerType);
        v.Text(69, 4, self.Seller);
        v.Char(73, self.SellerType);
        v.Char(96, self.TradeType);
    }
};

/// One trade: 104 bytes. The running trade, a stock's time and sales and a
/// broker's buy and sell trades all use this layout; the frame type tells
/// which. Volume is in lots of 100 shares.
struct TradeRecord : TradeFields<std::string>
{
    static constexpr std::size_t Size = 104;
    static constexpr std::uint8_t RunningTradeType = 1;
    static constexpr std::uint8_t RunningTradeDeflatedType = 52;
    static constexpr std::uint8_t TimeAndSalesType = 9;
    static constexpr std::uint8_t TimeAndSalesDeflatedType = 43;
    static constexpr std::uint8_t BrokerBuyType = 10;
    static constexpr std::uint8_t BrokerBuyDeflatedType = 44;
    static constexpr std::uint8_t BrokerSellType = 11;
    static constexpr std::uint8_t BrokerSellDeflatedType = 45;

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<TradeRecord> FromBytes(std::span<const std::uint8_t> data);
};

/// A trade read in place, for handlers that only pass its fields on: its
/// texts point into the record's bytes and are valid as long as those are.
struct TradeRecordView : TradeFields<std::string_view>
{
    static constexpr std::size_t Size = TradeRecord::Size;

    /// Fills `trade` from the record's bytes; false when they are shorter than Size.
    /// In line: a trade read into the caller's view needs no copy of the view.
    static bool Read(std::span<const std::uint8_t> data, TradeRecordView& trade)
    {
        return WireFormat::ReadInto(data, trade);
    }
};
