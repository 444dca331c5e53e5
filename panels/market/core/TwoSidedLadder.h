#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/GridRowView.h"

/// A book shown as two sides of six grid columns: bids in columns 0 to 2,
/// offers in 3 to 5, the best of each side in row 0. Grid row r shows offer
/// r and bid (bid count - 1 - r); a position past the end of its side shows
/// empty cells.
///
/// A rebuild (on the grid's worker) runs only when the bound table's
/// generation moved (another table or any change of this one): every row with a positive price is filed by
/// SideOf into the offer side, the bid side or both, each side ordered by price ascending with table order
/// kept among equal prices. Threads as GridRowView: cell reads on the GUI thread take the table's lock.
class TwoSidedLadder : public GridRowView
{
public:
    static constexpr int kLadderColumns = 6;

    explicit TwoSidedLadder(int reserve) : GridRowView(reserve) {}

    /// GUI thread: the larger of the shown bid and offer counts.
    int GetLadderRowCount() const;
    /// GUI thread: the data row shown at a grid position; -1 for an empty
    /// position or a column outside 0 to 5.
    int LadderDataRow(int row, int col) const;
    /// GUI thread: numbers above 0 in the column's decimals, integers from 1,
    /// characters above 0, texts as they are; else empty.
    std::string GetLadderCellText(int row, int col) const;
    /// GUI thread: the colours of a cell that differ from its column's look;
    /// nothing where the column's look holds.
    virtual std::optional<GridCellStyle> GetLadderCellStyle(int row, int col) const = 0;

    /// GUI thread: the shown sides, data-row indexes by price ascending.
    const std::vector<int>& GetShownOffers() const { return GetShownRows(); }
    const std::vector<int>& GetShownBids() const { return GetShownSecondaryRows(); }

protected:
    /// Where a row stands: its price and the sides it is filed into.
    struct Sides
    {
        float price = 0;
        bool offer = false;
        bool bid = false;
    };
    /// Worker, under the table's lock: the sides of one data row.
    virtual Sides SideOf(const DataRow& row) const = 0;
    /// Text colours (0x00BBGGRR) of the ladder's columns: the outer two
    /// (brokers or frequencies), the volumes, the prices.
    static constexpr int kOuterColour = 0xFF9933;  // (51,153,255)
    static constexpr int kVolumeColour = 0xCCCCCC; // (204,204,204)
    static constexpr int kPriceColour = 0x00FFFF;  // (255,255,0)
    /// A ladder column: 30 wide, right-aligned, centred vertically, in
    /// `textColour` (0x00BBGGRR) on black.
    static GridColumn MakeLadderColumn(const char* label, int dataColumn, int textColour);

    bool DoRebuild() override;

private:
    /// The data row of a side at a grid row; -1 past its end.
    int SideRow(int row, bool bidSide) const;

    // Worker only, under the rebuild lock.
    // The bound table's generation at the last rebuild; 0, which no table
    // has, before the first.
    std::uint64_t m_SeenGeneration = 0;
};
