/*
 * Lays out the currency board and routes its two events to virtual handlers. Binding the base
 * class's methods is enough, as the call through the member pointer reaches a derived class's
 * override. The destructor undoes the bindings with the same arguments, which Unbind needs to find
 * them.
 */
#include "panels/market/CurrenciesUI.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/UltimateGrid.h"

CurrenciesUI::CurrenciesUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_RefreshTimer(this)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_BaseLabel = new wxStaticText(this, wxID_ANY, "Base:");
    top->Add(m_BaseLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
    const wxString items[] = {"IDR", "USD"};
    m_BaseChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, WXSIZEOF(items), items);
    m_BaseChoice->SetSelection(0);
    top->Add(m_BaseChoice, 0, 0, 0);
    column->Add(top, 0, wxEXPAND, 0);
    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");
    column->Add(m_Grid, 1, wxEXPAND, 0);
    SetSizer(column);
    Layout();

    m_BaseChoice->Bind(wxEVT_CHOICE, &CurrenciesUI::OnBaseChoice, this);
    // Bound by the timer's id, so another timer owned by this panel would not reach
    // OnRefreshTimer.
    Bind(wxEVT_TIMER, &CurrenciesUI::OnRefreshTimer, this, m_RefreshTimer.GetId());
}

CurrenciesUI::~CurrenciesUI()
{
    m_RefreshTimer.Stop();
    m_BaseChoice->Unbind(wxEVT_CHOICE, &CurrenciesUI::OnBaseChoice, this);
    Unbind(wxEVT_TIMER, &CurrenciesUI::OnRefreshTimer, this, m_RefreshTimer.GetId());
}
