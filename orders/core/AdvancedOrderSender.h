#pragma once

#include "orders/core/AdvancedOrderTicket.h"

/// The program's one advanced order worker, as the order forms reach it: the
/// main window owns the worker and the poll that shows the reply, so one
/// order is in flight for the whole program and its result is shown even
/// after the form that sent it is gone.
class AdvancedOrderSender
{
public:
    virtual ~AdvancedOrderSender() = default;

    /// An order is running, or its reply has not been shown yet.
    virtual bool IsAdvancedOrderOut() const = 0;
    /// Sends the order with the session's cookies and polls for its reply;
    /// false, and nothing sent, while an order is out.
    virtual bool SendAdvancedOrder(const AdvancedOrderArguments& order) = 0;
};
