/*
 * Builds a panel whose hidden tool row sits above a grid, and routes the events of its controls
 * and timers to overridable handlers. The constructor creates the children before it binds through
 * their pointers, and the destructor stops the timers and then undoes the same binds. For a
 * periodic refresh, a subclass calls RefreshGridTick, which rearms m_timer; each tick then arrives
 * at OnTimer.
 */
#include "ui/ComponentUI1.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>

#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

ComponentUI1::ComponentUI1(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : wxPanel(parent, wxID_ANY, pos, size, style, name), m_timer(this, TimerId), m_timer2(this, Timer2Id)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_toolSizer = new wxBoxSizer(wxHORIZONTAL);
    m_searchCtrl =
        new wxSearchCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    m_searchCtrl->ShowSearchButton(true);
    m_searchCtrl->ShowCancelButton(false);
    // Proportions 2 and 1 split the width the button and second picker leave: of 300 pixels, this
    // box gets 200 and the first picker 100, minimum sizes permitting.
    m_toolSizer->Add(m_searchCtrl, 2, wxALL | wxALIGN_CENTER_VERTICAL, 0);
    m_searchButton = new wxButton(this, wxID_ANY, "Search");
    m_toolSizer->Add(m_searchButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 0);
    m_datePicker1 = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                         wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    m_toolSizer->Add(m_datePicker1, 1, wxALL | wxALIGN_CENTER_VERTICAL, 0);
    m_datePicker2 = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                         wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    m_toolSizer->Add(m_datePicker2, 0, wxALL | wxALIGN_CENTER_VERTICAL, 0);
    // Hidden windows take no room in a sizer, so the grid has the full height until a tool is
    // shown and the panel laid out again. The casts give the list one element type.
    for (wxWindow* tool : {static_cast<wxWindow*>(m_searchCtrl), static_cast<wxWindow*>(m_searchButton),
                           static_cast<wxWindow*>(m_datePicker1), static_cast<wxWindow*>(m_datePicker2)})
        tool->Hide();
    column->Add(m_toolSizer, 0, wxEXPAND, 0);
    m_grid = new UltimateGrid(this, wxID_ANY);
    m_grid->SetName("ID_GRID1");
    column->Add(m_grid, 1, wxEXPAND, 0);
    SetSizer(column);
    Layout();
    column->Fit(this);

    m_searchCtrl->Bind(wxEVT_SEARCH, &ComponentUI1::OnSearch, this);
    m_searchCtrl->Bind(wxEVT_TEXT_ENTER, &ComponentUI1::OnSearchEnter, this);
    m_searchButton->Bind(wxEVT_BUTTON, &ComponentUI1::OnSearchButton, this);
    Bind(wxEVT_TIMER, &ComponentUI1::OnTimer, this, TimerId);
    Bind(wxEVT_TIMER, &ComponentUI1::OnTimer2, this, Timer2Id);
}

ComponentUI1::~ComponentUI1()
{
    m_timer.Stop();
    m_timer2.Stop();
    // The child pointers are still valid here, because wx destroys child windows in the base
    // destructor, which runs after this body.
    m_searchCtrl->Unbind(wxEVT_SEARCH, &ComponentUI1::OnSearch, this);
    m_searchCtrl->Unbind(wxEVT_TEXT_ENTER, &ComponentUI1::OnSearchEnter, this);
    m_searchButton->Unbind(wxEVT_BUTTON, &ComponentUI1::OnSearchButton, this);
    Unbind(wxEVT_TIMER, &ComponentUI1::OnTimer, this, TimerId);
    Unbind(wxEVT_TIMER, &ComponentUI1::OnTimer2, this, Timer2Id);
}

void ComponentUI1::RefreshGridTick(int milliseconds)
{
    // Stopping first makes the interval count from the end of the work: at 1000 ms with 200 ms of
    // work, ticks come about 1200 ms apart.
    m_timer.Stop();
    CustomGrid* grid = m_grid->GetGrid();
    // A refresh still running is left to finish; this tick then only updates the scroll bars and
    // repaints.
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    m_grid->UpdateScrollBars();
    Refresh();
    m_timer.Start(milliseconds);
}
