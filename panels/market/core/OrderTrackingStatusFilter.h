#pragma once

#include "panels/market/core/ExactTextFilter.h"

/// The status filter of an order queue, on its "ST" column: "All" passes
/// every order, "Q", "C" or "D" only the orders whose status is exactly that
/// ("q" and "QQ" are not "Q"). Threads as CustomGridFilter.
class OrderTrackingStatusFilter : public ExactTextFilter
{
public:
    /// "All".
    OrderTrackingStatusFilter() : ExactTextFilter(Every) {}
};
