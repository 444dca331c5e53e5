/*
 * Lays out the selector above the grid and connects the panel's erase, size and timer events to
 * virtual handlers that derived panels replace.
 */
#include "panels/market/RunningTradeUI.h"

#include <wx/sizer.h>

#include "ui/OrderBoardPanel.h"
#include "ui/UltimateGrid.h"

RunningTradeUI::RunningTradeUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_RefreshTimer(this, RefreshTimerId)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* selectorRow = new wxBoxSizer(wxHORIZONTAL);
    m_Selector = new OrderBoardPanel(this, SelectorId);
    // The 1 here stretches the selector across the row's width, while the row itself takes no
    // spare height.
    selectorRow->Add(m_Selector, 1, wxEXPAND | wxALL, 1);
    column->Add(selectorRow, 0, wxEXPAND, 0);
    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");
    column->Add(m_Grid, 1, wxEXPAND, 0);
    SetSizer(column);
    Layout();
    column->Fit(this);

    Bind(wxEVT_ERASE_BACKGROUND, &RunningTradeUI::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &RunningTradeUI::OnSize, this);
    // Binding by id keeps other timers owned by this panel out of the handler.
    Bind(wxEVT_TIMER, &RunningTradeUI::OnRefreshTimer, this, RefreshTimerId);
}

RunningTradeUI::~RunningTradeUI()
{
    // Stopped first, so no further tick is due once the handlers are unbound.
    m_RefreshTimer.Stop();
    Unbind(wxEVT_ERASE_BACKGROUND, &RunningTradeUI::OnEraseBackground, this);
    Unbind(wxEVT_SIZE, &RunningTradeUI::OnSize, this);
    Unbind(wxEVT_TIMER, &RunningTradeUI::OnRefreshTimer, this, RefreshTimerId);
}
