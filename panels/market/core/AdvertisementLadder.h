#pragma once

#include <optional>
#include <string>
#include <vector>

#include "panels/market/core/TwoSidedLadder.h"

/// The rows of the negotiated market's advertisements of one stock: buying
/// brokers and their bids on the left (grid columns 0 to 2: Buyer, BVol,
/// Bid), offers and selling brokers on the right (3 to 5: Offer, OVol,
/// Seller), the highest bid and the lowest offer in row 0.
///
/// The bound table is an "OBNG." topic (NegotiatedBookColumn): one row per
/// advertisement in arrival order. An advertisement with a positive price is
/// an offer when its OVol is positive and its Seller named, a bid when its
/// BVol is positive and its Buyer named, so a withdrawn one (volume 0) leaves
/// at the next rebuild while its row stays. Each side is ordered by price
/// ascending, arrival order kept among equal prices; every advertisement has
/// its own grid row. Rebuilds and threads as TwoSidedLadder.
class AdvertisementLadder : public TwoSidedLadder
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

    /// GUI thread: Buyer, Bid, Offer and Seller take the text colour the
    /// engine set on the row's Buyer, Price or Seller cell, white without
    /// one, on black; nothing for the volume columns (the column's look).
    std::optional<GridCellStyle> GetLadderCellStyle(int row, int col) const override;

protected:
    Sides SideOf(const DataRow& row) const override;
    /// The advertisements show no summary.
    void ComputeSummaries() override {}
};
