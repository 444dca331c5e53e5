#pragma once

#include <optional>
#include <string>
#include <vector>

#include "panels/market/core/TwoSidedLadder.h"

/// The rows of the order-book ladder: bid levels on the left (grid columns 0
/// to 2: BFreq, BVol, Bid), offer levels on the right (3 to 5: Offer, OVol,
/// OFreq), the best of each side in row 0.
///
/// The bound table is an order-book topic: one row per price level, columns
/// Price (float), BVol (double), BFreq (int), OVol (double), OFreq (int). A
/// level with a positive price stands on the offer side when OVol and OFreq
/// are positive and on the bid side when BVol and BFreq are (a crossed level
/// stands on both). Sorting and filters play no part. Rows, rebuilds and
/// threads as TwoSidedLadder.
class OrderBookLadder : public TwoSidedLadder
{
public:
    /// Data columns of the order-book topic table.
    enum DataColumn
    {
        kPrice = 0,
        kBidVolume = 1,
        kBidFrequency = 2,
        kOfferVolume = 3,
        kOfferFrequency = 4,
    };
    /// Grid columns of the ladder.
    enum LadderColumn
    {
        kBidFrequencyColumn = 0,
        kBidVolumeColumn = 1,
        kBidColumn = 2,
        kOfferColumn = 3,
        kOfferVolumeColumn = 4,
        kOfferFrequencyColumn = 5,
    };
    static constexpr int kReservedLevels = 2000;

    /// Declares the six columns (width 30, right-aligned, black background).
    OrderBookLadder();

    /// GUI thread: the data cell behind a grid position as a double; `price`
    /// is left unchanged for an empty position or a column above 5.
    void GetCellPrice(int row, int col, double* price) const;
    /// GUI thread: the price a left click on the cell selects, cut toward zero
    /// (0 for an empty Bid or Offer cell); nothing for the other columns.
    std::optional<int> GetClickPrice(int row, int col) const;
    /// GUI thread: the Bid and Offer cells take the Price cell's colours (the
    /// column's where the row sets none); nothing for the other columns.
    std::optional<GridCellStyle> GetPriceCellStyle(int row, int col) const;
    std::optional<GridCellStyle> GetLadderCellStyle(int row, int col) const override
    {
        return GetPriceCellStyle(row, col);
    }

protected:
    Sides SideOf(const DataRow& row) const override;
    /// BVol over the new bids (column 1) and OVol over the new offers (column 4).
    void ComputeSummaries() override;
};
