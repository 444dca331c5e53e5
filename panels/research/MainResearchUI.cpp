/*
 * Builds the frame of the panel, a button above a notebook that starts without pages, and binds
 * the events to handlers that a subclass can override, since a pointer to a virtual method calls
 * the override.
 */
#include "panels/research/MainResearchUI.h"

#include <wx/sizer.h>

MainResearchUI::MainResearchUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long /*style*/, const wxString& name)
    : CustomPanel(parent, id, pos, size, wxTAB_TRAVERSAL, name)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_RefreshButton = new wxButton(this, wxID_ANY, _("Refresh"));
    m_RefreshButton->SetDefault();
    // Proportion 0 keeps the button at its own height; the notebook's 1 takes all the height left.
    sizer->Add(m_RefreshButton, 0, wxALL, 5);
    m_Notebook =
        new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_NB_TOP | wxBORDER_SIMPLE);
    sizer->Add(m_Notebook, 1, wxEXPAND | wxALL, 2);
    SetSizer(sizer);
    Layout();

    Bind(wxEVT_ERASE_BACKGROUND, &MainResearchUI::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &MainResearchUI::OnSize, this);
    m_RefreshButton->Bind(wxEVT_BUTTON, &MainResearchUI::OnRefresh, this);
}

MainResearchUI::~MainResearchUI()
{
    // Unbind finds a binding only by the same event, method and object as in the constructor.
    Unbind(wxEVT_ERASE_BACKGROUND, &MainResearchUI::OnEraseBackground, this);
    Unbind(wxEVT_SIZE, &MainResearchUI::OnSize, this);
    m_RefreshButton->Unbind(wxEVT_BUTTON, &MainResearchUI::OnRefresh, this);
}
