#pragma once

#include <cstdint>
#include <span>

class ExchangeNotices;
class Subscriptions;

/// The handlers of single values the stream carries for other parts of the
/// terminal: the exchange's last notice, the detail texts of looked-up
/// orders, and the ETF ladders and order states the ETF dialogs show.
/// Engine thread.
class NoticeRecords
{
public:
    NoticeRecords(ExchangeNotices& notices, Subscriptions& subscriptions)
        : m_Notices(notices), m_Subscriptions(subscriptions)
    {
    }

    /// An exchange notice (32), kept whole when its number is above 0.
    void ExchangeNotice(std::uint8_t type, std::span<const std::uint8_t> record);
    /// The detail text of an exchange order number (33, 54).
    void OrderDetail(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A rung of an ETF's net-asset-value ladder (29).
    void EtfNav(std::uint8_t type, std::span<const std::uint8_t> record);
    /// The state of a customer's ETF order (30).
    void EtfOrder(std::uint8_t type, std::span<const std::uint8_t> record);

private:
    ExchangeNotices& m_Notices;
    Subscriptions& m_Subscriptions;
};
