#pragma once

#include <locale>
#include <memory>
#include <vector>

#include <wx/font.h>

#include "ui/CustomGridTable.h"

class CustomGridMaterialProvider;

/// The wx grid table through which every list and board shows one engine
/// DataTable: columns, cell texts and cell colours come from its row view
/// (GetRowView), which the grid rebuilds on its worker and commits here.
///
/// GUI thread only. Cell reads take the bound table's lock and so wait while
/// a rebuild runs. Tables with their own row logic pass their own GridRowView.
/// Number cells follow the locale the table is given (the Display concern's
/// number locale, which the panel receives).
///
/// The table owns the attribute provider (CustomGridMaterialProvider) that
/// draws its grid's labels: both constructors install it switched on, in the
/// default header colours, with no sort mark.
class CustomGridTableDT : public CustomGridTable
{
public:
    /// A plain row view reserving `reserve` rows in each list.
    explicit CustomGridTableDT(const std::locale& numbers, int reserve = 100);
    CustomGridTableDT(const std::locale& numbers, std::unique_ptr<GridRowView> rows);
    ~CustomGridTableDT() override;

    /// Shown rows (plus the summary row while the grid shows its summary bar);
    /// transposed, the column count.
    int GetNumberRows() override;
    /// The column count; transposed, the shown rows (plus the summary row).
    int GetNumberCols() override;
    /// True exactly for rows below the shown rows (transposed: below the column count).
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    /// Whether each cell's text and attribute follow from the row view alone
    /// (GetCellText, GetCellStyle, the columns), so that an unchanged
    /// GridCellSource means an unchanged cell. A table whose GetValue or
    /// GetAttr reads anything else must say no.
    virtual bool CellsFollowRowView() const { return true; }
    /// GetValue and GetAttr (kind Any) of cell (`row`, `col`) as they read
    /// when its source is `source`, made from that copy without the table's
    /// lock. Only for a table whose CellsFollowRowView(); one whose GetValue
    /// words a cell its own way overrides ValueOfSource the same way. A data
    /// column's text follows from the source's type and value alone (equal
    /// CellValues read alike): a column's fit makes and measures each value's
    /// text once. GUI thread.
    virtual wxString ValueOfSource(int row, int col, const GridCellSource& source) const;
    wxGridCellAttr* AttrOfSource(int row, int col, const GridCellSource& source);
    /// Whether AttrOfSource follows from the column and the source's colours
    /// alone, whatever the row: no cell or row has an attribute of its own.
    bool LooksFollowColumns() const;
    /// Writes an edited text or bool cell back into the bound table.
    void SetValue(int row, int col, const wxString& value) override;
    /// Attaches the grid: every column gets an attribute with its alignment and
    /// colours and the renderer of its kind (RendererKind; a bool column also
    /// a bool editor reading "Yes" and "No").
    void SetView(wxGrid* grid) override;
    /// Removes every column (filters and summaries are not deleted).
    void Clear() override;
    wxString GetRowLabelValue(int row) override;
    /// "No." for -1, the label of a column, "" otherwise; transposed, the number col + 1.
    wxString GetColLabelValue(int col) override;
    /// The column's attribute coloured for the cell (row colours, highlight
    /// swap) with its strike-through; none outside the shown rows and for the
    /// row-number column. The attribute painting asks for (kind Any) is made
    /// once per column and look and then handed out again: a board shows few
    /// colourings, and a copy per cell painted was much of a repaint's cost.
    /// Other kinds get a copy of their own, which a caller may change.
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;
    /// Drops the coloured attributes kept per column; a column's attribute
    /// changed in place (its font) is seen from the next cell on.
    void ForgetCellAttrs();
    /// Stores the sort and tells the label look, which marks the column at its next repaint.
    void SetSortColumn(int column, bool ascending) override;

    /// Label colours of the skins: grey (160,160,160) with black text, the
    /// skin "Dark" (32,32,32) with white, "Material" white with black.
    void ApplyDefaultHeaderColours();
    void ApplyDarkHeaderColours();
    void ApplyMaterialHeaderColours();
    /// The provider this table installed.
    CustomGridMaterialProvider& GetMaterialProvider() { return *m_Provider; }

protected:
    /// The attribute of cell (`row`, `col`) in `style`'s colours and
    /// strike-through: a copy of the column's attribute, kept per column and
    /// look, so a paint clones no attribute for a look it has seen. For
    /// tables whose cells take their look from elsewhere than the row view.
    wxGridCellAttr* AttrInLook(int row, int col, wxGridCellAttr::wxAttrKind kind, const GridCellStyle& style);

private:
    void InstallProvider();
    /// Rows the data takes in the direction that lists data rows (1 more for the summary row).
    int ShownLength() const;

    /// A new copy of `shared` in the cell's look.
    wxGridCellAttr* ColouredCopy(const wxGridCellAttr& shared, const GridCellStyle& style) const;

    CustomGridMaterialProvider* m_Provider = nullptr; // owned through wxGridTableBase::SetAttrProvider

    /// One column's attributes, one per look its cells have shown. Each holds
    /// a reference, as does `shared` (the column's attribute they copy), so no
    /// other attribute can take its address while it is kept.
    struct ColumnLooks
    {
        struct Look
        {
            GridCellStyle style;
            wxGridCellAttr* attr;
        };
        wxGridCellAttr* shared = nullptr;
        std::vector<Look> looks;
    };
    std::vector<ColumnLooks> m_Looks; // by view column
    wxFont m_LooksFont;               // the default cell font the looks were made with
};
