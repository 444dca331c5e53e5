#pragma once

#include <locale>

#include "panels/market/core/RunningTradeRing.h"
#include "ui/CustomGridTableDT.h"

/// The running trade's grid table: as many rows as screen lines
/// (m_VisibleRows, set from the panel's size handler), each showing the
/// trade its RunningTradeRing puts there. Bound to the engine's ring table;
/// the rows follow the ring at the next rebuild that finds a new trade.
/// GUI thread only, as every grid table.
class RunningTradeGridTableDT : public CustomGridTableDT
{
public:
    explicit RunningTradeGridTableDT(const std::locale& numbers);

    RunningTradeRing& GetRing() { return m_Ring; }
    const RunningTradeRing& GetRing() const { return m_Ring; }

    /// n, the screen lines; never below 0.
    void SetVisibleRows(int lines) { m_Ring.SetVisibleRows(lines); }
    int GetVisibleRows() const { return m_Ring.GetVisibleRows(); }

    /// n, whatever the list holds: lines without a trade are empty.
    int GetNumberRows() override;
    int GetNumberCols() override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    bool CellsFollowRowView() const override { return false; }
    /// The ring is read-only.
    void SetValue(int row, int col, const wxString& value) override;
    /// The column's attribute; "Time" and "Code" in the line's lap colour
    /// (Code struck through by its bit), "Prc" to "S" in the row's own
    /// colour or white. The column's own where the line has no trade.
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

private:
    RunningTradeRing& m_Ring;
};
