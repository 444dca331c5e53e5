/*
 * Gives the panel an empty horizontal sizer, ready before a subclass's constructor body adds its
 * windows to it.
 */
#include "panels/research/NewsPanelUI.h"

#include <wx/sizer.h>

NewsPanelUI::NewsPanelUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long /*style*/, const wxString& name)
    : CustomPanel(parent, id, pos, size, wxTAB_TRAVERSAL, name)
{
    m_MainSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_MainSizer);
    Layout();
}
