/*
 * Holds one stock slot: the filter bar reports a pick, and OnStock stores it without sending
 * anything. The owning panel compares the pick with the last request and fills and starts m_Fetch.
 */
#include "panels/research/ComparePage.h"

#include <wx/sizer.h>

#include "panels/research/FinancePanelColours.h"
#include "panels/research/FinanceStockBar.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"

ComparePage::ComparePage(wxWindow* parent, ReferenceData& reference, Accounts& accounts)
    : ComparePageUI(parent)
{
    m_BoardPanel = new BoardPanel(this, reference, accounts, 0, wxDefaultPosition, wxDefaultSize, 0);
    m_Sizer->Add(m_BoardPanel, 1, wxEXPAND, 0);
    PrepareFinanceStockBar(*m_BoardPanel, false);
    Layout();
    Bind(EVT_BOARDPANEL_STOCK, &ComparePage::OnStock, this);
}

ComparePage::~ComparePage()
{
    m_Fetch.Cancel();
    Unbind(EVT_BOARDPANEL_STOCK, &ComparePage::OnStock, this);
}

void ComparePage::ApplyTheme(const std::string& skin)
{
    SetFinanceColours(*this, skin);
    Refresh();
}

void ComparePage::ForgetAnswer()
{
    // Empty values never match a later pick, since the panel skips pages without a stock before it
    // compares.
    m_LastStock.clear();
    m_LastPeriod.clear();
}

void ComparePage::OnStock(BoardPanelStockEvent& event)
{
    // "ABCD XY" gives "ABCD"; a text without a blank is taken whole.
    m_Stock = event.GetStock().BeforeFirst(' ');
}
