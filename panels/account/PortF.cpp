/*
 * Sets up the portfolio page: one grid over a holdings view whose columns are named by
 * HoldingColumn indexes. The constructor only lays out the columns and the grid's behaviour; the
 * rows come from a table that is bound to m_GridTable from outside. The destructor releases grid
 * and view before the window goes.
 */
#include "panels/account/PortF.h"

#include <wx/sizer.h>

#include "panels/account/AccountGrid.h"
#include "panels/account/PortFGrid.h"
#include "panels/account/PortFolioGridTableDT.h"
#include "panels/account/PortfolioPageLook.h"
#include "panels/account/core/PortfolioFills.h"
#include "ui/CustomGrid.h"

namespace
{
constexpr int kPortGrey = 0xCCCCCC;   // (204,204,204)
// Red is the lowest byte here, as in wxColour's integer form, which makes 0x00FFFF yellow.
constexpr int kPortYellow = 0x00FFFF; // (255,255,0)
constexpr int kPortCentre = wxALIGN_CENTRE;
constexpr int kPortLeft = wxALIGN_LEFT;
constexpr int kPortRight = wxALIGN_RIGHT;
} // namespace

PortF::PortF(wxWindow* parent, const std::locale& numbers, wxWindowID id, const wxPoint& pos,
             const wxSize& size)
    : ComponentUI0(parent, id, pos, size)
{
    m_Grid = new PortFGrid(this);
    m_Grid->SetName("ID_GRID1");
    // Proportion 1 with wxEXPAND lets the grid take all the space of the page.
    m_contentSizer->Add(m_Grid, 1, wxALL | wxEXPAND, 0);

    m_GridTable = new PortFolioGridTableDT(numbers, 2000);
    using namespace HoldingColumn;
    // A zero price, volume or value is no figure worth showing; a zero gain,
    // percentage or haircut is.
    CustomGrid& grid = AccountGrid::SetUpGrid(
        *m_Grid, m_GridTable,
        {
            {"Spc", Notes, 5, kPortCentre, kPortYellow, true, 0, true, true, false},
            {"Stock", Stock, 40, kPortLeft, kPortGrey, true, 0, true, true, false},
            {"Avg", AvgPrice, 40, kPortRight, kPortGrey, false, 2, true, true, false},
            {"Last", LastPrice, 40, kPortRight, kPortGrey, false, 0, false, false, false},
            {"T Vol (Shares)", Volume, 40, kPortRight, kPortGrey, false, 0, false, false, false},
            {"T Vol (Lot)", Lots, 40, kPortRight, kPortGrey, false, 0, false, false, true},
            {"Value", Value, 40, kPortRight, kPortGrey, false, 0, false, false, true},
            {"G/(L)", GainLoss, 40, kPortRight, kPortGrey, false, 0, true, true, true},
            {"(%)", GainLossPercent, 40, kPortRight, kPortGrey, false, 2, true, true, false},
            {"Haircut %", HaircutPercent, 40, kPortRight, kPortGrey, false, 2, true, true, false},
        });
    grid.AllowSorting = true;
    grid.SetShowSummary(true);
    grid.ShowCellToolTips = true;
    SetDoubleBuffered(true);
}

PortF::~PortF()
{
    // Has to happen in this body: the grid owns the view and is itself a child window, so both
    // still exist here and are destroyed later, by the base classes.
    AccountGrid::Release(*m_Grid->GetGrid(), *m_GridTable);
}

void PortF::ApplyTheme(const std::string& skin)
{
    PortfolioPageLook::ApplyToGridPage(*this, *m_Grid, skin);
}
