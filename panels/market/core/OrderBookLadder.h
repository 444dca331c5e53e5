#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/core/GridRowView.h"

/// The rows of the order-book ladder: bid levels on the left (grid columns 0
/// to 2: BFreq, BVol, Bid), offer levels on the right (3 to 5: Offer, OVol,
/// OFreq), the best of each side in row 0.
///
/// The bound table is an order-book topic: one row per price level, columns
/// Price (float), BVol (double), BFreq (int), OVol (double), OFreq (int). A
/// rebuild (on the grid's worker) runs only when the table's version moved;
/// it files each level with a positive price into the offer side when OVol
/// and OFreq are positive and into the bid side when BVol and BFreq are (a
/// crossed level stands on both), each side ordered by price ascending with
/// table order kept among equal prices. Sorting and filters play no part.
///
/// Grid row r shows offer r and bid (bid count - 1 - r); a position past the
/// end of its side shows empty cells. Threads as GridRowView: cell reads on
/// the GUI thread take the table's lock.
class OrderBookLadder : public GridRowView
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

    /// GUI thread: the larger of the shown bid and offer counts.
    int GetLadderRowCount() const;
    /// GUI thread: the data row shown at a grid position; -1 for an empty
    /// position or a column above 5.
    int LadderDataRow(int row, int col) const;
    /// GUI thread: the cell's text: numbers above 0 (frequencies from 1), else empty.
    std::string GetLadderCellText(int row, int col) const;
    /// GUI thread: the data cell behind a grid position as a double; `price`
    /// is left unchanged for an empty position or a column above 5.
    void GetCellPrice(int row, int col, double* price) const;
    /// GUI thread: the price a left click on the cell selects, cut toward zero
    /// (0 for an empty Bid or Offer cell); nothing for the other columns.
    std::optional<int> GetClickPrice(int row, int col) const;
    /// GUI thread: the Bid and Offer cells take the Price cell's colours (the
    /// column's where the row sets none); nothing for the other columns.
    std::optional<GridCellStyle> GetPriceCellStyle(int row, int col) const;

    /// GUI thread: the shown sides, data-row indexes by price ascending.
    const std::vector<int>& GetShownOffers() const { return GetShownRows(); }
    const std::vector<int>& GetShownBids() const { return GetShownSecondaryRows(); }

protected:
    bool DoRebuild() override;
    /// BVol over the new bids (column 1) and OVol over the new offers (column 4).
    void ComputeSummaries() override;

private:
    /// The data row of a side at a grid row; -1 past its end.
    int SideRow(int row, bool bidSide) const;

    // Worker only, under the rebuild lock.
    const DataTable* m_SeenTable = nullptr;
    int m_SeenLadderVersion = 0;
    bool m_SeenLadder = false;
};
