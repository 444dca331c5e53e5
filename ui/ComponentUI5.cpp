/*
 * Places an empty choice list at the top of a borderless panel and forwards its selection to an
 * overridable handler. The content sizer is the panel's top sizer, so whatever a subclass adds
 * lands below the list.
 */
#include "ui/ComponentUI5.h"

#include <wx/combobox.h>
#include <wx/sizer.h>

ComponentUI5::ComponentUI5(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos, const wxSize& size,
                           long /*style*/, const wxString& name)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, name)
{
    m_contentSizer = new wxBoxSizer(wxVERTICAL);
    m_comboBox = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY | wxCB_DROPDOWN);
    // The -1 leaves the minimum height to the control's own best size.
    m_comboBox->SetMinSize(wxSize(100, -1));
    m_contentSizer->Add(m_comboBox, 0, wxALL, 0);
    SetSizer(m_contentSizer);
    Layout();
    m_contentSizer->Fit(this);

    Bind(wxEVT_ERASE_BACKGROUND, &ComponentUI5::OnEraseBackground, this);
    m_comboBox->Bind(wxEVT_COMBOBOX, &ComponentUI5::OnComboSelect, this);
}

ComponentUI5::~ComponentUI5()
{
    Unbind(wxEVT_ERASE_BACKGROUND, &ComponentUI5::OnEraseBackground, this);
    m_comboBox->Unbind(wxEVT_COMBOBOX, &ComponentUI5::OnComboSelect, this);
}
