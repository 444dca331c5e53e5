/*
 * Shows several accounts side by side in two grids, stocks above and balances below, and paints a
 * band of account ids over the upper one. An account passes the PIN gate, then a consolidation
 * check, then a full fetch whose reply is merged into both tables; a PIN typed just now also
 * starts two quicker fetches. An account's row number in the account table selects its column
 * group, and the group after the last account holds totals. Workers fill a shared result object,
 * and the tables are merged in the completion callbacks. A timer rebuilds the grids and keeps the
 * band in step with them.
 */
#include "panels/account/CombinedPortfolio.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/PortfolioRequests.h"
#include "engine/accounts/Accounts.h"
#include "panels/account/AccountGrid.h"
#include "panels/account/BalanceGridTableDT.h"
#include "panels/account/PortfolioGridTableDT.h"
#include "panels/account/PortfolioPageLook.h"
#include "panels/account/core/CombinedPortfolioMerge.h"
#include "panels/account/core/PortfolioFetch.h"
#include "panels/account/core/PortfolioHeader.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "transport/FetchFailure.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridMaterialProvider.h"
#include "ui/ListFailureLine.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/core/GridRowView.h"

namespace
{
constexpr int kAccountPopupHeight = 60;
constexpr int kReservedRows = 2000;
constexpr int kRepaintMs = 100;
/// Repaint ticks between two rebuilds of the grids.
constexpr int kTicksPerRebuild = 9;
/// The portfolio grid's columns before the first group, and per group.
constexpr int kLeadingColumns = 3;
// Must equal the number of columns the constructor adds per group, since GetHeaderGroups finds a
// group's first column by multiplying with it.
constexpr int kGroupGridColumns = 6;
constexpr int kGrey = 0xCCCCCC;
constexpr int kYellow = 0x00FFFF;
constexpr int kViolet = 0xEE82EE;
constexpr const char* kConsolidating = "System currently on Daily Consolidation. Please try again later.";

// One grid column. `dataColumn` is a position in the data table, not in the grid, so two grid
// columns may name the same one, as "No." and "Stock" do.
struct GridColumnSpec
{
    const char* label;
    int dataColumn;
    int align;
    int colour;
    bool ascending;
    int precision;
    bool summed;
};

// A hidden column is still added, with width 0. Grid column numbers therefore do not depend on how
// many accounts there are, and the position arithmetic of the header band holds.
void AddGridColumn(GridRowView& rows, const GridColumnSpec& c, bool visible, int width)
{
    rows.AddColumn(c.label, visible, visible ? width : 0, c.dataColumn, c.align, wxALIGN_CENTRE, c.colour, 0,
                   c.ascending, c.precision, true, true, RendererKind::Default, 0,
                   c.summed ? SummaryType::Sum : SummaryType::None, nullptr, nullptr, true);
}

/// A grid in `parent`'s horizontal sizer, with row labels hidden and its
/// columns fitted to what they show and then to the page.
CustomGrid* AddGrid(wxWindow* parent, const char* name, CustomGridTableDT* table)
{
    auto* grid = new CustomGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, name);
    parent->GetSizer()->Add(grid, 1, wxEXPAND | wxALL, 0);
    // The `true` hands the table over to the grid, so the panel keeps a plain pointer and does not
    // delete it.
    grid->SetTable(table, true, wxGrid::wxGridSelectRows);
    grid->SetRowLabelSize(0);
    grid->FitToPage = true;
    // Bound after the grid's own handler, so it runs first: the fit waits for the commit.
    grid->Bind(EVT_CUSTOMGRID_DATA_UPDATED,
               [grid](wxCommandEvent& event)
               {
                   event.Skip();
                   // Queued on the grid itself, so a fit still pending is dropped if the grid is
                   // destroyed first.
                   grid->CallAfter([grid] { grid->BestFitAll(); });
               });
    return grid;
}

// The pane gets its sizer here because AddGrid adds the grid to the parent's sizer without
// creating one.
wxPanel* AddPane(wxWindow* splitter)
{
    auto* pane = new wxPanel(splitter, wxID_ANY);
    pane->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    // The grid covers the pane: erasing it first would only flicker.
    pane->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    return pane;
}
} // namespace

