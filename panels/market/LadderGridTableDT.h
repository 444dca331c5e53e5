#pragma once

#include <locale>
#include <memory>
#include <string>

#include "panels/market/core/TwoSidedLadder.h"
#include "ui/CustomGridTableDT.h"

/// A book ladder's grid table: rows, texts and cell colours come from its
/// TwoSidedLadder (row r pairs offer r with the bid counted from the top).
/// Read-only, no summary row. GUI thread only, as every grid table.
class LadderGridTableDT : public CustomGridTableDT
{
public:
    LadderGridTableDT(const std::locale& numbers, std::unique_ptr<TwoSidedLadder> ladder);

    /// The topic key, or empty.
    void SetKey(const std::string& key) { m_Key = key; }
    const std::string& GetKey() const { return m_Key; }

    int GetNumberRows() override;
    int GetNumberCols() override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    bool CellsFollowRowView() const override { return false; }
    /// The ladder is read-only.
    void SetValue(int row, int col, const wxString& value) override;
    /// The column's attribute; a cell the ladder colours gets a copy in its
    /// own colours. None below the ladder's rows.
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

private:
    TwoSidedLadder& m_Ladder;
    std::string m_Key;
};
