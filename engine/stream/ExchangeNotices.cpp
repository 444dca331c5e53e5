#include "engine/stream/ExchangeNotices.h"

#include <algorithm>

void ExchangeNotices::SetNotice(std::span<const std::uint8_t> record)
{
    // The whole record is kept: the heartbeat reads its kind and text, and
    // copies them under the same lock, so it never sees half of two notices.
    std::lock_guard<std::mutex> lock(m_Lock);
    std::copy_n(record.begin(), std::min(record.size(), NoticeSize), m_Notice.begin());
}

ExchangeNotices::Notice ExchangeNotices::GetNotice() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Notice;
}

void ExchangeNotices::SetOrderDetail(int low, int high, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_OrderDetails[{low, high}] = text;
}

bool ExchangeNotices::GetOrderDetail(int low, int high, std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    const auto it = m_OrderDetails.find({low, high});
    if (it == m_OrderDetails.end())
        return false;
    text = it->second;
    return true;
}

bool ExchangeNotices::HasOrderDetail(int low, int high) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_OrderDetails.count({low, high}) > 0;
}

void ExchangeNotices::ClearOrderDetails()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_OrderDetails.clear();
}