// Builds the picker, the splitter with its two panes, and then both grids. For each grid the data
// table is declared first, then the row view's columns are added, then the data table is attached,
// and last the grid is created around the finished grid table.
CombinedPortfolio::CombinedPortfolio(wxWindow* parent, const Servers& servers, const Session& session,
                                     Accounts& accounts, AccountData& accountData, const std::locale& numbers,
                                     wxWindowID /*id*/, const wxPoint& pos, const wxSize& size)
    : CombinedPortfolioUI(parent, wxID_ANY, pos, size), m_Servers(servers), m_Session(session),
      m_Accounts(accounts), m_AccountData(accountData), m_StockTable(std::make_shared<DataTable>()),
      m_BalanceTable(std::make_shared<DataTable>()),
      m_Gate(
          this, servers, session, accounts, AccountPinPolicy::Default(),
          [this](const std::string& account) { ShowAccount(account); },
          [this](const std::string& account, bool pinTyped)
          {
              // A PIN typed now is a first look at the account: its balance and
              // holdings come at once, the full portfolio after the check.
              if (pinTyped)
              {
                  RequestBalance(account);
                  RequestPortfolio(account);
              }
              CheckConsolidation(account);
          })
{
    WindowType = Type;
    m_AccountCombo = new TIKOProAccountCombo(this, wxWindow::NewControlId());
    // Wide enough for a whole account id.
    m_AccountCombo->SetMinSize(wxSize(120, -1));
    m_AccountSizer->Add(m_AccountCombo, 1, wxEXPAND | wxALL, 0);
    m_AccountCombo->SetPopupMaxHeight(kAccountPopupHeight);
    m_AccountCombo->SetDataTable(&m_Accounts.GetAccountTable());
    // The picked text goes through KnownOrCurrent, so a text that names no account in the table
    // selects the current account instead.
    m_Gate.FollowPicker(*m_AccountCombo, [this](const std::string& account)
                        { SelectAccount(wxString::FromUTF8(KnownOrCurrent(account))); });

    m_Splitter =
        new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3DSASH, "splitter");
    m_Splitter->SetMinSize(wxSize(10, 10));
    // Keeps the sash from being dragged until a pane vanishes. The gravity of 0.5 below shares a
    // resize: 100 more pixels give each pane 50.
    m_Splitter->SetMinimumPaneSize(20);
    m_Splitter->SetSashGravity(0.5);
    wxPanel* upper = AddPane(m_Splitter);
    wxPanel* lower = AddPane(m_Splitter);
    // Position 0 places the sash in the middle.
    m_Splitter->SplitHorizontally(upper, lower, 0);
    // Unsplit, one grid would be out of reach.
    m_Splitter->Bind(wxEVT_SPLITTER_DOUBLECLICKED, [](wxSplitterEvent& event) { event.Veto(); });
    m_ContentSizer->Add(m_Splitter, 1, wxEXPAND | wxALL, 0);

    // Groups above the accounts' count at construction stay hidden; one
    // more than the accounts shows the totals.
    const int accountsNow = AccountCount();
    using CombinedStockColumn::Of;
    using Field = CombinedStockColumn::Field;
    DeclareCombinedStockTable(*m_StockTable);
    m_PortfolioGridTable = new PortfolioGridTableDT(numbers, kReservedRows);
    GridRowView& stockRows = m_PortfolioGridTable->GetRowView();
    AddGridColumn(stockRows, {"No.", CombinedStockColumn::Stock, wxALIGN_LEFT, kGrey, true, 0, false}, true,
                  30);
    AddGridColumn(stockRows, {"Stock", CombinedStockColumn::Stock, wxALIGN_LEFT, kGrey, true, 0, false}, true,
                  30);
    AddGridColumn(stockRows, {"Last", CombinedStockColumn::Last, wxALIGN_RIGHT, kGrey, true, 0, false}, true,
                  30);
    // Group k starts at grid column 3 + 6 * k. With two accounts, groups 0 and 1 (columns 3 to 14)
    // belong to the accounts, group 2 (15 to 20) shows the totals, and the groups from 3 on are
    // added hidden.
    for (int k = 0; k < kCombinedGroups; ++k)
    {
        const bool shown = k <= accountsNow;
        // Value and gain are summed because they are amounts; an average price or a percentage has
        // no meaningful sum over the stocks.
        for (const GridColumnSpec& c : {
                 GridColumnSpec{"Vol(Shrs)", Of(k, Field::TotalVolume), wxALIGN_RIGHT, kGrey, false, 0,
                                false},
                 GridColumnSpec{"Avg", Of(k, Field::AvgPrice), wxALIGN_RIGHT, kYellow, false, 0, false},
                 GridColumnSpec{"Value", Of(k, Field::Value), wxALIGN_RIGHT, kViolet, false, 0, true},
                 GridColumnSpec{"G/(L)", Of(k, Field::GainLoss), wxALIGN_RIGHT, kYellow, false, 0, true},
                 GridColumnSpec{"%", Of(k, Field::GainLossPercentage), wxALIGN_RIGHT, kYellow, false, 2,
                                false},
                 GridColumnSpec{"Haircut %", Of(k, Field::Haircut), wxALIGN_RIGHT, kYellow, false, 2, false},
             })
            AddGridColumn(stockRows, c, shown, 30);
    }
    stockRows.SetDataTable(m_StockTable);
    m_PortfolioGrid = AddGrid(upper, "ID_PORTFOLIOGRID", m_PortfolioGridTable);
    // GetHeaderGroups adds up widths in column order, so a moved column would put the ids over the
    // wrong groups.
    m_PortfolioGrid->DisableDragColMove();
    m_PortfolioGrid->Bind(wxEVT_GRID_COL_SIZE, &CombinedPortfolio::OnColumnResized, this);
    m_PortfolioGrid->FixCol = kLeadingColumns;
    m_PortfolioGrid->AllowSorting = true;
    m_PortfolioGrid->SetShowSummary(true);

    DeclareCombinedBalanceTable(*m_BalanceTable);
    m_BalanceGridTable = new BalanceGridTableDT(numbers, kReservedRows, m_Accounts.GetAccountTable());
    GridRowView& balanceRows = m_BalanceGridTable->GetRowView();
    AddGridColumn(balanceRows, {"No.", 0, wxALIGN_LEFT, kGrey, true, 0, false}, true, 30);
    // "No." and "Items" both read data column 0, so value j sits in data column 1 + j but in grid
    // column 2 + j. BalanceGridTableDT relies on that offset of 2 for its labels.
    AddGridColumn(balanceRows, {"Items", 0, wxALIGN_LEFT, kGrey, true, 0, false}, true, 60);
    for (int j = 0; j < kCombinedGroups; ++j)
        AddGridColumn(balanceRows, {"Value", 1 + j, wxALIGN_RIGHT, kGrey, false, 0, false}, j <= accountsNow,
                      80);
    balanceRows.SetDataTable(m_BalanceTable);
    m_BalanceGrid = AddGrid(lower, "ID_BALANCEGRID", m_BalanceGridTable);
    m_BalanceGrid->AllowSorting = false;

    // Below the picker, above the band of the accounts' ids.
    m_Failure = ListFailureLine::Insert(*this, *m_MainSizer, 1);
    SetDoubleBuffered(true);
    Layout();
    // Started last, because a tick uses both grids and the header sizer.
    m_RepaintTimer.Start(kRepaintMs);
}

