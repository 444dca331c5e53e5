#include "workspace/WorkspaceNotebook.h"

#include "workspace/WorkspaceTabArt.h"
#include "workspace/WorkspaceView.h"

WorkspaceNotebook::WorkspaceNotebook(wxWindow* parent, WorkspaceView& view, std::uint64_t component)
    : wxAuiNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                    wxAUI_NB_TOP | wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_CLOSE_ON_ACTIVE_TAB),
      m_View(view), m_Component(component)
{
    SetArtProvider(new WorkspaceTabArt());
    Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &WorkspaceNotebook::OnPageClose, this);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &WorkspaceNotebook::OnPageChanged, this);
}

WorkspaceNotebook::~WorkspaceNotebook() = default;

std::vector<wxWindow*> WorkspaceNotebook::GetPages() const
{
    std::vector<wxWindow*> pages;
    for (size_t i = 0; i < GetPageCount(); ++i)
        pages.push_back(GetPage(i));
    return pages;
}

std::vector<wxAuiTabCtrl*> WorkspaceNotebook::GetTabControls() const
{
    std::vector<wxAuiTabCtrl*> controls;
    for (wxWindow* child : GetChildren())
    {
        if (auto* control = dynamic_cast<wxAuiTabCtrl*>(child))
            controls.push_back(control);
    }
    return controls;
}

wxRect WorkspaceNotebook::GetTabScreenRect(wxWindow* page) const
{
    for (wxAuiTabCtrl* control : GetTabControls())
    {
        for (size_t i = 0; i < control->GetPageCount(); ++i)
        {
            if (control->GetPage(i).window == page)
            {
                wxRect rect = control->GetPage(i).rect;
                rect.SetPosition(control->ClientToScreen(rect.GetPosition()));
                return rect;
            }
        }
    }
    return wxRect();
}

void WorkspaceNotebook::OnPageClose(wxAuiNotebookEvent& event)
{
    // The model closes the tab; wx must not delete the page itself.
    event.Veto();
    m_View.RequestClose(m_Component);
}

void WorkspaceNotebook::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    const int selection = event.GetSelection();
    if (selection >= 0 && static_cast<size_t>(selection) < GetPageCount())
        m_View.OnTabSelected(GetPage(static_cast<size_t>(selection)));
}
