/*
 * Assembles a page from a year picker and a three-column grid with a summary row. The constructor
 * wires the grid to its table and fills the picker, the destructor undoes the grid wiring, and a
 * caller that has changed the rows uses the refresh method to show them.
 */
#include "panels/account/FundHistory.h"

#include <wx/combobox.h>
#include <wx/sizer.h>

#include "panels/account/AccountGrid.h"
#include "panels/account/PortfolioPageLook.h"
#include "panels/account/core/FundHistory.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ListFailureLine.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kGrey = 0xCCCCCC;   // (204,204,204)
// Red sits in the low byte: blue 0x00, green 0xFF, red 0xFF.
constexpr int kYellow = 0x00FFFF; // (255,255,0)
} // namespace

FundHistory::FundHistory(wxWindow* parent, const std::locale& numbers, const wxDateTime& today, wxWindowID id,
                         const wxPoint& pos, const wxSize& size)
    : ComponentUI5(parent, id, pos, size), m_YearCombo(m_comboBox)
{
    m_Grid = new UltimateGrid(this);
    m_Grid->SetName("ID_GRID1");
    m_contentSizer->Add(m_Grid, 1, wxALL | wxEXPAND, 0);
    // The grid was just appended, so count - 1 is its own index; taken before that Add, it would
    // name the item ahead.
    m_Failure = ListFailureLine::Insert(*this, *m_contentSizer, m_contentSizer->GetItemCount() - 1);

    m_GridTable = new CustomGridTableDT(numbers, 100);
    using namespace FundColumn;
    CustomGrid& grid = AccountGrid::SetUpGrid(
        *m_Grid, m_GridTable,
        {
            {"Date", Date, 30, wxALIGN_LEFT, kGrey, true, 0, true, true, false},
            {"Description", Description, 30, wxALIGN_LEFT, kGrey, true, 0, true, true, false},
            {"Amount", Amount, 30, wxALIGN_RIGHT, kYellow, false, 0, true, true, true},
        });
    grid.SetShowSummary(true);
    // Oldest first until the user sorts by another column.
    grid.SetSort(0, true);

    for (const std::string& year : FundYears(today))
        m_YearCombo->Append(wxString::FromUTF8(year));
    // SetSelection sends no event, so the picker's handler does not run for this initial choice.
    if (m_YearCombo->GetCount() > 0)
        m_YearCombo->SetSelection(static_cast<int>(m_YearCombo->GetCount()) - 1);
}

FundHistory::~FundHistory()
{
    // The grid still exists here, because child windows are destroyed only later, by the base
    // destructor.
    AccountGrid::Release(*m_Grid->GetGrid(), *m_GridTable);
}

void FundHistory::ApplyTheme(const std::string& skin)
{
    PortfolioPageLook::ApplyToGridPage(*this, *m_Grid, skin);
}

bool FundHistory::RefreshGrid()
{
    AccountGrid::Repaint(*m_Grid->GetGrid());
    Refresh();
    return true;
}
