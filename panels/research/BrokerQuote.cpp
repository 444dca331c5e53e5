/*
 * Shows one day's broker ranking in a grid that reads a private table, rewritten as a whole after
 * each fetch. StartFetch empties that table, chooses the live table or a fresh one as the target
 * and runs the load as a step; OnFetchTimer then copies the target into the private table and lets
 * the grid refresh again. OnBoard fetches nothing and only points the grid's columns at another
 * block of the same rows. The bar's start date feeds the Go fetch, the saved state and the export
 * name alike.
 */
#include "panels/research/BrokerQuote.h"

#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>

#include <fmt/format.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "engine/market/BrokerRankHistory.h"
#include "engine/reference/ReferenceData.h"
#include "panels/research/BrokerQuoteGridTableDT.h"
#include "panels/research/FinancePanelColours.h"
#include "panels/research/core/BrokerQuoteRows.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridExport.h"
#include "ui/core/GridRowView.h"

namespace
{
// The values are 0xBBGGRR, with red in the low byte: 0xFF9933 reads as red 0x33 = 51, green 0x99 =
// 153 and blue 0xFF = 255.
constexpr int kRankGrey = 0xCCCCCC;   // (204,204,204)
constexpr int kRankBlue = 0xFF9933;   // (51,153,255)
constexpr int kRankViolet = 0xEE82EE; // (238,130,238)
constexpr int kRankYellow = 0x00FFFF; // (255,255,0)

// What differs from one grid column to the next; everything else is the same constant in the
// constructor's AddColumn call. `summed` gives the column a total in the summary row.
struct RankColumn
{
    const char* label;
    int align;
    int colour;
    bool ascending;
    bool summed;
};

// The order is part of the contract: an entry's position is both its grid column and the number
// handed to DataColumn. The first three entries do not depend on the board, and OnBoard skips them
// by position, so a new column in front of TFreq means changing the 3 there too.
constexpr RankColumn kRankColumns[] = {
    {"No.", wxALIGN_RIGHT, kRankGrey, true, false},
    {"Code", wxALIGN_LEFT, kRankGrey, true, false},
    {"Name", wxALIGN_LEFT, kRankGrey, true, false},
    {"TFreq", wxALIGN_RIGHT, kRankBlue, false, false},
    {"TVol(Shrs)", wxALIGN_RIGHT, kRankGrey, false, false},
    {"TVal", wxALIGN_RIGHT, kRankViolet, false, false},
    {"BFreq", wxALIGN_RIGHT, kRankBlue, false, true},
    {"BVol(Shrs)", wxALIGN_RIGHT, kRankGrey, false, true},
    {"BVal", wxALIGN_RIGHT, kRankViolet, false, true},
    {"SFreq", wxALIGN_RIGHT, kRankBlue, false, true},
    {"SVol(Shrs)", wxALIGN_RIGHT, kRankGrey, false, true},
    {"SVal", wxALIGN_RIGHT, kRankViolet, false, true},
    {"NVol(Shrs)", wxALIGN_RIGHT, kRankYellow, false, false},
    {"NVal", wxALIGN_RIGHT, kRankYellow, false, false},
};

// An invalid date gives an empty string, which OnGo takes as nothing to fetch. The fixed-width
// form also sorts as text in date order, which StartFetch relies on.
std::string RankIso(const wxDateTime& date)
{
    return date.IsValid() ? std::string(date.Format("%Y-%m-%d").utf8_str()) : std::string();
}
} // namespace

