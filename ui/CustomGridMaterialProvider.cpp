/*
 * Decides which label renderers the grid paints with, and remembers whether a cell or row
 * attribute was ever set. The getters hold no logic beyond reading the enabled flag and the sort
 * state, so a change of sort merely makes them return a different ready-made renderer. The column
 * and row renderers shape their text through one shared cache.
 */
#include "ui/CustomGridMaterialProvider.h"

#include <memory>

#include "platform/gtk/CellTextCache.h"

CustomGridMaterialProvider::CustomGridMaterialProvider()
{
    // One grid's labels share a font: its texts are shaped once for all of them.
    const auto texts = std::make_shared<CellTextCache>();
    for (CustomColumnHeaderRenderer* column : {&m_Plain, &m_Ascending, &m_Descending})
        column->SetTextCache(texts);
    m_Row.SetTextCache(texts);
}

void CustomGridMaterialProvider::SetAttr(wxGridCellAttr* attr, int row, int col)
{
    // Null is how the toolkit clears an attribute, so it does not raise the flag. It does not
    // lower it either, since other cells or rows may still have theirs.
    if (attr != nullptr)
        m_CellOrRowAttrs = true;
    wxGridCellAttrProvider::SetAttr(attr, row, col);
}

void CustomGridMaterialProvider::SetRowAttr(wxGridCellAttr* attr, int row)
{
    if (attr != nullptr)
        m_CellOrRowAttrs = true;
    wxGridCellAttrProvider::SetRowAttr(attr, row);
}

void CustomGridMaterialProvider::SetSort(int column, bool ascending)
{
    m_SortColumn = column;
    m_AscendingSort = ascending;
}

void CustomGridMaterialProvider::SetHeaderColours(const wxColour& background, const wxColour& text)
{
    // All three take the colours, not just the one in use: a later SetSort passes none.
    m_Plain.SetColours(background, text);
    m_Ascending.SetColours(background, text);
    m_Descending.SetColours(background, text);
    m_Row.SetColours(wxColour(0, 0, 0), wxColour(255, 255, 255));
    m_Corner.SetColours(background, text);
}

const wxGridColumnHeaderRenderer& CustomGridMaterialProvider::GetColumnHeaderRenderer(int col)
{
    if (!m_Enabled)
        return wxGridCellAttrProvider::GetColumnHeaderRenderer(col);
    // After SetSort(2, false), column 2 gets m_Descending and column 0 m_Plain. A sort column of
    // -1 matches no label, leaving them all plain.
    if (col != m_SortColumn)
        return m_Plain;
    return m_AscendingSort ? m_Ascending : m_Descending;
}

const wxGridRowHeaderRenderer& CustomGridMaterialProvider::GetRowHeaderRenderer(int row)
{
    if (!m_Enabled)
        return wxGridCellAttrProvider::GetRowHeaderRenderer(row);
    return m_Row;
}

const wxGridCornerHeaderRenderer& CustomGridMaterialProvider::GetCornerRenderer()
{
    if (!m_Enabled)
        return wxGridCellAttrProvider::GetCornerRenderer();
    return m_Corner;
}
