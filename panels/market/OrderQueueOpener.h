#pragma once

#include <string>

/// Where an order book's "Order &Queue" command opens its window: in the
/// program, the main window's current workspace page. GUI thread only.
class OrderQueueOpener
{
public:
    virtual ~OrderQueueOpener() = default;

    /// True while an order queue window can be opened now (a page is
    /// selected and has a creator for the window type).
    virtual bool CanOpenOrderQueue() const = 0;
    /// Opens an order queue window for `param` ("code.board.B|O.price").
    virtual void OpenOrderQueue(const std::string& param) = 0;
};
