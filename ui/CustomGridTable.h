#pragma once

#include <memory>

#include <wx/grid.h>

#include "ui/core/GridRowView.h"

/// The wx grid table base of every grid: owns the row view (rows, columns,
/// sort state) and answers the wx table calls with empty content. Never used
/// alone; CustomGridTableDT presents a DataTable through it. GUI thread only.
class CustomGridTable : public wxGridTableBase
{
public:
    explicit CustomGridTable(std::unique_ptr<GridRowView> rows);
    ~CustomGridTable() override;

    /// The row view: columns, bound table, rebuild and commit.
    GridRowView& GetRowView() { return *m_Rows; }
    const GridRowView& GetRowView() const { return *m_Rows; }

    int GetNumberRows() override;
    int GetNumberCols() override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int col) override;
    /// Stores the sort column and direction; the next rebuild sorts by them.
    virtual void SetSortColumn(int column, bool ascending);

private:
    std::unique_ptr<GridRowView> m_Rows;
};
