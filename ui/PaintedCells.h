#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "ui/core/GridRowView.h"

class wxGridCellAttr;

/// What a window showed of a band of grid cells when it last painted them,
/// so a refresh can leave alone the cells that would be painted the same.
///
/// A cell is recorded while it is painted, from the very text and attribute
/// the renderer drew, and only when the paint covered the whole cell: a
/// record taken at any other time could go stale between the compare and
/// the paint. Everything the pixels depend on besides the look kept here
/// (geometry, scrolling, the overlays, the default font) is the owner's
/// business: it starts over with Reset whenever that changes.
///
/// GUI thread only.
class PaintedCells
{
public:
    /// Forgets every record and keeps rows [`firstRow`, `lastRow`] of
    /// `columns` grid columns from now on (none when `lastRow` < `firstRow`).
    void Reset(int firstRow, int lastRow, int columns);
    /// The cell was painted whole with `text` in `attr`'s look, with the
    /// selection outline or not. Cells outside the kept band are ignored.
    void Record(int row, int col, const wxString& text, const wxGridCellAttr& attr, bool outline);
    /// The cell was painted in part: what it shows is not known.
    void Forget(int row, int col);
    /// Whether the cell's last whole paint showed `text` in `attr`'s look with
    /// that outline. False for a cell never recorded or forgotten since.
    bool Matches(int row, int col, const wxString& text, const wxGridCellAttr& attr, bool outline) const;

    /// Notes that a compare found the cell's record matching (Matches) while
    /// its source read `source`, under the same hold of the table's lock.
    void Confirm(int row, int col, const GridCellSource& source);
    /// The source the cell was confirmed with, when it was confirmed with the
    /// outline as given and has not been painted since; nullptr otherwise.
    /// While its source reads the same the cell still shows what it would be
    /// painted with now, as long as nothing but its source can change its
    /// look. The owner drops every confirmation (ForgetConfirmed) when
    /// something else does.
    const GridCellSource* ConfirmedSource(int row, int col, bool outline) const;
    void ForgetConfirmed();

private:
    struct Look
    {
        bool known = false;
        bool outline = false;
        bool confirmed = false;
        int horizontalAlign = 0;
        int verticalAlign = 0;
        wxUint32 textColour = 0;
        wxUint32 backColour = 0;
        // Compared by identity: another font object counts as another look.
        wxFont font;
        wxString text;
        GridCellSource source; // with which the record was confirmed
    };
    /// The record of a cell inside the band; nullptr outside.
    Look* Find(int row, int col);
    const Look* Find(int row, int col) const;

    int m_FirstRow = 0;
    int m_LastRow = -1;
    int m_Columns = 0;
    std::vector<Look> m_Looks; // row-major over the band
};
