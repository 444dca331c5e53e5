#include "ui/CustomAuiNoteBook.h"

#include <set>
#include <string>

#include "ui/CustomAUIMaterialTabArt.h"
#include "ui/CustomAUITabArt.h"
#include "ui/core/NotebookLayout.h"

namespace
{
// The manager's pane that stands in for the notebook's page area; it holds no tabs.
const wxString DummyPane = "dummy";

// One tab control to be: its pane name, its pages in tab order, its active page.
struct Placement
{
    wxString name;
    std::vector<size_t> pages;
    int active = -1;
};
} // namespace

CustomAuiNoteBook::CustomAuiNoteBook(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos,
                                     const wxSize& size, long style)
    : ThemeDefaultsCached<wxAuiNotebook>(parent, wxID_ANY, pos, size, style)
{
    // Tab frames are dragged as an outline only: no live resize, no transparent hint.
    m_mgr.SetFlags(wxAUI_MGR_VENETIAN_BLINDS_HINT);
}

CustomAuiNoteBook::~CustomAuiNoteBook()
{
    // A notebook asked for its tab strip while it had no page makes one for
    // the next page; wx frees a tab strip's frame only as its last page goes,
    // so one made for no page outlived the notebook.
    if (GetPageCount() == 0)
        RemoveEmptyTabFrames();
}

wxAuiTabCtrl* CustomAuiNoteBook::TabControlOfFrame(wxWindow* frame)
{
    for (wxWindow* child : GetChildren())
    {
        // The language's own cast: wx's cast macro converts the pointer before
        // it checks the type, which is undefined for the notebook's other children.
        auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
        // Controls of removed frames wait for deletion and belong to no frame.
        if (tabs != nullptr && GetTabFrameFromTabCtrl(tabs) == frame)
            return tabs;
    }
    return nullptr;
}

std::vector<wxAuiTabCtrl*> CustomAuiNoteBook::GetTabControls()
{
    std::vector<wxAuiTabCtrl*> controls;
    const wxAuiPaneInfoArray& panes = m_mgr.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
    {
        if (panes.Item(i).name == DummyPane)
            continue;
        if (wxAuiTabCtrl* tabs = TabControlOfFrame(panes.Item(i).window))
            controls.push_back(tabs);
    }
    return controls;
}

wxString CustomAuiNoteBook::SavePerspective()
{
    NotebookLayout perspective;
    const int selection = GetSelection();
    const wxAuiPaneInfoArray& panes = m_mgr.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
    {
        const wxAuiPaneInfo& pane = panes.Item(i);
        wxAuiTabCtrl* tabs = pane.name == DummyPane ? nullptr : TabControlOfFrame(pane.window);
        if (tabs == nullptr)
            continue;
        NotebookLayout::Pane saved{pane.name.utf8_string(), {}};
        for (size_t t = 0; t < tabs->GetPageCount(); ++t)
        {
            const int index = FindPage(tabs->GetWindowFromIdx(t));
            if (index < 0)
                continue;
            saved.pages.push_back({static_cast<unsigned>(index), index == selection,
                                   tabs->GetActivePage() == static_cast<int>(t)});
        }
        perspective.panes.push_back(std::move(saved));
    }
    perspective.frames = m_mgr.SavePerspective().utf8_string();
    return wxString::FromUTF8(perspective.ToText());
}

bool CustomAuiNoteBook::MovePageTo(size_t page, wxAuiTabCtrl* to)
{
    wxWindow* window = GetPage(page);
    wxAuiTabCtrl* from = nullptr;
    int index = -1;
    if (window == nullptr || !FindTab(window, &from, &index) || from == nullptr)
        return false;
    if (from == to)
        return true;
    wxAuiNotebookPage info = from->GetPage(static_cast<size_t>(index));
    info.active = false;
    if (!from->RemovePage(window))
        return false;
    return to->AddPage(window, info);
}

bool CustomAuiNoteBook::GatherPages(wxAuiTabCtrl*& into)
{
    int index = -1;
    if (!FindTab(GetPage(0), &into, &index) || into == nullptr)
        return false;
    bool found = true;
    for (size_t page = 1; page < GetPageCount(); ++page)
        found = MovePageTo(page, into) && found;
    RemoveEmptyTabFrames();
    return found;
}

