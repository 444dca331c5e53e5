#pragma once

#include <wx/sizer.h>

/// A row whose shown items share its whole width by their proportions
/// (3 : 2 : 2 of 245 pixels is 105, 70 and 70), whatever their least widths:
/// a box sizer shares only what is left over the least widths, so a narrow
/// row gave an item with wide texts nearly all of itself and its neighbour a
/// sliver. An item of proportion 0 keeps its least width. Each item takes
/// the row's height. GUI thread only.
class SharedWidthSizer : public wxSizer
{
public:
    wxSize CalcMin() override;
    void RepositionChildren(const wxSize& minSize) override;
};
