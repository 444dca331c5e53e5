/*
 * Lays out a stock picker above an empty notebook, to which a derived panel adds its pages. The
 * constructor binds the erase, size and timer events to virtual handlers, so a derived class
 * reacts by overriding them, and the destructor takes the same three bindings off again.
 */
#include "panels/research/CompanyProfileUI.h"

#include <wx/aui/auibook.h>
#include <wx/sizer.h>

#include "ui/TIKOProStockCombo.h"

CompanyProfileUI::CompanyProfileUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                                   wxWindowID /*id*/, const wxPoint& pos, const wxSize& size, long /*style*/,
                                   const wxString& name)
    : CustomPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name), m_Timer(this)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_StockCombo = new TIKOProStockCombo(this, reference, accounts, StockPickerId, wxEmptyString);
    top->Add(m_StockCombo, 1, wxEXPAND | wxALL, 2);
    column->Add(top, 0, wxEXPAND, 0);
    m_Notebook =
        new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_NB_TOP | wxBORDER_NONE);
    column->Add(m_Notebook, 1, wxEXPAND | wxALL, 2);
    SetSizer(column);
    Layout();
    // Sets the panel to the least size its content needs, in place of the size passed in. The size
    // handler is bound after this, so it sees none of these first changes.
    column->Fit(this);

    Bind(wxEVT_ERASE_BACKGROUND, &CompanyProfileUI::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &CompanyProfileUI::OnSize, this);
    // Any id: the panel's timers all end up in the one handler.
    Bind(wxEVT_TIMER, &CompanyProfileUI::OnLoadTimer, this);
}

CompanyProfileUI::~CompanyProfileUI()
{
    // Stops this timer alone: a timer that a derived panel adds must be stopped by that panel.
    m_Timer.Stop();
    Unbind(wxEVT_ERASE_BACKGROUND, &CompanyProfileUI::OnEraseBackground, this);
    Unbind(wxEVT_SIZE, &CompanyProfileUI::OnSize, this);
    Unbind(wxEVT_TIMER, &CompanyProfileUI::OnLoadTimer, this);
}
