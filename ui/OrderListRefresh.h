#pragma once

/// What an order-list panel (window type 18) offers the workspace page: the
/// main window has read a fresh order list. Implemented by the panel
/// alongside `CustomPanel`. GUI thread only.
class OrderListRefresh
{
public:
    virtual ~OrderListRefresh() = default;
    virtual void OnOrderListUpdated() = 0;
};
