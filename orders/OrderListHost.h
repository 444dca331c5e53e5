#pragma once

#include <string>

class wxKeyEvent;

/// What an order list panel needs of the main window, given by its factory.
/// GUI thread only; the host outlives the panels it is given to.
class OrderListHost
{
public:
    virtual ~OrderListHost() = default;

    /// Fetches the account's order list; every open order list reloads once
    /// the reply is read (OnOrderListUpdated).
    virtual void RefreshOrderList(const std::string& account) = 0;
    /// Fetches the account's trade list.
    virtual void RefreshTradeList(const std::string& account) = 0;
    /// The main window's shortcut command of a key press ("" for none).
    virtual std::string CommandOfKey(const wxKeyEvent& event) const = 0;
    /// Opens "Order Tracking" for the exchange's order number `idxNumber` on
    /// the main window's current workspace page; nothing without a page.
    virtual void TrackOrder(const std::string& idxNumber) = 0;
};
