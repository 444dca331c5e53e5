/*
 * Lays out the filter bar at its own height with the grid taking the rest, and routes the erase
 * event and two timers to virtual handlers. A derived panel reacts by overriding these and needs
 * no bindings of its own for them.
 */
#include "panels/research/BrokerQuoteUI.h"

#include <wx/sizer.h>

#include "ui/BoardPanel.h"
#include "ui/UltimateGrid.h"

BrokerQuoteUI::BrokerQuoteUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                             wxWindowID /*id*/, const wxPoint& pos, const wxSize& size, long /*style*/,
                             const wxString& name)
    : CustomPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name), m_RefreshTimer(this, RefreshTimerId),
      m_LoadTimer(this, LoadTimerId)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_BoardPanel = new BoardPanel(this, reference, accounts, 0, wxDefaultPosition, wxDefaultSize, 0);
    top->Add(m_BoardPanel, 0, wxEXPAND | wxALL, 0);
    column->Add(top, 0, wxEXPAND, 0);
    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");
    column->Add(m_Grid, 1, wxEXPAND | wxALL, 0);
    SetSizer(column);
    Layout();
    column->Fit(this);

    Bind(wxEVT_ERASE_BACKGROUND, &BrokerQuoteUI::OnEraseBackground, this);
    // Both timers send the same event type to this window, so the id is what keeps their ticks
    // apart.
    Bind(wxEVT_TIMER, &BrokerQuoteUI::OnRefreshTimer, this, RefreshTimerId);
    Bind(wxEVT_TIMER, &BrokerQuoteUI::OnLoadTimer, this, LoadTimerId);
}

// Runs after the derived destructor, when its overrides can no longer be reached, so a derived
// panel has to stop its own work earlier.
BrokerQuoteUI::~BrokerQuoteUI()
{
    m_RefreshTimer.Stop();
    m_LoadTimer.Stop();
    Unbind(wxEVT_ERASE_BACKGROUND, &BrokerQuoteUI::OnEraseBackground, this);
    Unbind(wxEVT_TIMER, &BrokerQuoteUI::OnRefreshTimer, this, RefreshTimerId);
    Unbind(wxEVT_TIMER, &BrokerQuoteUI::OnLoadTimer, this, LoadTimerId);
}
