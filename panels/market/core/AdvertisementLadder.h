#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/core/GridRowView.h"

/// The rows of the negotiated market's advertisements of one stock: buying
/// brokers and their bids on the left (grid columns 0 to 2: Buyer, BVol,
/// Bid), offers and selling brokers on the right (3 to 5: Offer, OVol,
/// Seller), the highest bid and the lowest offer in row 0.
///
/// The bound table is an "OBNG." topic (NegotiatedBookColumn): one row per
/// advertisement in arrival order. A rebuild (on the grid's worker) runs only
/// when the table's version moved; an advertisement with a positive price is
/// an offer when its OVol is positive and its Seller named, a bid when its
/// BVol is positive and its Buyer named, so a withdrawn one (volume 0) leaves
/// at the next rebuild while its row stays. Each side is ordered by price
/// ascending, arrival order kept among equal prices; every advertisement has
/// its own grid row. Threads as GridRowView: cell reads on the GUI thread
/// take the table's lock.
class AdvertisementLadder : public GridRowView
{
public:
    enum LadderColumn
    {
        kBuyerColumn = 0,
        kBidVolumeColumn = 1,
        kBidColumn = 2,
        kOfferColumn = 3,
        kOfferVolumeColumn = 4,
        kSellerColumn = 5,
    };
    static constexpr int kReservedRows = 2000;
    /// The colour of a broker or price cell the engine left uncoloured (white).
    static constexpr int kUncoloured = 0xFFFFFF;

    /// Declares the six columns (width 30, right-aligned, black background, no summary).
    AdvertisementLadder();

    /// GUI thread: the larger of the shown bid and offer counts.
    int GetLadderRowCount() const;
    /// GUI thread: the data row shown at a grid position; -1 for an empty position.
    int LadderDataRow(int row, int col) const;
    /// GUI thread: text cells as they are, prices and volumes above 0 without
    /// decimals, integers from 1; else empty.
    std::string GetLadderCellText(int row, int col) const;
    /// GUI thread: Buyer, Bid, Offer and Seller take the text colour the
    /// engine set on the row's Buyer, Price or Seller cell, white without
    /// one, on black; nothing for the volume columns (the column's look).
    std::optional<GridCellStyle> GetLadderCellStyle(int row, int col) const;

    const std::vector<int>& GetShownOffers() const { return GetShownRows(); }
    const std::vector<int>& GetShownBids() const { return GetShownSecondaryRows(); }

protected:
    bool DoRebuild() override;
    /// The advertisements show no summary.
    void ComputeSummaries() override {}

private:
    int SideRow(int row, bool bidSide) const;

    // Worker only, under the rebuild lock.
    const DataTable* m_SeenTable = nullptr;
    int m_SeenVersion = 0;
    bool m_Seen = false;
};
