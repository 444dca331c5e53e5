/*
 * Lays out a row in two steps: CalcMin reports the least size, then RepositionChildren divides the
 * actual width. Items of proportion 0 are served first at their least width, and the others split
 * the rest. Hidden items count in neither step.
 */
#include "ui/SharedWidthSizer.h"

#include <algorithm>
#include <vector>

wxSize SharedWidthSizer::CalcMin()
{
    // The shared items ask for no width of their own: their shares are all
    // they get, however wide their texts.
    wxSize least(0, 0);
    for (wxSizerItem* item : m_children)
    {
        if (!item->IsShown())
            continue;
        const wxSize size = item->CalcMin();
        if (item->GetProportion() == 0)
            least.x += size.x;
        least.y = std::max(least.y, size.y);
    }
    return least;
}

void SharedWidthSizer::RepositionChildren(const wxSize& /*minSize*/)
{
    const wxSize size = GetSize();
    const wxPoint origin = GetPosition();
    std::vector<wxSizerItem*> items;
    int proportions = 0;
    int fixed = 0;
    for (wxSizerItem* item : m_children)
    {
        if (!item->IsShown())
            continue;
        items.push_back(item);
        proportions += item->GetProportion();
        if (item->GetProportion() == 0)
            fixed += item->GetMinSizeWithBorder().x;
    }
    // When the fixed items alone fill the row, this is 0 and the proportional items get no width.
    const int shared = std::max(0, size.x - fixed);
    int x = origin.x;
    int given = 0;
    int proportionsGiven = 0;
    for (wxSizerItem* item : items)
    {
        int width = item->GetMinSizeWithBorder().x;
        if (const int proportion = item->GetProportion(); proportion > 0)
        {
            // Cumulative shares: the divisions' remainders add up to the whole.
            proportionsGiven += proportion;
            // Three items of proportion 1 in 100 pixels end at 33, 66 and 100, so they get 33, 33
            // and 34. The product is taken in long long so that it cannot overflow int, and the
            // divisor is positive because this item's proportion is part of it.
            const int upTo =
                static_cast<int>(static_cast<long long>(shared) * proportionsGiven / proportions);
            width = upTo - given;
            given = upTo;
        }
        item->SetDimension(wxPoint(x, origin.y), wxSize(width, size.y));
        x += width;
    }
}
