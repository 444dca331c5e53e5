#pragma once
// The windows of one type a workspace page (or any window) holds, found
// however deep the docking layer put them.
#include <vector>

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
