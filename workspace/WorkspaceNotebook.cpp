#include "workspace/WorkspaceNotebook.h"

#include "workspace/WorkspaceTabArt.h"
#include "workspace/WorkspaceView.h"

WorkspaceNotebook::WorkspaceNotebook(wxWindow* parent, WorkspaceView& view, std::uint64_t component)
    : ThemeDefaultsCached<wxAuiNotebook>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxAUI_NB_TOP | wxAUI_NB_WINDOWLIST_BUTTON |
                                             wxAUI_NB_CLOSE_ON_ACTIVE_TAB),
      m_View(view), m_Component(component)
{
    SetArtProvider(new WorkspaceTabArt());
    Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &WorkspaceNotebook::OnPageClose, this);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &WorkspaceNotebook::OnPageChanged, this);
    Bind(wxEVT_CHILD_FOCUS, &WorkspaceNotebook::OnChildFocus, this);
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

bool WorkspaceNotebook::IsOwnEvent(const wxAuiNotebookEvent& event) const
{
    // A notebook inside a panel sends the same events, and they come up
    // through this notebook on their way to the page: their page numbers are
    // the inner notebook's, never this one's.
    return event.GetEventObject() == this;
}

void WorkspaceNotebook::OnPageClose(wxAuiNotebookEvent& event)
{
    if (!IsOwnEvent(event))
    {
        event.Skip();
        return;
    }
    // The model closes the tab; wx must not delete the page itself.
    event.Veto();
    m_View.RequestClose(m_Component);
}

void WorkspaceNotebook::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (!IsOwnEvent(event))
        return;
    const int selection = event.GetSelection();
    if (selection >= 0 && static_cast<size_t>(selection) < GetPageCount())
        m_View.OnTabSelected(GetPage(static_cast<size_t>(selection)));
}

void WorkspaceNotebook::OnChildFocus(wxChildFocusEvent& event)
{
    // wx brings the tab holding the focused window to the front. A window in
    // a hidden tab only has the focus because it kept it when a new tab came
    // to the front; GTK hands it the focus again whenever the main window
    // gets the keyboard back (after a pop-up menu, or the pointer's return on
    // a screen without a window manager), which would hide the new tab again.
    const int selection = GetSelection();
    for (wxWindow* window = event.GetWindow(); window != nullptr && window != this;
         window = window->GetParent())
    {
        const int page = GetPageIndex(window);
        if (page == wxNOT_FOUND)
            continue;
        if (page != selection && !window->IsShown())
            return;
        break;
    }
    event.Skip();
}
