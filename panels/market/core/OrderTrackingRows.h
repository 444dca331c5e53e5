#pragma once

#include <string_view>

class DataTable;
class GridRowView;

// What the order tracking windows read from an order queue's rows (the
// order-tracking topic's columns: order number, time, status, volume, done,
// balance; volumes in lots).
namespace OrderTrackingRows
{
/// Whether an order number text names the order `wanted` names: the same
/// whole number ("+5", "0005" and "5" are one order), or the same text
/// where either is no whole number.
bool IsOrderNumber(std::string_view number, std::string_view wanted);

/// The first grid row, from the top as the grid shows them (either sort
/// direction), whose order number is `orderNumber` (IsOrderNumber); -1 when
/// none is. GUI thread (the shown rows); takes the bound table's lock.
int FindOrderViewRow(const GridRowView& rows, std::string_view orderNumber);

/// The balance queued ahead of a tracked order.
struct VolumeLeft
{
    /// Lots of the "Q" rows before the tracked one, in table (arrival)
    /// order; every "Q" row's while the tracked row has not come; 0 once
    /// it is no longer queued.
    int lots = 0;
    /// The tracked order's row is there and no longer "Q".
    bool left = false;
};
/// VolumeLeft of `tracked` (an order number as text, IsOrderNumber) over `table`; takes its lock.
VolumeLeft CountVolumeLeft(const DataTable& table, std::string_view tracked);
} // namespace OrderTrackingRows
