/*
 * Downloads a list of holders and shows it in a sortable grid. Load sends the request, OnReply
 * refills m_Holders and marks a column fit as due, and RefreshNow, reached from the reply and from
 * the timer, tries that fit before it runs the refresh tick. The fit stays due until no rebuild
 * runs and the grid has as many rows as the table.
 */
#include "panels/research/StockOwnership.h"

#include <wx/grid.h>

#include "panels/research/core/StockOwnershipTable.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kTextColour = 0xCCCCCC; // (204,204,204)
constexpr int kBackColour = 0x000000;

struct HolderColumn
{
    const char* label;
    int width;
    int dataColumn;
    int align;
    bool ascending;
    int decimals;
};

namespace Column = StockOwnershipTable::Column;
// The constructor adds the columns in this order. "Pct" alone asks for decimals, 2 of them; the
// others pass 0.
constexpr HolderColumn kHolderColumns[] = {
    {"No", 1, -1, wxALIGN_RIGHT, true, 0},
    {"Name", 80, Column::Name, wxALIGN_LEFT, true, 0},
    {"Type", 80, Column::Type, wxALIGN_LEFT, true, 0},
    {"Local/Foreign", 80, Column::LocalForeign, wxALIGN_LEFT, true, 0},
    {"Total", 80, Column::Total, wxALIGN_RIGHT, false, 0},
    {"Pct", 80, Column::Percentage, wxALIGN_RIGHT, false, 2},
    {"LastUpdate", 80, Column::UpdatedAt, wxALIGN_RIGHT, false, 0},
};
} // namespace

StockOwnership::StockOwnership(wxWindow* parent, const std::string& kind, const std::locale& numbers,
                               wxWindowID /*id*/, const wxPoint& pos, const wxSize& size)
    : ComponentUI1(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE)
{
    m_Table = new CustomGridTableDT(numbers, kReservedRows);
    // Any other kind gets no columns and no data table, yet the grid, the click handlers and the
    // timer are still set up.
    if (kind == "ownership")
    {
        StockOwnershipTable::Declare(m_Holders);
        GridRowView& rows = m_Table->GetRowView();
        // The view works on this object's own member, which is why the destructor has to pause the
        // grid before the members go.
        rows.SetDataTable(m_Holders);
        for (const HolderColumn& c : kHolderColumns)
            rows.AddColumn(c.label, true, c.width, c.dataColumn, c.align, wxALIGN_CENTRE, kTextColour,
                           kBackColour, c.ascending, c.decimals, true, true, RendererKind::Default, 0,
                           SummaryType::None, nullptr, nullptr, true);
    }
    CustomGrid* grid = GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    grid->AllowSorting = true;
    grid->SetRowLabelSize(0);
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

StockOwnership::~StockOwnership()
{
    // Cancelled before the pause, because a reply arriving after it would go through OnReply and
    // resume the grid's refresh.
    m_Request.Cancel();
    GetGrid()->PauseRefresh();
    m_timer.Stop();
    m_timer2.Stop();
}

CustomGrid* StockOwnership::GetGrid() const
{
    return m_grid->GetGrid();
}

void StockOwnership::Load(const std::string& url, const CookieList& cookies, const TransferSettings& transfer)
{
    // A new Prepare drops the run that is out: its holders never arrive.
    thread_wrapper::getrequest_thread& request = m_Request.Prepare();
    request.m_Url = url;
    request.m_Cookies = cookies;
    request.m_Transfer = transfer;
    m_Request.Start([this](int status, const std::string& body) { OnReply(status, body); });
}

void StockOwnership::OnReply(int status, const std::string& body)
{
    CustomGrid* grid = GetGrid();
    // No rebuild reads the table while it is refilled.
    grid->PauseRefresh();
    // The status goes along with the body, so a failed reply is also left to this call, and the
    // grid resumes either way.
    StockOwnershipTable::Load(m_Holders, status, body);
    grid->ResumeRefresh();
    // Set before RefreshNow, which looks at it at once through FitAfterReply.
    m_FitPending = true;
    RefreshNow();
}

void StockOwnership::FitAfterReply()
{
    CustomGrid* grid = GetGrid();
    // Leaves the flag as it is, so a fit put off by a running rebuild is tried again at the next
    // tick.
    if (!m_FitPending || grid->IsRefreshBusy())
        return;
    int holders = 0;
    {
        // Only the count is taken under the lock, which is released before the grid is asked for
        // its rows.
        DataTable::ScopedLock lock(m_Holders);
        holders = m_Holders.GetRowCount();
    }
    // With 120 holders loaded and 80 rows still in the grid, the fit waits; once a rebuild has
    // brought the 120 rows, the widths are taken from them.
    if (grid->GetNumberRows() != holders)
        return;
    // Once per reply, so that a width the user drags stays until the next.
    m_FitPending = false;
    grid->AutoFitColumns();
}

void StockOwnership::ApplyTheme(const std::string& theme)
{
    m_grid->ApplyTheme(theme);
}

// Empty on purpose of the binding on the grid: the event is not skipped, so the click counts as
// handled and does not reach handlers bound there earlier.
void StockOwnership::OnGridCellLeftClick(wxGridEvent& /*event*/) {}

void StockOwnership::OnTimer(wxTimerEvent& /*event*/)
{
    RefreshNow();
}

void StockOwnership::RefreshNow()
{
    // Tried before the tick, since the fit gives up while a rebuild runs and the tick can start
    // one.
    FitAfterReply();
    RefreshGridTick(kRefreshMilliseconds);
}
