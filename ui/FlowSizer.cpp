/*
 * Splits a sizer's shown items into rows and derives both the measured height and the placing from
 * that split. Rows makes it anew on each call; HeightAt adds up the rows' heights for CalcMin, and
 * RepositionChildren places the same rows at the width really given. InformFirstDirection keeps
 * the parent's width in m_Told for the next CalcMin. FollowRows serves bars that are told no
 * width, measuring at their client width instead.
 */
#include "ui/FlowSizer.h"

#include <algorithm>
#include <climits>

#include <wx/window.h>

FlowSizer::FlowSizer() : wxBoxSizer(wxHORIZONTAL) {}

std::vector<std::vector<wxSizerItem*>> FlowSizer::Rows(int width) const
{
    // Starts with one empty row, so without shown items the height is 0.
    std::vector<std::vector<wxSizerItem*>> rows(1);
    int used = 0;
    for (wxSizerItem* item : m_children)
    {
        if (!item->IsShown())
            continue;
        // Capped at the row's width: an item wider than the row gets a row to itself and is
        // narrowed to it. At width 100, items of 60, 30 and 20 make the rows 60+30 and 20.
        const int least = std::min(item->GetMinSizeWithBorder().x, std::max(width, 0));
        if (used > 0 && used + least > width)
        {
            // A spacer that does not fit is dropped, but the row stays open: a narrower item after
            // it may still join.
            if (item->IsSpacer())
                continue;
            rows.emplace_back();
            used = 0;
        }
        if (used == 0 && item->IsSpacer())
            continue;
        rows.back().push_back(item);
        used += least;
    }
    return rows;
}

int FlowSizer::HeightAt(int width) const
{
    int height = 0;
    for (const std::vector<wxSizerItem*>& row : Rows(width))
    {
        int tallest = 0;
        for (const wxSizerItem* item : row)
            tallest = std::max(tallest, item->GetMinSizeWithBorder().y);
        height += tallest;
    }
    return height;
}

wxSize FlowSizer::CalcMin()
{
    int width = 0;
    // Asking each item also refreshes its stored least size, which HeightAt reads below; it has to
    // come first.
    for (wxSizerItem* item : m_children)
        if (item->IsShown())
            width += item->CalcMin().x + (item->GetMinSizeWithBorder().x - item->GetMinSize().x);
    // The told width outranks the present size; with neither, a width so large that everything
    // stays on one row.
    const int told = m_Told > 0 ? m_Told : (m_size.x > 0 ? m_size.x : INT_MAX / 2);
    return wxSize(width, HeightAt(told));
}

bool FlowSizer::InformFirstDirection(int direction, int size, int /*availableOtherDir*/)
{
    // Only a usable width is kept; otherwise the one told before stays in force.
    if (direction != wxHORIZONTAL || size <= 0)
        return false;
    m_Told = size;
    return true;
}

void FlowSizer::RepositionChildren(const wxSize& /*minSize*/)
{
    const int width = m_size.x;
    int y = m_position.y;
    for (const std::vector<wxSizerItem*>& row : Rows(width))
    {
        int tallest = 0;
        int used = 0;
        int proportions = 0;
        for (const wxSizerItem* item : row)
        {
            tallest = std::max(tallest, item->GetMinSizeWithBorder().y);
            used += std::min(item->GetMinSizeWithBorder().x, width);
            proportions += item->GetProportion();
        }
        const int left = std::max(0, width - used);
        int given = 0;
        int shares = 0;
        int x = m_position.x;
        for (wxSizerItem* item : row)
        {
            int itemWidth = std::min(item->GetMinSizeWithBorder().x, width);
            if (proportions > 0 && item->GetProportion() > 0)
            {
                // Cumulative shares: the remainders add up to the whole row.
                shares += item->GetProportion();
                // With 10 pixels left and three proportions of 1, the running totals are 3, 6 and
                // 10, so the items gain 3, 3 and 4. The product is taken in 64 bits so that it
                // cannot overflow.
                const int upTo = static_cast<int>(static_cast<long long>(left) * shares / proportions);
                itemWidth += upTo - given;
                given = upTo;
            }
            int itemHeight = item->GetMinSizeWithBorder().y;
            int itemY = y;
            if ((item->GetFlag() & wxEXPAND) != 0)
                itemHeight = tallest;
            else if ((item->GetFlag() & wxALIGN_CENTER_VERTICAL) != 0)
                itemY += (tallest - itemHeight) / 2;
            else if ((item->GetFlag() & wxALIGN_BOTTOM) != 0)
                itemY += tallest - itemHeight;
            item->SetDimension(wxPoint(x, itemY), wxSize(itemWidth, itemHeight));
            x += itemWidth;
        }
        y += tallest;
    }
}

void FlowSizer::FollowRows(wxWindow& bar)
{
    bar.Bind(wxEVT_SIZE,
             [&bar](wxSizeEvent& event)
             {
                 event.Skip();
                 auto* sizer = dynamic_cast<FlowSizer*>(bar.GetSizer());
                 if (sizer == nullptr)
                     return;
                 // As wide as its one row (the controls shown now), as high as its rows here.
                 const wxSize least(sizer->CalcMin().x, sizer->HeightAt(bar.GetClientSize().x));
                 // Ends the cycle: the parent's layout sizes the bar again, and an unchanged least
                 // size asks for no further layout.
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
