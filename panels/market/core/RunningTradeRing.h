#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/core/GridRowView.h"

/// The screen lines of the running trade over the engine's ring of the last
/// 250 trades.
///
/// The engine writes the trade with sequence number s (the ring table's
/// append count when it came) into ring row s % 250. The panel shows n lines
/// (SetVisibleRows, from its height); each new trade goes on the next line,
/// wrapping to the top, so line i shows the newest trade whose sequence
/// number is i modulo n. The row list holds those sequence numbers, not row
/// indexes: a rebuild with c trades counted, q = c / n and r = c % n puts
/// q·n + i on the lines i < r and (q − 1)·n + i on the others once a lap is
/// complete. n = 0 gives no lines.
///
/// A rebuild (the grid's worker) runs only when the ring changed (its version
/// or a Clear) or the sort column moved since the last one; it gives nothing
/// while the sort column is not the ring's own short line number (sort column
/// -1, or a view column over a short data column). A change of n alone waits
/// for the next trade. The lines of "Time" and "Code" are yellow when written
/// during an even lap and cyan during an odd one, so the colour changes just
/// below the newest trade.
///
/// Threads as GridRowView: the line count is atomic; cell reads on the GUI
/// thread take the ring table's lock.
class RunningTradeRing : public GridRowView
{
public:
    /// Rows of the engine's ring.
    static constexpr int kRingRows = 250;
    /// The shown columns, in view order.
    enum ViewColumn
    {
        kTime = 0,
        kCode,
        kBoard,
        kPrice,
        kVolume,
        kChange,
        kChangePercent,
        kBuyerType,
        kBuyer,
        kSeller,
        kSellerType,
        kColumnCount
    };
    /// The yellow of lines written during an even lap, (252,255,0), as 0x00BBGGRR.
    static constexpr int kEvenLapColour = 0x00FFFC;
    /// The cyan of lines written during an odd lap, (0,255,255).
    static constexpr int kOddLapColour = 0xFFFF00;
    /// "Prc" to "S" in a row that sets no colour of its own.
    static constexpr int kWhite = 0xFFFFFF;

    /// Declares the 11 columns; no line until SetVisibleRows.
    RunningTradeRing();

    /// n, the number of screen lines; negative values count as 0. Any thread.
    void SetVisibleRows(int lines) { m_VisibleRows.store(lines < 0 ? 0 : lines); }
    int GetVisibleRows() const { return m_VisibleRows.load(); }

    /// GUI thread: the sequence number on a line (read backwards while the
    /// sort is descending); none for a line the list does not reach.
    std::optional<int> GetLineTrade(int line) const;
    /// GUI thread: the cell's text: texts as they are, chars as one
    /// character, shorts and ints in plain decimal, floats and doubles in the
    /// number locale with the column's decimals, zeros and negatives
    /// included. Empty for a line without a trade, a trade no longer or not
    /// yet in the ring's rows, a column outside 0 to 10 or another type.
    std::string GetLineText(int line, int col) const;
    /// GUI thread: the cell's colours and strike-through; none where the
    /// column's own look holds ("Mkt", and every cell of a line without a
    /// trade in the ring's rows).
    std::optional<GridCellStyle> GetLineStyle(int line, int col) const;

protected:
    bool DoRebuild() override;

private:
    /// The ring row of the trade on `line`; -1 when there is none. Use under the table's lock.
    int RingRow(const DataTable& table, int line) const;

    std::atomic<int> m_VisibleRows{0};

    // Worker only, under the rebuild lock.
    const DataTable* m_SeenTable = nullptr;
    std::uint64_t m_SeenGeneration = 0;
    int m_SeenSortColumn = -1;
    bool m_Seen = false;
};
