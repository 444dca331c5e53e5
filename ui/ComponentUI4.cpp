/*
 * Fills a borderless panel with a notebook that starts without pages, and keeps the panel's erase
 * handler bound for its lifetime.
 */
#include "ui/ComponentUI4.h"

#include <wx/aui/auibook.h>
#include <wx/sizer.h>

ComponentUI4::ComponentUI4(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos, const wxSize& size,
                           long /*style*/, const wxString& name)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, name)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_notebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxAUI_NB_TOP | wxAUI_NB_TAB_FIXED_WIDTH);
    column->Add(m_notebook, 1, wxEXPAND | wxALL, 0);
    SetSizer(column);
    Layout();
    column->Fit(this);

    // Erase events do not travel up from children, so the notebook's own do not arrive here.
    Bind(wxEVT_ERASE_BACKGROUND, &ComponentUI4::OnEraseBackground, this);
}

ComponentUI4::~ComponentUI4()
{
    Unbind(wxEVT_ERASE_BACKGROUND, &ComponentUI4::OnEraseBackground, this);
}
