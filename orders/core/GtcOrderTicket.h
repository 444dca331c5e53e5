#pragma once

#include <chrono>
#include <locale>
#include <string>

#include "engine/requests/order_threads.h"
#include "orders/core/AdvancedOrderTicket.h"

/// What the GTC order dialog holds when Execute sends it: a limit order
/// (its order type is not read) with the session and the order's first and
/// last days.
struct GtcOrderEntry
{
    AdvancedOrderEntry order;
    /// The session choice's index + 1.
    int sessionId = 1;
    /// The server clock's date and the expiry picker's date.
    std::chrono::sys_days effective{};
    std::chrono::sys_days due{};
};

/// One GTC order as the user confirms and sends it: the limit order's checks
/// and lines (AdvancedOrderTicket), under "GTC BUY " or "GTC SELL ", with the
/// days it is held for, and the "newGTCOrder" values. The price shown and
/// sent is the integer part of the price typed.
class GtcOrderTicket
{
public:
    explicit GtcOrderTicket(GtcOrderEntry entry);

    /// "Please select Stock Code", "Please Fill Price" or "Please Fill Volume
    /// (in Lot)", in that order; "" when the order may go.
    std::string Refusal() const;
    /// The confirmation, CR LF ended lines, numbers in `numbers`' grouping.
    std::string Confirmation(const std::locale& numbers) const;
    /// The request's values: no PIN (verified before) and no log note.
    thread_wrapper::GtcOrder Order() const;

private:
    GtcOrderEntry m_Entry;
    AdvancedOrderTicket m_Limit;
};