// The timer stops first so that no tick starts another rebuild while the grids are being paused.
// The fetches are cancelled because their completion callbacks capture this panel.
CombinedPortfolio::~CombinedPortfolio()
{
    m_RepaintTimer.Stop();
    m_PortfolioGrid->Unbind(wxEVT_GRID_COL_SIZE, &CombinedPortfolio::OnColumnResized, this);
    m_PortfolioGrid->PauseRefresh();
    m_BalanceGrid->PauseRefresh();
    // A fetch still out is cancelled, its transfer ended: closing never waits for the server.
    m_Consolidation.Cancel();
    m_BalanceFetch.Cancel();
    m_PortfolioFetch.Cancel();
    m_PortfolioAI1Fetch.Cancel();
}

bool CombinedPortfolio::IsFetching() const
{
    return m_Consolidation.IsBusy() || m_BalanceFetch.IsBusy() || m_PortfolioFetch.IsBusy() ||
           m_PortfolioAI1Fetch.IsBusy();
}

void CombinedPortfolio::ApplyTheme(const std::string& skin)
{
    PortfolioPageLook::Apply(*this, skin);
    const PortfolioLook look = PortfolioLookOf(skin);
    // The light skin's grey text would fade on the grids' black cells.
    const wxColour cellText = PortfolioPageLook::Colour(look.tradeDayYellow ? look.foreground : 0xF0F0F0);
    for (CustomGrid* grid : {m_PortfolioGrid, m_BalanceGrid})
    {
        // The grid's own theme goes on first, so the black cells and the text colour set next are
        // not overwritten by it.
        grid->ApplyTheme(skin);
        grid->SetDefaultCellBackgroundColour(*wxBLACK);
        grid->SetDefaultCellTextColour(cellText);
        grid->GetGridTable()->ForgetCellAttrs();
        grid->ForceRefresh();
    }
    AccountGrid::PaintBlack(*m_RefreshButton);
    Refresh();
}

