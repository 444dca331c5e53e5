/*
 * Fills a grid with one kind of corporate action. The constructor looks up the kind's column
 * layout and its engine table and ties the grid's row view to both, with one StockFilter attached
 * to the columns the layout marks for it. After that the search handlers pass their text to the
 * filter, and a repeating timer refreshes the grid from the engine's table.
 */
#include "panels/research/CAPage.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>

#include "engine/research/Research.h"
#include "panels/research/core/CAPageLayout.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/UltimateGrid.h"
#include "ui/core/StockFilter.h"

namespace
{
constexpr int kTextColour = 0xCCCCCC; // (204,204,204)
constexpr int kBackColour = 0x000000;
constexpr int kNewestFirstColumn = 1; // a date column in every kind

// The match is exact and case-sensitive. An unknown kind gives null, which leaves the page without
// columns or data.
DataTable* TableOfKind(Research& research, const std::string& kind)
{
    if (kind == "rups")
        return &research.GetRupsTable();
    if (kind == "warrants")
        return &research.GetWarrantTable();
    if (kind == "rights")
        return &research.GetRightsIssueTable();
    if (kind == "stockdiv")
        return &research.GetStockDividendTable();
    if (kind == "cashdiv")
        return &research.GetCashDividendTable();
    if (kind == "split")
        return &research.GetStockSplitTable();
    if (kind == "reverse")
        return &research.GetReverseSplitTable();
    return nullptr;
}
} // namespace

CAPage::CAPage(wxWindow* parent, Research& research, const std::string& kind, const std::locale& numbers,
               wxWindowID /*id*/, const wxPoint& pos, const wxSize& size)
    : ComponentUI1(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, wxEmptyString), m_Kind(kind),
      m_Filter(std::make_unique<StockFilter>())
{
    // A filter made afresh holds the number 0, which would keep only the
    // codes containing "0": the page starts with the empty text.
    m_Filter->SetFilterValue(wxEmptyString);
    m_searchCtrl->ShowSearchButton(true);
    m_searchCtrl->ShowCancelButton(false);
    m_searchCtrl->Show();
    m_searchButton->Show();

    m_Table = new CustomGridTableDT(numbers, kReservedRows);
    GridRowView& rows = m_Table->GetRowView();
    const CAPageLayout* layout = CAPageLayouts::Find(kind);
    DataTable* table = TableOfKind(research, kind);
    // Both lookups have to succeed, so a new kind needs an entry in CAPageLayouts as well as a
    // branch in TableOfKind.
    if (layout != nullptr && table != nullptr)
    {
        rows.SetDataTable(*table);
        // The view gets a bare pointer to the filter, and the page keeps ownership of it.
        for (const CAPageColumn& c : layout->columns)
            rows.AddColumn(wxString::FromUTF8(c.label.data(), c.label.size()), c.shown, c.width, c.dataColumn,
                           c.align, wxALIGN_CENTRE, kTextColour, kBackColour, c.ascending, c.decimals, true,
                           c.showZero, RendererKind::Default, 0, SummaryType::None, nullptr,
                           c.stockFilter ? m_Filter.get() : nullptr, true);
    }
    CustomGrid* grid = GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    // The false asks for descending order, which puts the latest dates on top.
    grid->SetSort(kNewestFirstColumn, false);
    grid->AllowSorting = true;
    grid->SetRowLabelSize(0);
    // The wide text columns of rights and warrants keep their widths and scroll sideways.
    grid->FitToPage = layout == nullptr || layout->fitToPage;

    // The lambda calls a virtual method, so an override in a derived page is reached through both
    // bindings.
    const auto onClick = [this](wxGridEvent& event)
    {
        OnGridCellLeftClick(event);
    };
    // On the grid as well, so the page sees the click before the grid selects a row.
    grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, onClick);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, onClick);
    Layout();
    m_timer.Start(kRefreshMilliseconds);
}

// The row view uses m_Filter, which is destroyed right after this body, so refreshing has to end
// here.
CAPage::~CAPage()
{
    GetGrid()->PauseRefresh();
    m_timer.Stop();
    m_timer2.Stop();
}

CustomGrid* CAPage::GetGrid() const
{
    return m_grid->GetGrid();
}

void CAPage::ApplyTheme(const std::string& theme)
{
    m_grid->ApplyTheme(theme);
}

// The empty body has an effect: without event.Skip() the click counts as handled and the grid's
// own selection does not run.
void CAPage::OnGridCellLeftClick(wxGridEvent& /*event*/) {}

void CAPage::OnSearch(wxCommandEvent& event)
{
    m_Filter->SetFilterValue(event.GetString());
}

void CAPage::OnSearchEnter(wxCommandEvent& event)
{
    m_Filter->SetFilterValue(event.GetString());
}

// This click comes from the button and not from the text box, so the text is read from the
// control.
void CAPage::OnSearchButton(wxCommandEvent& /*event*/)
{
    m_Filter->SetFilterValue(m_searchCtrl->GetValue());
}

void CAPage::OnTimer(wxTimerEvent& /*event*/)
{
    RefreshNow();
}

// The tick is given the timer's own period; using one constant for both keeps them in step.
void CAPage::RefreshNow()
{
    RefreshGridTick(kRefreshMilliseconds);
}
