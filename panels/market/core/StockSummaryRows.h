#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/GridRowView.h"

/// The rows of the live broker summary ("STSM." topic: one row per broker,
/// Code, then the buy, sell and net figures of all, domestic and foreign
/// investors). Normal view: the four columns Code, B Vol, S Vol and N Vol,
/// sorted and filtered as any grid. Split view: the buyers ranked by B Vol
/// beside the sellers ranked by S Vol.
///
/// In the split view a rebuild lists every row twice, by BVOL (largest first)
/// as the buyer list and by SVOL as the seller list; among equal volumes the
/// row committed later (the higher table position) comes first, and a row
/// lacking the cell ranks as 0. It runs only when the table's generation moved,
/// or the view was just switched. Grid row i shows buyer i in columns 0 and 1
/// and seller i in columns 2 and 3.
///
/// Threads as GridRowView: the switch may be flipped on the GUI thread while
/// a rebuild runs; the rebuild reads it once.
class StockSummaryRows : public GridRowView
{
public:
    /// Data columns of the topic table the rows read.
    static constexpr int kBrokerColumn = 0;
    static constexpr int kBuyVolumeColumn = 2;
    static constexpr int kSellVolumeColumn = 6;
    static constexpr int kNetVolumeColumn = 9;
    static constexpr int kReservedRows = 2000;

    /// Declares the four columns of the normal view.
    StockSummaryRows();

    /// GUI thread: switches the view; either way the next rebuild runs.
    void SetSplitView(bool split);
    bool IsSplitView() const { return m_Split.load(); }

    // Split view, GUI thread, grid coordinates.
    /// The longer of the two lists.
    int GetSplitRowCount() const;
    /// "Buyer", "B Vol", "S Vol", "Seller"; empty beyond.
    static std::string GetSplitLabel(int col);
    /// The data row behind a split cell: the buyer list's for columns 0 and
    /// 1, the seller list's for 2 and 3; -1 past a list's end.
    int SplitDataRow(int row, int col) const;
    std::string GetSplitCellText(int row, int col) const;
    /// The code columns (0 and 3) in the colours of the row's first cell, or
    /// the column's own where the row has none; nothing for the volume
    /// columns and past a list's end.
    std::optional<GridCellStyle> GetSplitCellStyle(int row, int col) const;

protected:
    bool DoRebuild() override;

private:
    /// The data column a split column reads: 0, 2, 6, 0.
    static int SplitDataColumn(int col);
    bool RebuildSplit();

    std::atomic<bool> m_Split{false};
    std::atomic<bool> m_SplitStale{true};
    // Worker only, under the rebuild lock.
    // The bound table's generation at the last split rebuild; 0, which no
    // table has, before the first.
    std::uint64_t m_SeenGeneration = 0;
};