// The grid is bound to m_Rank and not to the live table, so feed updates reach the screen only
// when a fetch ends and copies them over.
BrokerQuote::BrokerQuote(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                         const Servers& servers, TopicTable& brokerQuotes, const std::locale& numbers,
                         ScopedSubscription feed, Today today)
    : BrokerQuoteUI(parent, reference, accounts), m_Servers(servers), m_Cache(reference.GetCache()),
      m_BrokerQuotes(brokerQuotes), m_Rank(std::make_shared<TopicTable>()), m_Today(std::move(today)),
      m_Feed(std::move(feed))
{
    WindowType = 7;
    BrokerQuoteRows::DeclareTable(m_Rank->Table);

    BoardPanel& bar = *m_BoardPanel;
    for (wxWindow* shown :
         {static_cast<wxWindow*>(bar.m_boardAll), static_cast<wxWindow*>(bar.m_boardRG),
          static_cast<wxWindow*>(bar.m_boardNG), static_cast<wxWindow*>(bar.m_boardTN),
          static_cast<wxWindow*>(bar.m_startDatePicker), static_cast<wxWindow*>(bar.m_goButton),
          static_cast<wxWindow*>(bar.m_exportButton)})
        shown->Show();
    for (wxWindow* hidden :
         {static_cast<wxWindow*>(bar.m_accountCombo), static_cast<wxWindow*>(bar.m_stockCombo),
          static_cast<wxWindow*>(bar.m_endDatePicker), static_cast<wxWindow*>(bar.m_fdChoice)})
        hidden->Hide();
    bar.m_stockCombo->Enable();
    bar.GetSizer()->Show(bar.m_stockModeSizer, false);
    bar.m_allStocksRadio->SetValue(false);
    bar.m_oneStockRadio->SetValue(true);
    bar.SetBoard(0);
    bar.m_board = 0;
    bar.UpdateToggleColours();
    const wxDateTime now = m_Today();
    // The picker and m_startDate are set together here and in SetParam: the user sees the picker,
    // while Go, GetParam and the export read m_startDate.
    bar.m_startDatePicker->SetValue(now);
    bar.m_startDate = now;
    bar.Layout();

    m_Table = new BrokerQuoteGridTableDT(numbers);
    GridRowView& rows = m_Table->GetRowView();
    int gridColumn = 0;
    // The columns start on block 0, in step with the bar's SetBoard(0) above and with m_Board's
    // initial value.
    for (const RankColumn& column : kRankColumns)
        rows.AddColumn(column.label, true, 40, BrokerQuoteRows::DataColumn(0, gridColumn++), column.align,
                       wxALIGN_CENTRE_VERTICAL, column.colour, 0, column.ascending, 0, true, true,
                       RendererKind::Default, 0, column.summed ? SummaryType::Sum : SummaryType::None,
                       nullptr, nullptr, true);
    CustomGrid& grid = GetGrid();
    // The true hands the table to the grid, which deletes it; m_Table is only a borrowed pointer
    // from here on.
    grid.SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    rows.SetDataTable(m_Rank);
    grid.AllowSorting = true;
    // Column 1 is Code, so the rows start in ascending order of broker code.
    grid.SetSort(1, true);
    grid.FitToPage = true;
    grid.FixCol = 3;
    grid.SetShowSummary(true);
    grid.SetRowLabelSize(0);
    m_Grid->ShowScrollBar(wxVERTICAL, true);
    m_Grid->SetMinSize(wxSize(10, 10));
    grid.SetFocus();

    Bind(EVT_BOARDPANEL_GO, &BrokerQuote::OnGo, this);
    Bind(EVT_BOARDPANEL_BOARD, &BrokerQuote::OnBoard, this);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &BrokerQuote::OnExportXLS, this);
    Layout();
}

BrokerQuote::~BrokerQuote()
{
    // The fetch's completion captures `this`, so it is dropped before the grid and the tables it
    // would touch are taken apart.
    m_Fetch.Cancel();
    m_RefreshTimer.Stop();
    m_LoadTimer.Stop();
    GetGrid().PauseRefresh();
    // m_Table is still valid at this point, because the grid is a child window and goes only in
    // the base-class destructors. The view lets go of m_Rank first.
    m_Table->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
    m_Feed.Reset();
}

CustomGrid& BrokerQuote::GetGrid() const
{
    return *m_Grid->GetGrid();
}

void BrokerQuote::ApplyTheme(const std::string& skin)
{
    SetFinanceColours(*this, skin);
    m_Grid->ApplyTheme(skin);
    m_BoardPanel->ApplyTheme(skin);
}

wxString BrokerQuote::GetParam() const
{
    return wxString::FromUTF8(BrokerQuoteRows::ComposeState(
        {std::string(GetGrid().SaveSettings().utf8_str()), RankIso(m_BoardPanel->m_startDate)}));
}

// The grid settings are applied even if the date is missing or unreadable; in that case no fetch
// starts and the bar keeps the date it had.
bool BrokerQuote::SetParam(const wxString& param)
{
    const BrokerQuoteRows::State state = BrokerQuoteRows::ParseState(std::string(param.utf8_str()));
    if (!state.settings.empty())
        GetGrid().LoadSettings(wxString::FromUTF8(state.settings));
    const std::optional<std::string> date = BrokerQuoteRows::FetchDate(state);
    wxDateTime day;
    if (!date || !day.ParseFormat(wxString::FromUTF8(*date), "%Y-%m-%d"))
        return true;
    m_BoardPanel->m_startDatePicker->SetValue(day);
    m_BoardPanel->m_startDate = day;
    StartFetch(*date);
    return true;
}

