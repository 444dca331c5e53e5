/*
 * Builds stream requests and converts them to and from their fixed 176 bytes. An order-tracking
 * key is split at its dots, its board and side become one-byte codes, and its price must parse or
 * no record results. ToBytes and FromBytes walk the same field list in opposite directions.
 */
#include "stream/SubscriptionRecord.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "stream/WireFormat.h"

namespace
{
/// A decimal number at the start of the text, after white space; trailing
/// characters are ignored. Read without the C locale, whose decimal point
/// may be a comma on this desktop.
std::optional<float> ReadPrice(const std::string& text)
{
    const char* p = text.data();
    const char* end = p + text.size();
    // std::from_chars accepts neither leading white space nor a plus sign, so both are stepped
    // over first.
    while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    if (p != end && *p == '+')
        ++p;
    double value = 0;
    const auto [rest, ec] = std::from_chars(p, end, value);
    // from_chars also reads "inf" and "nan", and converting a double beyond float's range is
    // undefined, so both are refused before the cast.
    if (ec != std::errc() || rest == p || !std::isfinite(value) ||
        std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}
} // namespace

std::uint8_t SubscriptionRecord::BoardByte(const std::string& board)
{
    if (board == "RG")
        return 1;
    if (board == "TN")
        return 2;
    if (board == "NG")
        return 3;
    return 0;
}

std::optional<SubscriptionRecord> SubscriptionRecord::FromOrderTrackingKey(const std::string& key,
                                                                           std::uint8_t action)
{
    const std::vector<std::string> parts = SplitTopicKey(key);
    if (parts.size() < 4)
        return std::nullopt;
    const std::optional<float> price = ReadPrice(parts[3]);
    if (!price)
        return std::nullopt;
    SubscriptionRecord record;
    record.Action = action;
    record.StockCode = parts[0];
    record.Board = BoardByte(parts[1]);
    // An unknown side becomes 0 and the key is still accepted, unlike a bad price.
    record.Side = parts[2] == "B" ? 'B' : parts[2] == "O" ? 'O' : 0;
    record.Price = *price;
    return record;
}

void SubscriptionRecord::SetOrderNumber(std::uint64_t number)
{
    Param1 = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
    Param2 = static_cast<std::int32_t>(static_cast<std::uint32_t>(number >> 32));
}

std::uint64_t SubscriptionRecord::GetOrderNumber() const
{
    // Each half goes through uint32_t first: a low half stored as -1 would otherwise sign-extend
    // and overwrite the high half with ones.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(Param2)) << 32 |
           static_cast<std::uint32_t>(Param1);
}

std::array<std::uint8_t, SubscriptionRecord::Size> SubscriptionRecord::ToBytes() const
{
    // The zero fill matters: Writer leaves text padding and gaps such as bytes 50 to 161
    // untouched.
    std::array<std::uint8_t, Size> bytes{};
    Fields(*this, WireFormat::Writer(bytes.data()));
    return bytes;
}

SubscriptionRecord SubscriptionRecord::FromBytes(const std::uint8_t* data)
{
    SubscriptionRecord record;
    Fields(record, WireFormat::Reader(data));
    return record;
}

std::vector<std::string> SplitTopicKey(const std::string& key)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < key.size())
    {
        const std::size_t dot = key.find('.', start);
        if (dot == std::string::npos)
        {
            parts.push_back(key.substr(start));
            break;
        }
        parts.push_back(key.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}
