#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <utility>

/// What the stream delivers for other threads to pick up: the last exchange
/// notice and the detail texts of exchange order numbers. The engine thread
/// writes, any thread reads; every operation takes the concern's lock.
class ExchangeNotices
{
public:
    static constexpr std::size_t NoticeSize = 176;
    using Notice = std::array<std::uint8_t, NoticeSize>;

    /// Keeps the first NoticeSize bytes of `record` whole.
    void SetNotice(std::span<const std::uint8_t> record);
    /// A copy of the last exchange notice, zero-filled until one arrives.
    Notice GetNotice() const;

    /// Order details by exchange order number (low and high halves).
    void SetOrderDetail(int low, int high, const std::string& text);
    /// False while no detail of that number has come.
    bool GetOrderDetail(int low, int high, std::string& text) const;
    bool HasOrderDetail(int low, int high) const;
    void ClearOrderDetails();

private:
    mutable std::mutex m_Lock;
    Notice m_Notice{};
    std::map<std::pair<int, int>, std::string> m_OrderDetails;
};