// The pending refresh is stopped and the grid paused before the rows are cleared, so no refresh is
// left running on a table being emptied. OnFetchTimer is the counterpart: it resumes the grid and
// enables Go again.
void BrokerQuote::StartFetch(const std::string& date)
{
    m_RefreshTimer.Stop();
    CustomGrid& grid = GetGrid();
    grid.PauseRefresh();
    m_Rank->Table.Clear();
    m_BoardPanel->m_goButton->Disable();
    // The live table holds today's feed: a past day's figures merged into it
    // would stand beside today's in the blocks the reply lacks, and would
    // then show as today's in every other ranking. A past day gets a table of
    // its own fetch, which a dropped fetch still out never shares.
    m_PastDay.reset();
    // Both sides are YYYY-MM-DD, so comparing text compares dates. With today at 2025-03-10,
    // "2025-03-07" gets its own table, while "2025-03-10" and "2025-03-11" use the live one.
    if (date < RankIso(m_Today()))
    {
        m_PastDay = std::make_shared<TopicTable>();
        BrokerQuoteRows::DeclareTable(m_PastDay->Table);
    }
    // The step reads the concerns alone, never the window; a new Prepare drops
    // a fetch still out, so its end is never taken for this one's.
    StepSequence& fetch = m_Fetch.Prepare();
    // `day` is captured by value, so the step shares ownership of a past day's table and keeps it
    // alive even after a later StartFetch resets m_PastDay. The servers, the live table and the
    // cache are captured by reference and have to outlive the step.
    fetch.SetSteps(
        {{"ranking", [&servers = m_Servers, &live = m_BrokerQuotes.Table, day = m_PastDay, &cache = m_Cache,
                      path = "/api/v1/broker/ranking?date=" + date](const std::atomic<bool>& stop)
          {
              BrokerRankHistory::Load(servers, day ? day->Table : live, cache, path, &stop);
          }}});
    // Both arguments are ignored, so a failed load takes the same path as a good one and Go does
    // not stay disabled.
    m_Fetch.Start([this](int, const std::string&) { OnFetchTimer(); });
}

void BrokerQuote::OnFetchTimer()
{
    // A failed fetch wrote nothing: the rows are what its table holds.
    BrokerQuoteRows::Write(BrokerQuoteRows::Copy(m_PastDay ? m_PastDay->Table : m_BrokerQuotes.Table),
                           m_Rank->Table);
    m_BoardPanel->m_goButton->Enable();
    m_Grid->UpdateScrollBars();
    CustomGrid& grid = GetGrid();
    grid.ForceRefresh();
    grid.ResumeRefresh();
    m_RefreshTimer.StartOnce(kSettleMs);
}

// The timer is started with StartOnce, so this runs once for each fetch or board change. If a
// refresh is already under way no second one is started, and only the repaint and the scroll bars
// follow.
void BrokerQuote::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    CustomGrid& grid = GetGrid();
    if (!grid.IsRefreshBusy())
        grid.StartRefresh();
    Refresh();
    m_Grid->UpdateScrollBars();
}

void BrokerQuote::OnEraseBackground(wxEraseEvent& /*event*/)
{
    // The grid covers the panel: erasing it first would only flicker.
}

// Go is disabled while a fetch is out, but SetParam can still start one over it; Prepare then
// drops the earlier fetch.
void BrokerQuote::OnGo(BoardPanelGoEvent& /*event*/)
{
    const std::string date = RankIso(m_BoardPanel->m_startDate);
    if (!date.empty())
        StartFetch(date);
}

void BrokerQuote::OnBoard(BoardPanelBoardEvent& event)
{
    // A board outside 0 to kBlocks - 1 is ignored, so DataColumn is never asked for a block the
    // rows do not have.
    const int board = event.GetBoard();
    if (board < 0 || board >= BrokerQuoteRows::kBlocks)
        return;
    m_Board = board;
    CustomGrid& grid = GetGrid();
    grid.PauseRefresh();
    GridRowView& rows = m_Table->GetRowView();
    // No., Code and Name keep their data columns; columns 3 to 13 move to the chosen block. For
    // board 1, TVal at grid column 5 goes from DataColumn(0, 5) to DataColumn(1, 5).
    for (int column = 3; column < static_cast<int>(std::size(kRankColumns)); ++column)
        rows.SetColumnDataIndex(column, BrokerQuoteRows::DataColumn(board, column));
    rows.Invalidate();
    grid.ResumeRefresh();
    grid.RefreshWithOverlays();
    m_RefreshTimer.StartOnce(kSettleMs);
}

// GetMonth counts from 0, hence the + 1: 5 March 2025 gives Broker_Rank_2025_03_05.xlsx. If
// ExportsFolder returns nothing, the path is relative, under "Exports" in the working directory.
std::string BrokerQuote::ExportPath() const
{
    const wxDateTime& day = m_BoardPanel->m_startDate;
    if (!day.IsValid())
        return {};
    const std::string name = fmt::format("Broker_Rank_{:04d}_{:02d}_{:02d}.xlsx", day.GetYear(),
                                         static_cast<int>(day.GetMonth()) + 1, day.GetDay());
    const std::filesystem::path folder = ExportsFolder();
    return (folder.empty() ? std::filesystem::path("Exports") / name : folder / name).string();
}

void BrokerQuote::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    const wxDateTime& day = m_BoardPanel->m_startDate;
    if (!day.IsValid())
        return;
    // The sheet is named like the file without its extension. At 22 characters for a four-digit
    // year it fits the 31 that a workbook allows for a sheet name.
    const wxString sheet = wxString::Format("Broker_Rank_%04d_%02d_%02d", day.GetYear(),
                                            static_cast<int>(day.GetMonth()) + 1, day.GetDay());
    GetGrid().ExportToExcel(wxString::FromUTF8(ExportPath()), sheet, true);
}
