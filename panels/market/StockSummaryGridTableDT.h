#pragma once

#include <locale>
#include <string>

#include "panels/market/core/StockSummaryRows.h"
#include "ui/CustomGridTableDT.h"

/// The live broker summary's grid table: its rows (StockSummaryRows), the
/// key shown and the board last given, which owners read. In the split view
/// the labels, texts, row count and code-cell colours are the split view's;
/// otherwise the plain table's. GUI thread only.
class StockSummaryGridTableDT : public CustomGridTableDT
{
public:
    explicit StockSummaryGridTableDT(const std::locale& numbers);

    /// "STSM." + code + "." + board, or empty.
    void SetKey(const std::string& key) { m_Key = key; }
    const std::string& GetKey() const { return m_Key; }
    void SetBoard(const std::string& board) { m_Board = board; }
    const std::string& GetBoard() const { return m_Board; }

    StockSummaryRows& GetSummaryRows() { return m_Rows; }
    const StockSummaryRows& GetSummaryRows() const { return m_Rows; }

    int GetNumberRows() override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    bool CellsFollowRowView() const override { return false; }
    void SetValue(int row, int col, const wxString& value) override;
    wxString GetColLabelValue(int col) override;
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

private:
    StockSummaryRows& m_Rows;
    std::string m_Key;
    std::string m_Board;
};
