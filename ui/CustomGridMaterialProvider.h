#pragma once

#include <wx/colour.h>
#include <wx/grid.h>

#include "ui/CustomColumnHeaderRenderer.h"
#include "ui/CustomCornerHeaderRenderer.h"
#include "ui/CustomRowHeaderRenderer.h"

/// The cell-attribute provider of every grid table: the attributes as the
/// toolkit keeps them, plus the flat label look (column labels with the sort
/// mark on the sorted column, row labels, corner).
///
/// Built switched off (the toolkit's own label renderers) with sort column 0
/// ascending; the table switches it on and tells it its sort and colours.
/// GUI thread only.
class CustomGridMaterialProvider : public wxGridCellAttrProvider
{
public:
    CustomGridMaterialProvider();

    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsEnabled() const { return m_Enabled; }
    /// The column whose label carries the sort mark, and the mark's direction.
    void SetSort(int column, bool ascending);
    int GetSortColumn() const { return m_SortColumn; }
    bool IsAscending() const { return m_AscendingSort; }
    /// Column labels and the corner in these colours (the corner framed in
    /// `text`); row labels always white on black.
    void SetHeaderColours(const wxColour& background, const wxColour& text);

    /// Keep the attribute as the toolkit does, noting that a cell or a row
    /// has one of its own.
    void SetAttr(wxGridCellAttr* attr, int row, int col) override;
    void SetRowAttr(wxGridCellAttr* attr, int row) override;
    /// Whether a cell or a row was ever given an attribute of its own: until
    /// then every cell's attribute is its column's.
    bool HasCellOrRowAttrs() const { return m_CellOrRowAttrs; }

    /// The sorted column's mark renderer, the plain one for others; the toolkit's when off.
    const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int col) override;
    const wxGridRowHeaderRenderer& GetRowHeaderRenderer(int row) override;
    const wxGridCornerHeaderRenderer& GetCornerRenderer() override;

private:
    CustomColumnHeaderRenderer m_Plain{CustomColumnHeaderRenderer::None};
    CustomColumnHeaderRenderer m_Ascending{CustomColumnHeaderRenderer::Ascending};
    CustomColumnHeaderRenderer m_Descending{CustomColumnHeaderRenderer::Descending};
    CustomRowHeaderRenderer m_Row;
    CustomCornerHeaderRenderer m_Corner;
    bool m_Enabled = false;
    int m_SortColumn = 0;
    bool m_AscendingSort = true;
    bool m_CellOrRowAttrs = false;
};