wxString CombinedPortfolio::GetParam() const
{
    return wxString::FromUTF8(m_Account);
}

// The counterpart of GetParam. An id that is no longer in the account table falls back to the
// current account. The account is shown before the gate is asked, so the picker names it even
// while a PIN is still outstanding.
bool CombinedPortfolio::SetParam(const wxString& param)
{
    m_Account = KnownOrCurrent(param.utf8_string());
    ShowAccount(m_Account);
    SelectAccount(wxString::FromUTF8(m_Account));
    return true;
}

// Takes the account from the picker and sends it through the gate again, so a refresh follows the
// same path as a selection. An empty picker does nothing.
void CombinedPortfolio::OnRefreshClick(wxCommandEvent& /*event*/)
{
    const std::string picked = m_AccountCombo->GetValue().utf8_string();
    if (picked.empty())
        return;
    SelectAccount(wxString::FromUTF8(KnownOrCurrent(picked)));
}

void CombinedPortfolio::SelectAccount(const wxString& account)
{
    m_Gate.SelectAccount(account.utf8_string());
}

std::string CombinedPortfolio::KnownOrCurrent(const std::string& account) const
{
    return !account.empty() && AccountIndex(account) >= 0 ? account : m_Accounts.GetCurrentAccount();
}

// The row number serves as the account's group number in both combined tables; a negative result
// means the id was not found. The lock ends with the call, so the number describes the table at
// that moment.
int CombinedPortfolio::AccountIndex(const std::string& account) const
{
    const DataTable& accounts = m_Accounts.GetAccountTable();
    DataTable::ScopedLock lock(accounts);
    return accounts.FindRowIndex(account);
}

int CombinedPortfolio::AccountCount() const
{
    const DataTable& accounts = m_Accounts.GetAccountTable();
    DataTable::ScopedLock lock(accounts);
    return accounts.GetRowCount();
}

// Changes the panel's account and the picker's text together. It fetches nothing, which lets the
// gate use it to put an account back on display.
void CombinedPortfolio::ShowAccount(const std::string& account)
{
    m_Account = account;
    m_AccountCombo->SetText(wxString::FromUTF8(account));
}

// Starts the check that comes before the full portfolio. The callback receives nothing useful from
// the sequence and reads the answer from m_Accounts instead.
void CombinedPortfolio::CheckConsolidation(const std::string& account)
{
    m_Consolidation.Prepare().SetSteps(
        {PortfolioFetch::Consolidation(m_Servers, m_Session, m_Accounts, account)});
    m_Consolidation.Start([this](int, const std::string&) { OnConsolidationChecked(); });
}

// A nonzero flag ends the path with a message and leaves the grids as they are. Otherwise the full
// portfolio is requested for the account on display, unless the picker is empty.
void CombinedPortfolio::OnConsolidationChecked()
{
    if (m_Accounts.GetIsConsolidated() != 0)
    {
        ModalPrompt::ShowMessage(kConsolidating, "ServerMessage", wxOK | wxCENTRE, this);
        return;
    }
    if (!m_AccountCombo->GetValue().empty())
        RequestPortfolioAI1(m_Account);
}

// Fetches the balance alone, for a first look. The step captures references to the services and a
// shared result rather than `this`, so the worker does not touch the panel. The merge runs in the
// completion callback.
void CombinedPortfolio::RequestBalance(const std::string& account)
{
    // The group is looked up when the request starts and travels with it, so a reply lands in its
    // own account's column even if another account has been picked since.
    const int column = AccountIndex(account);
    auto fetched = std::make_shared<FetchedPortfolio>();
    m_BalanceFetch.Prepare().SetSteps(
        {{"viewPortfolioBalance", [&servers = m_Servers, &session = m_Session, &data = m_AccountData, fetched,
                                   account](const std::atomic<bool>& stop)
          {
              fetched->result = PortfolioRequests::ViewPortfolioBalance(
                  servers, session, fetched->tradingLimit, account, &stop, &data.GetTradingLimitTable(),
                  &fetched->failure);
          }}});
    m_BalanceFetch.Start(
        [this, fetched, column, account](int, const std::string&)
        {
            // Zero and negative results count as failures. Nothing is merged, so the columns keep
            // their earlier values.
            if (fetched->result <= 0)
            {
                ShowFailure(account, fetched->failure);
                return;
            }
            MergeCombinedBalance(*m_BalanceTable, fetched->tradingLimit, column, AccountCount());
            m_BalanceGrid->StartRefresh();
        });
}

