/*
 * Sets up a borderless panel around one padded sizer that starts empty, and keeps the erase
 * handler bound from construction to destruction.
 */
#include "ui/ComponentUI0.h"

#include <wx/sizer.h>

ComponentUI0::ComponentUI0(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos, const wxSize& size,
                           long /*style*/, const wxString& name)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, name)
{
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    m_contentSizer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_contentSizer, 1, wxEXPAND | wxALL, 1);
    SetSizer(outer);
    Layout();
    outer->Fit(this);

    // Bound through a virtual member, so a subclass's override is called.
    Bind(wxEVT_ERASE_BACKGROUND, &ComponentUI0::OnEraseBackground, this);
}

ComponentUI0::~ComponentUI0()
{
    Unbind(wxEVT_ERASE_BACKGROUND, &ComponentUI0::OnEraseBackground, this);
}
