#pragma once

#include <vector>

#include <wx/sizer.h>

class wxWindow;

/// A row of controls that flows onto more rows where it has not the width
/// for all of them: the controls keep their order, each at least its least
/// width (no wider than the row), and the width left on each row goes to the
/// controls of that row by their proportions, as a box sizer shares it. A
/// box sizer squeezed every control below its least width instead, so that
/// a date picker read "25/12/202" (another date) and the last buttons fell
/// off the row. A control with wxEXPAND takes its row's height, one with
/// wxALIGN_CENTER_VERTICAL stands in its middle. A spacer never opens a row.
/// Its least size is its one row's width and the height of its rows at the
/// width it was last told (a vertical box sizer tells it) or given.
/// GUI thread only.
class FlowSizer : public wxBoxSizer
{
public:
    FlowSizer();

    wxSize CalcMin() override;
    void RepositionChildren(const wxSize& minSize) override;
    bool InformFirstDirection(int direction, int size, int availableOtherDir) override;

    /// The height of the rows at `width` pixels.
    int HeightAt(int width) const;

    /// Lets `bar`, a window whose sizer is a FlowSizer, ask its parent for
    /// the height of its rows at its width; the parent is laid out again
    /// when it changes. For a bar in a sizer that tells it no width (a row
    /// beside other controls). Bound for the bar's lifetime.
    static void FollowRows(wxWindow& bar);

private:
    /// The shown items, row by row, at `width`.
    std::vector<std::vector<wxSizerItem*>> Rows(int width) const;

    int m_Told = -1;
};
