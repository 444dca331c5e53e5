// What a customer can see of a dialog on the screen: where a control shows,
// and the parts of the layout the dialog cuts off.
#pragma once

#include <vector>

#include <wx/gdicmn.h>
#include <wx/scrolwin.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "ui/DialogBase.h"

namespace dialog_on_screen
{
/// The part of the screen where `window` can be seen: its parents' client
/// areas on the screen, each clipping the next, up to its top-level window.
inline wxRect VisibleArea(const wxWindow& window)
{
    wxRect area(wxPoint(-100000, -100000), wxSize(200000, 200000));
    for (const wxWindow* parent = window.GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        area.Intersect(wxRect(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize()));
        if (parent->IsTopLevel())
            break;
    }
    return area;
}

/// Whether the whole of `window` is on the screen where its parents show it.
inline bool InView(const wxWindow& window)
{
    return window.IsShownOnScreen() && VisibleArea(window).Contains(window.GetScreenRect());
}

/// The shown parts of `dialog`'s layout that lie beyond what it can show,
/// scrolled or not: each child of the dialog, or of its scrolled content,
/// that sticks out of the client area (of the scrolled extent). Call it at
/// the scroll origin, as the dialog opens.
inline std::vector<wxWindow*> CutParts(const DialogBase& dialog)
{
    std::vector<wxWindow*> cut;
    const auto check = [&cut](const wxWindow& parent, const wxSize& extent)
    {
        for (wxWindow* child : parent.GetChildren())
            if (!child->IsTopLevel() && child->IsShown() && !wxRect(extent).Contains(child->GetRect()))
                cut.push_back(child);
    };
    check(dialog, dialog.GetClientSize());
    if (const wxScrolledWindow* content = dialog.GetScrolledContent())
        check(*content, content->GetVirtualSize());
    return cut;
}
} // namespace dialog_on_screen
