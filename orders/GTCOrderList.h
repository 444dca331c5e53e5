#pragma once

#include "orders/HeldOrderListPanel.h"

/// "GTC Order List" (window type 43): the good-till-cancelled orders the
/// trading server holds for one account (GtcOrders), with "New GTC Buy" and
/// "New GTC Sell". A bulk withdrawal takes one table row every 100 ms; the
/// tooltip is the row's cancelling user, else its due date; the header
/// follows the skins "Dark" and "Material" by their own names.
class GTCOrderList : public HeldOrderListPanel
{
public:
    static constexpr int WindowTypeNumber = 43;

    GTCOrderList(wxWindow* parent, HeldOrderListServices services);

    /// The kind's columns, labels, requests and pace.
    static const HeldOrderListKind& Kind();
};
