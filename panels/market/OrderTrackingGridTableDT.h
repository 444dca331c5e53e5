#pragma once

#include <locale>
#include <string>

#include "ui/CustomGridTableDT.h"

/// The order queue's grid table: a plain table over one order-tracking
/// topic with room for 2000 orders, and the key it shows ("" for none),
/// which the queue windows read back. GUI thread only.
class OrderTrackingGridTableDT : public CustomGridTableDT
{
public:
    static constexpr int kReservedRows = 2000;

    explicit OrderTrackingGridTableDT(const std::locale& numbers) : CustomGridTableDT(numbers, kReservedRows)
    {
    }

    /// code + "." + board + "." + side + "." + price, or empty.
    void SetKey(const std::string& key) { m_Key = key; }
    const std::string& GetKey() const { return m_Key; }

private:
    std::string m_Key;
};
