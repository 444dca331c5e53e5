#pragma once

#include <cstdint>
#include <string>

/// Where the order tracking window asks which queue an exchange order
/// stands in: in the program, the engine's order-number request and the
/// detail texts its stream brings back. GUI thread only.
class OrderDetailLookup
{
public:
    virtual ~OrderDetailLookup() = default;

    /// Asks the stream for the detail of exchange order `orderNumber`.
    virtual void RequestOrderByIdxNumber(std::uint64_t orderNumber) = 0;
    /// The detail text come for `orderNumber` (its queue's key, possibly
    /// empty); false while none has come.
    virtual bool GetOrderDetail(std::uint64_t orderNumber, std::string& text) = 0;
};
