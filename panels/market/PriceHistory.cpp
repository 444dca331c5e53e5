/*
 * Shows one stock's daily prices in a grid fed by a worker. The constructor declares the columns
 * of m_Days, describes how the grid shows them and joins the two. Load empties the table and
 * starts a request, whose callback OnWorkerTimer copies the worker's days into m_Days and
 * refreshes. Rows are changed between PauseRefresh and ResumeRefresh, so the grid does not refresh
 * over a half-filled table.
 */
#include "panels/market/PriceHistory.h"

#include <string>

#include "engine/TableSchemas.h"
#include "panels/market/PriceHistoryGridTableDT.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

namespace
{
/// After a load, the grid refreshes once more when its rows have settled.
constexpr int kSettleMs = 100;

struct PriceColumn
{
    const char* label;
    int align;
    int colour; // 0x00BBGGRR
    bool ascending;
    int decimals;
};

constexpr int kGrey = 0xCCCCCC;   // (204,204,204)
constexpr int kYellow = 0x00FFFF; // (255,255,0)
// The low byte is red: 0xFF9933 splits into blue 0xFF, green 0x99 and red 0x33, a blue and not the
// orange an RRGGBB reading would give.
constexpr int kBlue = 0xFF9933;   // (51,153,255)
constexpr int kViolet = 0xEE82EE; // (238,130,238)
constexpr int kBlack = 0x000000;

// An entry's position becomes its data column, 0 for "Date" to 10 for "Val", so the order has to
// match the columns DeclarePriceHistory makes. The sort set in the constructor also counts on
// "Date" being column 0.
constexpr PriceColumn kColumns[] = {
    {"Date", wxALIGN_LEFT, kGrey, true, 0},     {"Prev", wxALIGN_RIGHT, kYellow, false, 0},
    {"Open", wxALIGN_RIGHT, kYellow, false, 0}, {"High", wxALIGN_RIGHT, kYellow, false, 0},
    {"Low", wxALIGN_RIGHT, kYellow, false, 0},  {"Close", wxALIGN_RIGHT, kYellow, false, 0},
    {"Chg", wxALIGN_RIGHT, kYellow, false, 0},  {"(%)", wxALIGN_RIGHT, kYellow, false, 2},
    {"Vol", wxALIGN_RIGHT, kGrey, false, 0},    {"Freq", wxALIGN_RIGHT, kBlue, false, 0},
    {"Val", wxALIGN_RIGHT, kViolet, false, 0},
};

} // namespace

PriceHistory::PriceHistory(wxWindow* parent, const Servers& servers, const std::locale& numbers,
                           wxWindowID id)
    : ComponentUI1(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_Servers(servers), m_Days(std::make_shared<TopicTable>())
{
    TableSchemas::DeclarePriceHistory(m_Days->Table);

    m_Table = new PriceHistoryGridTableDT(numbers);
    GridRowView& rows = m_Table->GetRowView();
    int dataColumn = 0;
    for (const PriceColumn& column : kColumns)
    {
        rows.AddColumn(column.label, true, 40, dataColumn++, column.align, wxALIGN_CENTRE_VERTICAL,
                       column.colour, kBlack, column.ascending, column.decimals, true, true,
                       RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    }
    CustomGrid* grid = GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    rows.SetDataTable(m_Days);
    m_grid->SetMinSize(wxSize(10, 10));
    grid->SetFocus();
    grid->FitToPage = true;
    grid->AllowSorting = true;
    // Newest day first.
    grid->SetSort(0, false);
    SetDoubleBuffered(true);
}

PriceHistory::~PriceHistory()
{
    // The callback captures this, so the load is cancelled before anything else goes. The rows
    // then let go of m_Days, because the grid, a child window, outlives this destructor's body.
    m_Load.Cancel();
    m_timer2.Stop();
    GetGrid()->PauseRefresh();
    m_Table->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}

CustomGrid* PriceHistory::GetGrid() const
{
    return m_grid->GetGrid();
}

void PriceHistory::Load(const wxString& stock, const wxString& board, const wxString& start,
                        const wxString& end)
{
    // Returns before the table and m_Load are touched: the rows stay, and a load already out
    // carries on.
    if (stock.empty())
    {
        RefreshGrid();
        return;
    }
    GetGrid()->PauseRefresh();
    m_Days->Table.Clear();
    GetGrid()->ResumeRefresh();
    PriceHistoryRequest::Prepare(m_Load.Prepare(), m_Servers, Utf8(stock), Utf8(board), Utf8(start),
                                 Utf8(end));
    m_Load.Start([this](int /*status*/, const std::string& /*body*/) { OnWorkerTimer(); });
}

void PriceHistory::OnWorkerTimer()
{
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    // Load has cleared the table already; clearing again makes sure the new days replace rows and
    // are not added to them.
    m_Days->Table.Clear();
    PriceHistoryRequest::AddDays(m_Days->Table, m_Load.Get().m_Days);
    grid->ResumeRefresh();
    RefreshGrid();
    m_timer2.StartOnce(kSettleMs);
}

void PriceHistory::OnTimer2(wxTimerEvent& /*event*/)
{
    RefreshGrid();
}

void PriceHistory::RefreshGrid()
{
    CustomGrid* grid = GetGrid();
    // A refresh still running is not started twice; after a load, OnTimer2 comes back here 100 ms
    // later for another try.
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    Refresh();
    grid->Refresh();
}
