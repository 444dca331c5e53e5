#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The 176-byte record of every subscribe, unsubscribe and list request the
/// terminal sends on the stream (deflated before framing). All integers are
/// little-endian; bytes no field covers are 0.
struct SubscriptionRecord
{
    static constexpr int Size = 176;

    std::uint8_t Action = 0; ///< 1 subscribe (also the order-number request), 0 unsubscribe or list request
    std::uint8_t Board = 0;  ///< BoardByte() of the board text
    std::string StockCode;   ///< cut to 32 bytes (no terminating NUL when full)
    std::string BrokerCode;  ///< cut to 16 bytes
    std::uint8_t Side = 0;   ///< 'B' bid, 'O' offer, 0 none
    float Price = 0;
    std::int32_t Param1 = 0; ///< time and sales; low half of an order number
    std::int32_t Param2 = 0; ///< time and sales; high half of an order number

    /// 1 for "RG", 2 for "TN", 3 for "NG" (exact and case-sensitive), else 0.
    static std::uint8_t BoardByte(const std::string& board);

    /// The record of an order-tracking key "code.board.side.price"; none when
    /// the key has fewer than 4 parts or its price is not a finite number a
    /// float can hold, so a broken key never asks for the queue at price 0.
    static std::optional<SubscriptionRecord> FromOrderTrackingKey(const std::string& key,
                                                                  std::uint8_t action);

    /// The exchange order number of the order-number request, in the eight
    /// bytes of the two parameters.
    void SetOrderNumber(std::uint64_t number);
    std::uint64_t GetOrderNumber() const;

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Byte(0, self.Action);
        v.Byte(1, self.Board);
        v.Text(2, 32, self.StockCode);
        v.Text(34, 16, self.BrokerCode);
        v.Byte(162, self.Side);
        v.Float(164, self.Price);
        v.I32(168, self.Param1);
        v.I32(172, self.Param2);
    }

    std::array<std::uint8_t, Size> ToBytes() const;
    /// Reads a record back (the simulated broker and tests); `data` holds Size bytes.
    static SubscriptionRecord FromBytes(const std::uint8_t* data);
};

/// Splits a topic key at ".". Empty parts between dots count; an empty text
/// after the last dot does not, so "A.B." has two parts.
std::vector<std::string> SplitTopicKey(const std::string& key);
