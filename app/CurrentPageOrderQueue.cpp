/*
 * Forwards an order queue request to whichever workspace page is selected at that moment. The page
 * is asked for through a callback instead of being stored, so a change of page between two calls
 * is followed. CurrentPageAround makes such a callback by climbing from a window to its page and
 * that page's notebook.
 */
#include "app/CurrentPageOrderQueue.h"

#include <utility>

#include <wx/aui/auibook.h>
#include <wx/weakref.h>

#include "workspace/IFMWorkspacePanel.h"
#include "workspace/PanelFactories.h"

CurrentPageOrderQueue::CurrentPageOrderQueue(std::function<IFMWorkspacePanel*()> currentPage,
                                             const PanelFactories& factories)
    : m_CurrentPage(std::move(currentPage)), m_Factories(factories)
{
}

bool CurrentPageOrderQueue::CanOpenOrderQueue() const
{
    return m_CurrentPage() != nullptr && m_Factories.Find(PanelKind::OrderQueue) != nullptr;
}

void CurrentPageOrderQueue::OpenOrderQueue(const std::string& param)
{
    // Without the window the page would say it cannot open it; the command is
    // disabled then, so a late call does nothing instead.
    if (!CanOpenOrderQueue())
        return;
    m_CurrentPage()->AddOrderQueue(wxString::FromUTF8(param));
}

std::function<IFMWorkspacePanel*()> CurrentPageOrderQueue::CurrentPageAround(wxWindow* window)
{
    wxAuiNotebook* notebook = nullptr;
    for (wxWindow* at = window; at != nullptr; at = at->GetParent())
        if (dynamic_cast<IFMWorkspacePanel*>(at) != nullptr)
        {
            notebook = wxDynamicCast(at->GetParent(), wxAuiNotebook);
            break;
        }
    // The weak reference turns null when the notebook is destroyed, so the callback may outlive it
    // and then names no page.
    wxWeakRef<wxAuiNotebook> pages(notebook);
    return [pages]() -> IFMWorkspacePanel*
    {
        return pages ? dynamic_cast<IFMWorkspacePanel*>(pages->GetCurrentPage()) : nullptr;
    };
}
