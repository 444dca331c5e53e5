/*
 * Keeps one record per cell of a band of rows, so a repaint can be skipped when the cell would
 * look the same. Record fills a cell's entry at paint time, Matches compares a new look with it,
 * and Confirm then ties the entry to a source for the shorter check through ConfirmedSource.
 * Lookups go through Find, so cells outside the band set by Reset are ignored or answer false or
 * nullptr.
 */
#include "ui/PaintedCells.h"

#include <algorithm>

#include <wx/grid.h>

void PaintedCells::Reset(int firstRow, int lastRow, int columns)
{
    m_FirstRow = firstRow;
    m_LastRow = lastRow;
    m_Columns = std::max(0, columns);
    const int rows = std::max(0, lastRow - firstRow + 1);
    // Kept records keep their text buffers: a band of the same size reuses them.
    m_Looks.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(m_Columns));
    // Needed because resize leaves surviving records as they were, and those may now stand for
    // other cells.
    for (Look& look : m_Looks)
        look.known = false;
}

void PaintedCells::Confirm(int row, int col, const GridCellSource& source)
{
    Look* look = Find(row, col);
    if (look == nullptr || !look->known)
        return;
    look->confirmed = true;
    look->source = source;
}

// The pointer leads into m_Looks, so it must not be kept across a Reset, which may reallocate the
// records.
const GridCellSource* PaintedCells::ConfirmedSource(int row, int col, bool outline) const
{
    const Look* look = Find(row, col);
    return look != nullptr && look->known && look->confirmed && look->outline == outline ? &look->source
                                                                                         : nullptr;
}

// Leaves `known` set, so Matches can still compare the cells and Confirm them anew.
void PaintedCells::ForgetConfirmed()
{
    for (Look& look : m_Looks)
        look.confirmed = false;
}

PaintedCells::Look* PaintedCells::Find(int row, int col)
{
    if (row < m_FirstRow || row > m_LastRow || col < 0 || col >= m_Columns)
        return nullptr;
    // For rows 10 to 14 with 4 columns, cell (12, 3) is record 2 * 4 + 3 = 11.
    return &m_Looks[static_cast<std::size_t>(row - m_FirstRow) * static_cast<std::size_t>(m_Columns) +
                    static_cast<std::size_t>(col)];
}

const PaintedCells::Look* PaintedCells::Find(int row, int col) const
{
    return const_cast<PaintedCells*>(this)->Find(row, col);
}

void PaintedCells::Record(int row, int col, const wxString& text, const wxGridCellAttr& attr, bool outline)
{
    Look* look = Find(row, col);
    if (look == nullptr)
        return;
    look->known = true;
    // The earlier confirmation belonged to the look being overwritten.
    look->confirmed = false;
    look->outline = outline;
    attr.GetAlignment(&look->horizontalAlign, &look->verticalAlign);
    look->textColour = attr.GetTextColour().GetRGBA();
    look->backColour = attr.GetBackgroundColour().GetRGBA();
    look->font = attr.GetFont();
    look->text = text;
}

void PaintedCells::Forget(int row, int col)
{
    // `confirmed` may stay set: it is read only together with `known`, and Record clears it.
    if (Look* look = Find(row, col))
        look->known = false;
}

bool PaintedCells::Matches(int row, int col, const wxString& text, const wxGridCellAttr& attr,
                           bool outline) const
{
    const Look* look = Find(row, col);
    if (look == nullptr || !look->known || look->outline != outline)
        return false;
    int horizontal = 0;
    int vertical = 0;
    attr.GetAlignment(&horizontal, &vertical);
    return horizontal == look->horizontalAlign && vertical == look->verticalAlign &&
           attr.GetTextColour().GetRGBA() == look->textColour &&
           attr.GetBackgroundColour().GetRGBA() == look->backColour && attr.GetFont().IsSameAs(look->font) &&
           text == look->text;
}
