/*
 * Builds the panel's fixed widget tree, a tool row above a notebook, and routes erase and size
 * events to virtual methods a derived panel can override.
 */
#include "panels/research/MainCAUI.h"

#include <wx/aui/auibook.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "ui/BoardPanel.h"
#include "ui/CustomButton.h"

MainCAUI::MainCAUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID /*id*/,
                   const wxPoint& pos, const wxSize& size, long /*style*/, const wxString& name)
    : CustomPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    m_RefreshButton = new CustomButton(this, RefreshButtonId, _("Refresh"));
    tools->Add(m_RefreshButton, 0, wxEXPAND | wxALL, 0);
    m_BoardPanel = new BoardPanel(this, reference, accounts, 0);
    tools->Add(m_BoardPanel, 0, wxEXPAND | wxALL, 0);
    column->Add(tools, 0, wxEXPAND, 0);
    m_Notebook =
        new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_NB_TOP | wxBORDER_SIMPLE);
    // Proportion 1 gives the notebook all the height left over; the tool row, added with 0, keeps
    // its minimum.
    column->Add(m_Notebook, 1, wxEXPAND | wxALL, 2);
    SetSizer(column);
    Layout();

    // A pointer to a virtual method still dispatches virtually, so these bindings serve overrides
    // too.
    Bind(wxEVT_ERASE_BACKGROUND, &MainCAUI::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &MainCAUI::OnSize, this);
}

MainCAUI::~MainCAUI()
{
    // Unbind finds a binding only if event, method and object match those given to Bind.
    Unbind(wxEVT_ERASE_BACKGROUND, &MainCAUI::OnEraseBackground, this);
    Unbind(wxEVT_SIZE, &MainCAUI::OnSize, this);
}
