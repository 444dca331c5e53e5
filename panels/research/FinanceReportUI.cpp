/*
 * Puts the period choice and the filter bar in one row above the grid. Changes of the period and
 * ticks of the refresh timer go to virtual handlers, so the derived panel supplies the behaviour,
 * starts the timer and fills the grid.
 */
#include "panels/research/FinanceReportUI.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "ui/BoardPanel.h"
#include "ui/UltimateGrid.h"

FinanceReportUI::FinanceReportUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                                 wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                 const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_RefreshTimer(this, RefreshTimerId)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    const wxString periods[] = {"3m", "6m", "9m", "12m", "auto", "every"};
    m_PeriodChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 6, periods);
    // Index 5 is "every", the last of the six entries; a change to the list must keep this index
    // and the count above in step. SetSelection() sends no choice event.
    m_PeriodChoice->SetSelection(5);
    bar->Add(m_PeriodChoice, 0, wxEXPAND, 0);
    m_BoardPanel = new BoardPanel(this, reference, accounts, 0, wxDefaultPosition, wxDefaultSize, 0);
    bar->Add(m_BoardPanel, 1, wxEXPAND, 0);
    column->Add(bar, 0, wxEXPAND, 0);
    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");
    // The grid takes all the height that the bar, with proportion 0, leaves.
    column->Add(m_Grid, 1, wxEXPAND, 0);
    SetSizer(column);
    Layout();

    m_PeriodChoice->Bind(wxEVT_CHOICE, &FinanceReportUI::OnPeriodChoice, this);
    Bind(wxEVT_TIMER, &FinanceReportUI::OnRefreshTimer, this, RefreshTimerId);
}

FinanceReportUI::~FinanceReportUI()
{
    // Stopped before the unbinding, so no tick comes due without its handler.
    m_RefreshTimer.Stop();
    m_PeriodChoice->Unbind(wxEVT_CHOICE, &FinanceReportUI::OnPeriodChoice, this);
    Unbind(wxEVT_TIMER, &FinanceReportUI::OnRefreshTimer, this, RefreshTimerId);
}
