/*
 * Builds the regional board's controls and routes their events to virtual handlers, which a
 * derived panel overrides. The derived panel also has to start the timer.
 */
#include "panels/market/RegIndexQuoteUI.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/UltimateGrid.h"

RegIndexQuoteUI::RegIndexQuoteUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_RefreshTimer(this)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_RegionLabel = new wxStaticText(this, wxID_ANY, "Region:");
    top->Add(m_RegionLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
    const wxString items[] = {"All", "US", "Asia", "Europe", "Australia", "Future"};
    m_RegionChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, WXSIZEOF(items), items);
    // A wxChoice starts with nothing selected, so the first item is picked explicitly.
    m_RegionChoice->SetSelection(0);
    top->Add(m_RegionChoice, 0, 0, 0);
    column->Add(top, 0, wxEXPAND, 0);
    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");
    // Proportion 1 gives the grid all spare height; the row above has 0 and keeps its own.
    column->Add(m_Grid, 1, wxEXPAND, 0);
    SetSizer(column);
    Layout();

    m_RegionChoice->Bind(wxEVT_CHOICE, &RegIndexQuoteUI::OnRegionChoice, this);
    Bind(wxEVT_TIMER, &RegIndexQuoteUI::OnRefreshTimer, this, m_RefreshTimer.GetId());
}

RegIndexQuoteUI::~RegIndexQuoteUI()
{
    m_RefreshTimer.Stop();
    // Unbind finds a binding only when event, method, handler and id match those given to Bind.
    m_RegionChoice->Unbind(wxEVT_CHOICE, &RegIndexQuoteUI::OnRegionChoice, this);
    Unbind(wxEVT_TIMER, &RegIndexQuoteUI::OnRefreshTimer, this, m_RefreshTimer.GetId());
}
