#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// The answer to an order-number request: the order's detail text (its
/// queue key, code "." board "." side "." price): 72 bytes.
struct OrderDetailRecord
{
    static constexpr std::size_t Size = 72;
    static constexpr std::uint8_t Type = 33;
    static constexpr std::uint8_t DeflatedType = 54;

    /// The exchange order number in two signed halves, low first.
    std::int32_t Low = 0;
    std::int32_t High = 0;
    std::string Text; ///< up to 64 bytes

    /// The halves of an exchange order number.
    void SetOrderNumber(std::uint64_t number);
    std::uint64_t GetOrderNumber() const;

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.I32(0, self.Low);
        v.I32(4, self.High);
        v.Text(8, 64, self.Text);
    }

    std::vector<std::uint8_t> ToBytes() const;
    /// None when the data are shorter than Size.
    static std::optional<OrderDetailRecord> FromBytes(std::span<const std::uint8_t> data);
};
