/*
 * Measures how high a bar's items stand when wrapped into rows and keeps the bar's minimum size in
 * step. Each size event recomputes that minimum, and a change leads to a deferred layout of the
 * parent, which may size the bar again.
 */
#include "ui/WrappedRows.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/window.h>

namespace
{
int WidestItem(const wxSizer& sizer)
{
    int widest = 0;
    for (const wxSizerItem* item : sizer.GetChildren())
        if (item->IsShown() && !item->IsSpacer())
            widest = std::max(widest, item->GetMinSizeWithBorder().x);
    return widest;
}
} // namespace

// With width 100 and items of 60x20, 50x30 and 40x20, the second would reach 110 and closes a row
// 20 high; the last two fill 90, giving 20 + 30 = 50. An item wider than the bar still gets a row.
int WrappedRowsHeight(const wxWindow& bar, int width)
{
    const wxSizer* sizer = bar.GetSizer();
    if (sizer == nullptr)
        return 0;
    int height = 0;
    int rowWidth = 0;
    int rowHeight = 0;
    for (const wxSizerItem* item : sizer->GetChildren())
    {
        if (!item->IsShown())
            continue;
        const wxSize least = item->GetMinSizeWithBorder();
        // A spacer opens no row of its own: it is left out where a row breaks.
        if (item->IsSpacer() && rowWidth + least.x > width)
            continue;
        if (rowWidth > 0 && rowWidth + least.x > width)
        {
            height += rowHeight;
            rowWidth = 0;
            rowHeight = 0;
        }
        rowWidth += least.x;
        rowHeight = std::max(rowHeight, least.y);
    }
    return height + rowHeight;
}

void FollowWrappedRows(wxWindow& bar)
{
    bar.Bind(wxEVT_SIZE,
             [&bar](wxSizeEvent& event)
             {
                 event.Skip();
                 wxSizer* sizer = bar.GetSizer();
                 if (sizer == nullptr)
                     return;
                 const wxSize least(WidestItem(*sizer), WrappedRowsHeight(bar, bar.GetClientSize().x));
                 // Stops the cycle of layout and size events once the minimum has settled.
                 if (least == bar.GetMinSize())
                     return;
                 bar.SetMinSize(least);
                 // Not from inside the parent's own layout, which sized the bar.
                 bar.CallAfter(
                     [&bar]
                     {
                         if (wxWindow* parent = bar.GetParent(); parent != nullptr)
                             parent->Layout();
                     });
             });
}
