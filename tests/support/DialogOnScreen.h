// What a customer can see of a dialog on the screen: where a control shows,
// and the parts of the layout the dialog cuts off.
#pragma once

#include <vector>

#include <wx/gdicmn.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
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

/// The shown parts of `dialog`'s layout that it cuts off or squeezes: the
/// dialog (or its scrolled content) when it has less room than its layout's
/// minimum, and each child of it that sticks out of the client area (of the
/// scrolled extent) or is smaller than its own minimum. Call it at the
/// scroll origin, as the dialog opens.
inline std::vector<wxWindow*> CutParts(DialogBase& dialog)
{
    std::vector<wxWindow*> cut;
    const auto check = [&cut](wxWindow& parent, const wxSize& extent)
    {
        if (wxSizer* layout = parent.GetSizer();
            layout != nullptr && (extent.x < layout->GetMinSize().x || extent.y < layout->GetMinSize().y))
            cut.push_back(&parent);
        for (wxWindow* child : parent.GetChildren())
        {
            if (child->IsTopLevel() || !child->IsShown())
                continue;
            const wxSize size = child->GetSize();
            const wxSize minimum = child->GetEffectiveMinSize();
            if (!wxRect(extent).Contains(child->GetRect()) || size.x < minimum.x || size.y < minimum.y)
                cut.push_back(child);
        }
    };
    check(dialog, dialog.GetClientSize());
    if (wxScrolledWindow* content = dialog.GetScrolledContent())
        check(*content, content->GetVirtualSize());
    return cut;
}
} // namespace dialog_on_screen
