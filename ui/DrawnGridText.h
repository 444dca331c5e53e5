#pragma once

#include <functional>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

/// One text a grid drew, as its painting laid it out: what a customer reads
/// there. The grid tells its text probe (CustomGrid::SetTextProbe) of each.
struct DrawnGridText
{
    enum class Part
    {
        Cell,    ///< a cell, in the cell window or the frozen cells overlay
        Label,   ///< a column label, in the label window or the frozen header
        Summary, ///< a box of the summary bar
    };
    Part part = Part::Cell;
    /// The window drawn into (null when the drawing had none).
    const wxWindow* window = nullptr;
    /// The cell's row and column; -1 where the painting does not know it.
    int row = -1;
    int col = -1;
    /// The room the text had (the cell less its one-pixel inset, the label,
    /// the summary box), in `window`'s pixels.
    wxRect box;
    /// Where the drawn text's logical extent lies, in the same pixels.
    wxRect drawn;
    /// The text laid out and drawn.
    wxString text;
    /// What the painting meant to show: `text` itself unless it did not fit.
    wxString whole;
};

/// Told of every text a grid draws. GUI thread, inside the paint.
using GridTextProbe = std::function<void(const DrawnGridText&)>;
