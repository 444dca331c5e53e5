/*
 * Builds the panel's fixed layout, a filter bar above two equally wide grids, and routes its
 * events. The constructor creates the windows, nests them in sizers and then binds four events to
 * virtual handlers, so a derived panel such as AccDist changes behaviour by overriding, without
 * binding anew. The destructor stops the timers and takes the bindings off again.
 */
#include "panels/research/AccDistUI.h"

#include <wx/sizer.h>
#include <wx/statline.h>

#include "ui/BoardPanel.h"
#include "ui/UltimateGrid.h"

AccDistUI::AccDistUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID /*id*/,
                     const wxPoint& pos, const wxSize& size, long /*style*/, const wxString& name)
    : CustomPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name), m_LoadTimer(this, LoadTimerId),
      m_RefreshTimer(this, RefreshTimerId)
{
    // SetSizer below hands this sizer to the panel, and with it the nested ones, so none is
    // deleted here.
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_BoardPanel = new BoardPanel(this, reference, accounts, 0, wxDefaultPosition, wxDefaultSize, 0);
    top->Add(m_BoardPanel, 1, wxEXPAND | wxALL, 0);
    column->Add(top, 0, wxEXPAND, 0);

    auto* halves = new wxBoxSizer(wxHORIZONTAL);
    m_BuySizer = new wxBoxSizer(wxHORIZONTAL);
    halves->Add(m_BuySizer, 1, wxEXPAND, 0);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    m_Separator = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    line->Add(m_Separator, 0, wxEXPAND | wxALL, 1);
    halves->Add(line, 0, wxEXPAND, 0);
    m_SellSizer = new wxBoxSizer(wxVERTICAL);
    halves->Add(m_SellSizer, 1, wxEXPAND, 0);
    column->Add(halves, 1, wxEXPAND, 0);

    m_BrokerBuy = new UltimateGrid(this, wxID_ANY);
    m_BrokerBuy->SetName("m_BrokerBuy");
    m_BuySizer->Add(m_BrokerBuy, 1, wxEXPAND | wxALL, 0);
    m_BrokerSell = new UltimateGrid(this, wxID_ANY);
    m_BrokerSell->SetName("m_BrokerSell");
    m_SellSizer->Add(m_BrokerSell, 1, wxEXPAND | wxALL, 0);
    SetSizer(column);
    Layout();
    column->Fit(this);

    // Calls through these member pointers are still virtual: timer 1001 reaches
    // AccDist::OnRefreshTimer although AccDistUI's is named.
    Bind(wxEVT_ERASE_BACKGROUND, &AccDistUI::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &AccDistUI::OnSize, this);
    Bind(wxEVT_TIMER, &AccDistUI::OnLoadTimer, this, LoadTimerId);
    Bind(wxEVT_TIMER, &AccDistUI::OnRefreshTimer, this, RefreshTimerId);
}

AccDistUI::~AccDistUI()
{
    // The derived part is already gone here, so an event arriving now would reach only this
    // class's own handlers.
    m_LoadTimer.Stop();
    m_RefreshTimer.Stop();
    Unbind(wxEVT_ERASE_BACKGROUND, &AccDistUI::OnEraseBackground, this);
    Unbind(wxEVT_SIZE, &AccDistUI::OnSize, this);
    Unbind(wxEVT_TIMER, &AccDistUI::OnLoadTimer, this, LoadTimerId);
    Unbind(wxEVT_TIMER, &AccDistUI::OnRefreshTimer, this, RefreshTimerId);
}
