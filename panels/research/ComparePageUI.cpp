/*
 * Gives the page an empty vertical sizer; a derived page adds its content and must then call
 * Layout() again.
 */
#include "panels/research/ComparePageUI.h"

#include <wx/sizer.h>

ComparePageUI::ComparePageUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    m_Sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_Sizer);
    Layout();
    m_Sizer->Fit(this);
}