// The same scheme as RequestBalance, for the holdings. The merge is told that the data is of the
// `Portfolio` kind, because this reply and the full one are not read alike.
void CombinedPortfolio::RequestPortfolio(const std::string& account)
{
    const int group = AccountIndex(account);
    auto fetched = std::make_shared<FetchedPortfolio>();
    m_PortfolioFetch.Prepare().SetSteps(
        {{"viewPortfolio", [&servers = m_Servers, &session = m_Session, &data = m_AccountData, fetched,
                            account](const std::atomic<bool>& stop)
          {
              fetched->result =
                  PortfolioRequests::ViewPortfolio(servers, session, fetched->portfolio, account, &stop,
                                                   &data.GetPortfolioTable(), &fetched->failure);
          }}});
    m_PortfolioFetch.Start(
        [this, fetched, group, account](int, const std::string&)
        {
            if (fetched->result <= 0)
            {
                ShowFailure(account, fetched->failure);
                return;
            }
            MergeCombinedStocks(*m_StockTable, fetched->portfolio, CombinedStockMerge::Portfolio, group,
                                AccountCount());
            m_PortfolioGrid->StartRefresh();
        });
}

// Fetches holdings and balance in one step and merges both. It has its own request object, so it
// can run beside the two first-look fetches.
void CombinedPortfolio::RequestPortfolioAI1(const std::string& account)
{
    const int index = AccountIndex(account);
    auto fetched = std::make_shared<FetchedPortfolio>();
    m_PortfolioAI1Fetch.Prepare().SetSteps(
        {PortfolioFetch::FullPortfolio(m_Servers, m_Session, m_AccountData, fetched, account)});
    m_PortfolioAI1Fetch.Start(
        [this, fetched, index, account](int, const std::string&)
        {
            if (fetched->result <= 0)
            {
                ShowFailure(account, fetched->failure);
                return;
            }
            // The first look's replies, still out, are older than this one and
            // read the haircut as an amount: merged after it they would undo it.
            m_PortfolioFetch.Cancel();
            m_BalanceFetch.Cancel();
            // From now on a failed fetch for this account is reported as leaving earlier values on
            // display.
            m_Fetched.insert(account);
            m_Failure->Emptied();
            const int accounts = AccountCount();
            MergeCombinedStocks(*m_StockTable, fetched->portfolio, CombinedStockMerge::Full, index, accounts);
            MergeCombinedBalance(*m_BalanceTable, fetched->tradingLimit, index, accounts);
            m_PortfolioGrid->StartRefresh();
            m_BalanceGrid->StartRefresh();
        });
}

void CombinedPortfolio::ShowFailure(const std::string& account, const std::string& failure)
{
    // Each account's columns stand under its own id: a failed fetch leaves
    // that account's earlier values, which the line then calls stale.
    m_Failure->ShowFailure(failure.empty() ? FetchFailure::Unreadable() : failure,
                           m_Fetched.count(account) > 0);
}

// The event is passed on so that the grid finishes its own resizing. The band is painted by the
// panel and not by the grid, so it needs its own repaint.
void CombinedPortfolio::OnColumnResized(wxGridSizeEvent& event)
{
    event.Skip();
    m_PortfolioGrid->ForceRefresh();
    RefreshRect(HeaderBand());
}

void CombinedPortfolio::OnRepaintTick()
{
    // The counter is raised before the comparison: nine ticks pass and the tenth rebuilds, which
    // at 100 ms is about once a second.
    if (++m_RepaintCount > kTicksPerRebuild)
    {
        for (CustomGrid* grid : {m_PortfolioGrid, m_BalanceGrid})
        {
            // A grid still rebuilding is left alone until the next round; the counter is reset
            // either way.
            if (!grid->IsRefreshBusy())
                grid->StartRefresh();
        }
        m_RepaintCount = 0;
    }
    // The band follows the grid's widths and scrolling, which send the panel nothing.
    RefreshRect(HeaderBand());
}

