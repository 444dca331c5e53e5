#include "stream/OrderQueueRecord.h"

#include <fmt/format.h>

#include "stream/WireFormat.h"

namespace
{
// The deflated form's padding after the status is not required: the status
// byte at 80 is the last one read.
constexpr std::size_t DeflatedLeastSize = 81;
} // namespace

std::vector<std::uint8_t> OrderQueueRecord::ToBytes(std::uint8_t type) const
{
    const bool deflated = type == DeflatedType;
    std::vector<std::uint8_t> bytes(deflated ? DeflatedSize : Size);
    Fields(*this, deflated, WireFormat::Writer(bytes.data()));
    return bytes;
}

std::optional<OrderQueueRecord> OrderQueueRecord::FromBytes(std::uint8_t type,
                                                            std::span<const std::uint8_t> data)
{
    const bool deflated = type == DeflatedType;
    if (data.size() < (deflated ? DeflatedLeastSize : Size))
        return std::nullopt;
    // Filled in place: returning a filled record would move every text once more.
    std::optional<OrderQueueRecord> result(std::in_place);
    Fields(*result, deflated, WireFormat::Reader(data.data()));
    return result;
}

std::string OrderQueueRecord::TopicKey(const std::string& code, const std::string& board, char side,
                                       float price)
{
    const char* sideText = side == 'B' ? "B" : side == 'O' ? "O" : "";
    return fmt::format("{}.{}.{}.{}", code, board, sideText, price);
}
