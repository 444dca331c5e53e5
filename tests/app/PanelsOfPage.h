#pragma once
// The windows of one type a workspace page (or any window) holds, found
// however deep the docking layer put them.
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/window.h>

/// Adds the windows of type `Panel` below `root` (and `root` itself) to `found`, depth first.
template <typename Panel>
void CollectPanels(wxWindow& root, std::vector<Panel*>& found)
{
    if (auto* typed = dynamic_cast<Panel*>(&root))
        found.push_back(typed);
    for (wxWindow* child : root.GetChildren())
        CollectPanels(*child, found);
}

/// The windows of type `Panel` below `page`, depth first.
template <typename Panel>
std::vector<Panel*> PanelsOf(wxWindow& page)
{
    std::vector<Panel*> found;
    CollectPanels(page, found);
    return found;
}

/// Brings every tab that holds `window` to the front of its notebook,
/// however deep, as a customer clicks the tabs on the way to it.
inline void BringTabsForward(wxWindow& window)
{
    for (wxWindow* child = &window; child->GetParent() != nullptr; child = child->GetParent())
    {
        if (auto* tabs = dynamic_cast<wxAuiNotebook*>(child->GetParent()))
        {
            const int page = tabs->GetPageIndex(child);
            if (page != wxNOT_FOUND && tabs->GetSelection() != page)
                tabs->SetSelection(static_cast<std::size_t>(page));
        }
    }
}