wxRect CombinedPortfolio::HeaderBand() const
{
    return wxRect(m_HeaderSizer->GetPosition(), m_HeaderSizer->GetSize());
}

// Computes the caption and rectangle of each group from the grid's current column widths. With all
// columns 30 wide, group 1 begins at column 9, so its left edge is 270 and its width 180; scrolled
// by 100 pixels, it is drawn at 170 plus the grid window's offset in the panel.
std::vector<CombinedPortfolio::HeaderGroup> CombinedPortfolio::GetHeaderGroups() const
{
    std::vector<HeaderGroup> groups;
    const wxRect band = HeaderBand();
    const int accounts = AccountCount();
    // Column edges are in the grid window's unscrolled coordinates.
    const int origin = ScreenToClient(m_PortfolioGrid->GetGridWindow()->GetScreenPosition()).x;
    // With two accounts k runs over 0, 1 and 2, the last being the totals. The upper bound keeps k
    // within the groups that were built, so with too many accounts the later ones get no caption.
    for (int k = 0; k <= std::min(accounts, kCombinedGroups - 1); ++k)
    {
        const int first = kLeadingColumns + kGroupGridColumns * k;
        if (first >= m_PortfolioGrid->GetNumberCols())
            break;
        int width = 0;
        for (int col = first; col < first + kGroupGridColumns && col < m_PortfolioGrid->GetNumberCols();
             ++col)
            width += m_PortfolioGrid->GetColSize(col);
        // Columns cannot be moved, so a column's left edge is the widths before it.
        int left = 0;
        for (int col = 0; col < first; ++col)
            left += m_PortfolioGrid->GetColSize(col);
        int unused = 0;
        // Turns the unscrolled edge into a position in the grid window; `left` is both input and
        // output.
        m_PortfolioGrid->CalcScrolledPosition(left, 0, &left, &unused);
        std::string caption = "Total";
        if (k < accounts)
        {
            const DataTable& table = m_Accounts.GetAccountTable();
            DataTable::ScopedLock lock(table);
            // Cleared before the lookup, so a row that has gone since the count was taken gives an
            // empty caption and not "Total".
            caption.clear();
            if (const DataRow* row = table.GetRow(k))
                row->GetString(0, caption);
        }
        groups.push_back({caption, wxRect(origin + left, band.y, width, band.height)});
    }
    return groups;
}

// Draws the band in the style of the grid's column headers: first one border around the whole,
// then a bordered caption per group, clipped to the part right of the frozen columns.
void CombinedPortfolio::OnPaint(wxPaintEvent& /*event*/)
{
    // Constructed before the early return: a paint handler has to create a wxPaintDC even when it
    // draws nothing, or the area stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    if (m_PortfolioGrid == nullptr || m_PortfolioGridTable == nullptr)
        return;
    const wxRect band = HeaderBand();
    const wxGridColumnHeaderRenderer& renderer =
        m_PortfolioGridTable->GetMaterialProvider().GetColumnHeaderRenderer(0);
    // DrawBorder takes the rectangle by reference and may shrink it to the inside of the border,
    // so it gets a copy; `band` is still needed for the clipping.
    wxRect whole = band;
    renderer.DrawBorder(*m_PortfolioGrid, dc, whole);
    // The frozen leading columns stay put: a group scrolled under them is not drawn there.
    int fixedRight = ScreenToClient(m_PortfolioGrid->GetGridWindow()->GetScreenPosition()).x;
    for (int col = 0; col < kLeadingColumns && col < m_PortfolioGrid->GetNumberCols(); ++col)
        fixedRight += m_PortfolioGrid->GetColSize(col);
    // GetRight is the last pixel inside the band, hence the + 1: a band 800 wide from 0 ends at
    // 799, and with 90 pixels frozen the clip is 710 wide. The max covers frozen columns wider
    // than the band.
    wxDCClipper clip(dc,
                     wxRect(fixedRight, band.y, std::max(0, band.GetRight() - fixedRight + 1), band.height));
    for (const HeaderGroup& group : GetHeaderGroups())
    {
        if (group.rect.width <= 0)
            continue;
        // Copied for the same reason; the label is then centred in what the border leaves.
        wxRect rect = group.rect;
        renderer.DrawBorder(*m_PortfolioGrid, dc, rect);
        renderer.DrawLabel(*m_PortfolioGrid, dc, wxString::FromUTF8(group.caption), rect, wxALIGN_CENTRE,
                           wxALIGN_CENTRE, wxHORIZONTAL);
    }
}
