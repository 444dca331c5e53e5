#include "stream/OrderQueueRecord.h"

#include <fmt/format.h>

#include "stream/WireFormat.h"

namespace
{
constexpr std::size_t PlainStatusOffset = 72;
constexpr std::size_t RemainingOffset = 72;
constexpr std::size_t DeflatedStatusOffset = 80;
} // namespace

std::vector<std::uint8_t> OrderQueueRecord::ToBytes(std::uint8_t type) const
{
    const bool deflated = type == DeflatedType;
    std::vector<std::uint8_t> bytes(deflated ? DeflatedSize : Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutText(p, 16, Code);
    WireFormat::PutText(p + 16, 4, Board);
    WireFormat::PutText(p + 20, 16, OrderTime);
    WireFormat::PutFloat(p + 36, Price);
    p[40] = static_cast<std::uint8_t>(Side);
    WireFormat::PutI64(p + 48, OrderNumber);
    WireFormat::PutDouble(p + 56, OrderVolume);
    WireFormat::PutDouble(p + 64, TradedVolume);
    if (deflated)
    {
        WireFormat::PutDouble(p + RemainingOffset, RemainingVolume);
        p[DeflatedStatusOffset] = static_cast<std::uint8_t>(Status);
    }
    else
    {
        p[PlainStatusOffset] = static_cast<std::uint8_t>(Status);
    }
    return bytes;
}

std::optional<OrderQueueRecord> OrderQueueRecord::FromBytes(std::uint8_t type,
                                                            std::span<const std::uint8_t> data)
{
    const bool deflated = type == DeflatedType;
    // The deflated form's padding after the status is not required: the
    // status byte is the last one read.
    if (data.size() < (deflated ? DeflatedStatusOffset + 1 : Size))
        return std::nullopt;
    const std::uint8_t* p = data.data();
    OrderQueueRecord r;
    r.Code = WireFormat::GetText(p, 16);
    r.Board = WireFormat::GetText(p + 16, 4);
    r.OrderTime = WireFormat::GetText(p + 20, 16);
    r.Price = WireFormat::GetFloat(p + 36);
    r.Side = static_cast<char>(p[40]);
    r.OrderNumber = WireFormat::GetI64(p + 48);
    r.OrderVolume = WireFormat::GetDouble(p + 56);
    r.TradedVolume = WireFormat::GetDouble(p + 64);
    if (deflated)
    {
        r.RemainingVolume = WireFormat::GetDouble(p + RemainingOffset);
        r.Status = static_cast<char>(p[DeflatedStatusOffset]);
    }
    else
    {
        r.Status = static_cast<char>(p[PlainStatusOffset]);
    }
    return r;
}

std::string OrderQueueRecord::TopicKey(const std::string& code, const std::string& board, char side,
                                       float price)
{
    const char* sideText = side == 'B' ? "B" : side == 'O' ? "O" : "";
    return fmt::format("{}.{}.{}.{}", code, board, sideText, price);
}
