/*
 * Builds a page holding one four-column grid and a failure line, and repaints it on request. The
 * constructor wires the grid to its table, and the destructor detaches the two again; the rows
 * themselves come from outside.
 */
#include "panels/account/CashDetail.h"

#include <wx/sizer.h>

#include "panels/account/AccountGrid.h"
#include "panels/account/PortfolioPageLook.h"
#include "panels/account/core/PortfolioFills.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ListFailureLine.h"
#include "ui/UltimateGrid.h"

namespace
{
// Colours are written 0xBBGGRR, the order in which wxColour reads a number: 0x00FFFF is blue 00,
// green FF, red FF.
constexpr int kCashGrey = 0xCCCCCC;   // (204,204,204)
constexpr int kCashYellow = 0x00FFFF; // (255,255,0)
} // namespace

CashDetail::CashDetail(wxWindow* parent, const std::locale& numbers, wxWindowID id, const wxPoint& pos,
                       const wxSize& size)
    : ComponentUI0(parent, id, pos, size)
{
    m_Grid = new UltimateGrid(this);
    m_Grid->SetName("ID_GRID1");
    m_contentSizer->Add(m_Grid, 1, wxALL | wxEXPAND, 0);
    // The index is that of the grid, added last, so the line goes in above it.
    m_Failure = ListFailureLine::Insert(*this, *m_contentSizer, m_contentSizer->GetItemCount() - 1);

    m_GridTable = new CustomGridTableDT(numbers, 100);
    using namespace CashDetailColumn;
    AccountGrid::SetUpGrid(
        *m_Grid, m_GridTable,
        {
            {"Due Date", DueDate, 30, wxALIGN_LEFT, kCashGrey, true, 0, true, true, false},
            {"Description", Description, 30, wxALIGN_LEFT, kCashGrey, true, 0, true, true, false},
            {"Amount", Amount, 30, wxALIGN_RIGHT, kCashYellow, false, 0, true, true, false},
            {"Balance", Balance, 30, wxALIGN_RIGHT, kCashYellow, false, 0, true, true, false},
        });
}

CashDetail::~CashDetail()
{
    // This has to happen here: the grid is a child window, destroyed later by the base class's
    // destructor, so it can still be reached now.
    AccountGrid::Release(*m_Grid->GetGrid(), *m_GridTable);
}

void CashDetail::ApplyTheme(const std::string& skin)
{
    PortfolioPageLook::ApplyToGridPage(*this, *m_Grid, skin);
}

bool CashDetail::RefreshGrid()
{
    AccountGrid::Repaint(*m_Grid->GetGrid());
    Refresh();
    return true;
}
