/*
 * Builds one GTC order around an inner limit-order ticket. That ticket supplies the refusal, most
 * confirmation lines and the price, volume and stock values, while session and dates come from the
 * entry itself. Confirmation and Order run no check, so Refusal has to be asked first.
 */
#include "orders/core/GtcOrderTicket.h"

#include <utility>

#include "orders/core/GtcExpiry.h"

namespace
{
AdvancedOrderEntry AsLimitOrder(AdvancedOrderEntry entry)
{
    entry.orderType = 0;
    return entry;
}
} // namespace

// `m_Limit` is built from `m_Entry`, not from the moved-from parameter. Members are initialised in
// declaration order, so `m_Entry` must stay declared before `m_Limit`.
GtcOrderTicket::GtcOrderTicket(GtcOrderEntry entry)
    : m_Entry(std::move(entry)), m_Limit(AsLimitOrder(m_Entry.order))
{
}

std::string GtcOrderTicket::Refusal() const
{
    return m_Limit.Refusal();
}

std::string GtcOrderTicket::Confirmation(const std::locale& numbers) const
{
    // Side 1 is a sell; any other value reads as a buy.
    std::string text = m_Entry.order.side == 1 ? "GTC SELL \r\n\r\n" : "GTC BUY \r\n\r\n";
    // A blank line under the validity, unlike the day order's.
    text += m_Limit.LimitLines(numbers) + "\r\n";
    text += m_Limit.AutoOrderLines();
    text += "Effective from " + GtcExpiry::IsoDate(m_Entry.effective) + "\r\n";
    text += "Until " + GtcExpiry::IsoDate(m_Entry.due) + "\r\n";
    return text;
}

thread_wrapper::GtcOrder GtcOrderTicket::Order() const
{
    const AdvancedOrderArguments limit = m_Limit.Arguments();
    thread_wrapper::GtcOrder order;
    order.account = limit.account;
    order.command = limit.command;
    order.expiry = limit.expiry;
    // Narrowed to eight bits, so the id must lie within 0 to 255 to arrive unchanged.
    order.sessionId = static_cast<std::uint8_t>(m_Entry.sessionId);
    order.price = static_cast<unsigned int>(limit.price);
    order.volume = limit.volumeInLot;
    order.autoBS = limit.autoBuySell;
    order.autoPriceFraction = limit.autoBuySellPriceFrac;
    order.effectiveDate = GtcExpiry::DateNumber(m_Entry.effective);
    order.dueDate = GtcExpiry::DateNumber(m_Entry.due);
    order.market = limit.boardCode;
    order.stockCode = limit.stockCode;
    return order;
}
