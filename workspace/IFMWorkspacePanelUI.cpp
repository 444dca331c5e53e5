/*
 * Routes the panel's erase, size and timer events to its virtual handlers, from construction until
 * the destructor unbinds them.
 */
#include "workspace/IFMWorkspacePanelUI.h"

IFMWorkspacePanelUI::IFMWorkspacePanelUI(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), m_Timer(this)
{
    // Bound through forwarders so that the handlers a page overrides are the ones called.
    Bind(wxEVT_ERASE_BACKGROUND, &IFMWorkspacePanelUI::EraseBackground, this);
    Bind(wxEVT_SIZE, &IFMWorkspacePanelUI::Size, this);
    Bind(wxEVT_TIMER, &IFMWorkspacePanelUI::Timer, this);
}

IFMWorkspacePanelUI::~IFMWorkspacePanelUI()
{
    // Unbind finds a binding only by the same event type, method and handler object, so these
    // calls must mirror the constructor's.
    Unbind(wxEVT_ERASE_BACKGROUND, &IFMWorkspacePanelUI::EraseBackground, this);
    Unbind(wxEVT_SIZE, &IFMWorkspacePanelUI::Size, this);
    Unbind(wxEVT_TIMER, &IFMWorkspacePanelUI::Timer, this);
    m_Timer.Stop();
}
