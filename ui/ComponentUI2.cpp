/*
 * Fills a borderless panel with one grid host and passes two timers on to overridable handlers.
 * Both timers send their events to the panel, so the ids given to Bind are what tells them apart.
 */
#include "ui/ComponentUI2.h"

#include <wx/sizer.h>

#include "ui/UltimateGrid.h"

ComponentUI2::ComponentUI2(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos, const wxSize& size,
                           long /*style*/, const wxString& name)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, name), m_timer(this, TimerId),
      m_timer2(this, Timer2Id)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_grid = new UltimateGrid(this, wxID_ANY);
    m_grid->SetName("ID_GRID1");
    row->Add(m_grid, 1, wxEXPAND, 0);
    SetSizer(row);
    Layout();
    row->Fit(this);

    Bind(wxEVT_TIMER, &ComponentUI2::OnTimer, this, TimerId);
    Bind(wxEVT_TIMER, &ComponentUI2::OnTimer2, this, Timer2Id);
}

ComponentUI2::~ComponentUI2()
{
    m_timer.Stop();
    m_timer2.Stop();
    // Unbind must name the same event, handler and id as Bind to find the entry.
    Unbind(wxEVT_TIMER, &ComponentUI2::OnTimer, this, TimerId);
    Unbind(wxEVT_TIMER, &ComponentUI2::OnTimer2, this, Timer2Id);
}
