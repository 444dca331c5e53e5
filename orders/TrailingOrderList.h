#pragma once

#include "orders/HeldOrderListPanel.h"

/// "Trailing Order List" (window type 44): the trailing orders the trading
/// server holds for one account (TrailingOrders), with "New Trailing Buy"
/// and "New Trailing Sell". While the account's table has no rows a notice
/// on the feature's responsible use shows in the grid's place. A bulk
/// withdrawal takes one table row every 50 ms; "Chk" shows its sum; the
/// tooltip is the row's description, else its due date; the header follows
/// the translations of the skins "Dark" and "Material".
class TrailingOrderList : public HeldOrderListPanel
{
public:
    static constexpr int WindowTypeNumber = 44;

    TrailingOrderList(wxWindow* parent, HeldOrderListServices services);

    /// The kind's columns, labels, requests and pace.
    static const HeldOrderListKind& Kind();
};
