/*
 * Stacks a wrapping row, with the picker and the filter bar, above the grid and routes the panel's
 * timer events to a virtual handler. The row has proportion 0 in the column and the grid 1, so
 * spare height goes to the grid. The controls are children of this window, which destroys them
 * with itself.
 */
#include "panels/research/BrokerActivitiesUI.h"

#include <wx/sizer.h>

#include "panels/research/BrokActive.h"
#include "ui/BoardPanel.h"
#include "ui/FlowSizer.h"
#include "ui/TIKOProBrokerCombo.h"

BrokerActivitiesUI::BrokerActivitiesUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                                       const std::locale& numbers, wxWindowID /*id*/, const wxPoint& pos,
                                       const wxSize& size, long /*style*/, const wxString& name)
    : CustomPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name), m_Timer(this, wxID_ANY)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The broker picker and the bar flow onto two rows in a narrow pane.
    auto* top = new FlowSizer;
    m_BrokerCombo = new TIKOProBrokerCombo(this, reference, TIKOProBrokerCombo::BrokerId, wxEmptyString);
    top->Add(m_BrokerCombo, 1, wxEXPAND | wxALL, 0);
    m_BoardPanel = new BoardPanel(this, reference, accounts, 0, wxDefaultPosition, wxDefaultSize, 0);
    top->Add(m_BoardPanel, 1, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    column->Add(top, 0, wxEXPAND, 0);
    m_BrokActive = new BrokActive(this, numbers, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                  wxEmptyString);
    column->Add(m_BrokActive, 1, wxEXPAND | wxALL, 0);
    SetSizer(column);
    Layout();
    column->Fit(this);

    // OnLoadTimer is virtual, so this one binding also reaches a derived panel's override.
    Bind(wxEVT_TIMER, &BrokerActivitiesUI::OnLoadTimer, this);
}

BrokerActivitiesUI::~BrokerActivitiesUI()
{
    m_Timer.Stop();
    Unbind(wxEVT_TIMER, &BrokerActivitiesUI::OnLoadTimer, this);
}