bool CustomAuiNoteBook::LoadPerspective(const wxString& text)
{
    const NotebookLayout perspective = NotebookLayout::Parse(text.utf8_string());
    const size_t count = GetPageCount();
    if (count == 0)
        return true;
    wxAuiTabCtrl* first = nullptr;
    if (!GatherPages(first))
        return false;

    // Each page goes to the first pane that names it; panes left without a
    // page are not made, and a pane name is used once.
    std::vector<bool> placed(count, false);
    std::vector<Placement> placements;
    std::set<wxString> names;
    int selected = -1;
    for (const NotebookLayout::Pane& pane : perspective.panes)
    {
        Placement placement{wxString::FromUTF8(pane.name), {}, -1};
        if (placement.name == DummyPane || !names.insert(placement.name).second)
            continue;
        for (const NotebookLayout::Page& page : pane.pages)
        {
            if (page.index >= count || placed[page.index])
                continue;
            placed[page.index] = true;
            placement.pages.push_back(page.index);
            if (page.active || page.selected)
                placement.active = static_cast<int>(page.index);
            if (page.selected)
                selected = static_cast<int>(page.index);
        }
        if (!placement.pages.empty())
            placements.push_back(std::move(placement));
    }
    if (placements.empty())
        placements.push_back({m_mgr.GetPane(GetTabFrameFromTabCtrl(first)).name, {}, -1});
    for (size_t page = 0; page < count; ++page)
    {
        if (!placed[page])
            placements.front().pages.push_back(page);
    }

    m_mgr.GetPane(GetTabFrameFromTabCtrl(first)).Name(placements.front().name);
    std::vector<std::pair<wxAuiTabCtrl*, const Placement*>> controls{{first, &placements.front()}};
    for (size_t p = 1; p < placements.size(); ++p)
    {
        const Placement& placement = placements[p];
        // Split makes a new tab frame around the page through wx's own code.
        Split(placement.pages.front(), wxRIGHT);
        wxAuiTabCtrl* tabs = nullptr;
        int index = -1;
        if (!FindTab(GetPage(placement.pages.front()), &tabs, &index) || tabs == nullptr || tabs == first)
            continue;
        m_mgr.GetPane(GetTabFrameFromTabCtrl(tabs)).Name(placement.name);
        for (size_t i = 1; i < placement.pages.size(); ++i)
            MovePageTo(placement.pages[i], tabs);
        controls.emplace_back(tabs, &placement);
    }
    // The first control got its pages all at once: put them in the text's order.
    for (size_t i = 0; i < placements.front().pages.size(); ++i)
        first->MovePage(GetPage(placements.front().pages[i]), i);

    for (const auto& [tabs, placement] : controls)
    {
        const size_t active =
            placement->active >= 0 ? static_cast<size_t>(placement->active) : placement->pages.front();
        if (tabs->GetIdxFromWindow(GetPage(active)) >= 0)
            tabs->SetActivePage(GetPage(active));
        else
            tabs->SetActivePage(static_cast<size_t>(0));
    }

    if (!perspective.frames.empty())
        m_mgr.LoadPerspective(wxString::FromUTF8(perspective.frames), false);
    // Tab frames are never hidden in a notebook; a layout that hides one, or
    // does not name it, must not hide its pages.
    wxAuiPaneInfoArray& panes = m_mgr.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
    {
        if (panes.Item(i).name != DummyPane)
            panes.Item(i).Show();
    }
    m_mgr.Update();
    DoSizing();
    for (wxAuiTabCtrl* tabs : GetTabControls())
    {
        tabs->DoShowHide();
        tabs->Refresh();
    }

    m_curPage = -1;
    SetSelection(selected >= 0 ? static_cast<size_t>(selected) : 0);
    return true;
}

void CustomAuiNoteBook::ApplySkinTabArt(const std::string& skin)
{
    ApplySkinTabArt(*this, skin);
}

void CustomAuiNoteBook::ApplySkinTabArt(wxAuiNotebook& notebook, const std::string& skin)
{
    if (skin == "Dark")
        notebook.SetArtProvider(new CustomAUITabArt(wxColour(48, 48, 48)));
    else if (skin == "Material")
        notebook.SetArtProvider(new CustomAUIMaterialTabArt(wxColour(0, 92, 161), wxColour(248, 156, 62),
                                                            wxColour(109, 110, 112)));
    else
        notebook.SetArtProvider(new CustomAUITabArt());
    wxSizeEvent resize(notebook.GetClientSize(), notebook.GetId());
    resize.SetEventObject(&notebook);
    notebook.GetEventHandler()->ProcessEvent(resize);
}
