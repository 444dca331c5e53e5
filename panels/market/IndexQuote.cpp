/*
 * Builds a live grid over the index table it is given, and saves, restores, colours and exports
 * that grid. The constructor binds the data table and the columns to the row view before the grid
 * receives it, and starts the timer last, so the first tick finds a complete grid. Each tick goes
 * to TopicGrid::RefreshTick, which also gets the timer and the interval for later ticks.
 */
#include "panels/market/IndexQuote.h"

#include <utility>

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "engine/stream/MarketColumns.h"
#include "panels/market/IndexBoards.h"
#include "panels/market/TopicGrid.h"
#include "panels/market/core/IndexBoardParams.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/UltimateGrid.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/GridExport.h"

namespace
{
// Colours are 0x00BBGGRR, so the low byte is red: 0x00FFFF is red 255, green 255, blue 0, and
// 0xFF9933 is blue 255, green 153, red 51.
constexpr int kIndexGrey = 0xCCCCCC;
constexpr int kYellow = 0x00FFFF;
constexpr int kBlue = 0xFF9933;
constexpr int kViolet = 0xEE82EE;

namespace IndexCol = IndexColumn;
// Array order is display order, whatever dataColumn says. Code must stay first, since ShowTable
// sorts column 0 ascending. The price columns hide a zero, while the change and volume columns
// show it.
constexpr IndexBoards::Column kIndexColumns[] = {
    {"Code", IndexCol::Code, 30, false, kIndexGrey, true, 0, true},
    {"Prev", IndexCol::Previous, 30, true, kYellow, false, 3, false},
    {"Open", IndexCol::Open, 30, true, kYellow, false, 3, false},
    {"Close", IndexCol::Close, 30, true, kYellow, false, 3, false},
    {"High", IndexCol::High, 30, true, kYellow, false, 3, false},
    {"Low", IndexCol::Low, 30, true, kYellow, false, 3, false},
    {"+/-", IndexCol::Change, 30, true, kYellow, false, 3, true},
    {"(%)", IndexCol::ChangePercent, 30, true, kYellow, false, 2, true},
    {"Freq", IndexCol::Frequency, 30, true, kBlue, false, 0, true},
    {"Vol", IndexCol::Volume, 30, true, kIndexGrey, false, 0, true},
    {"Value", IndexCol::Value, 30, true, kViolet, false, 0, true},
};
} // namespace

IndexQuote::IndexQuote(wxWindow* parent, DataTable& indices, const std::locale& numbers,
                       ScopedSubscription feed)
    : IndexQuoteUI(parent), m_Feed(std::move(feed))
{
    WindowType = 8;
    m_Table = new CustomGridTableDT(numbers, 2000);
    GridRowView& rows = m_Table->GetRowView();
    rows.SetDataTable(indices);
    IndexBoards::AddColumns(rows, kIndexColumns);
    IndexBoards::ShowTable(*m_Grid, m_Table, false);
    SetDoubleBuffered(true);
    m_RefreshTimer.Start(500);
}

IndexQuote::~IndexQuote()
{
    // No tick may start a rebuild once the grid stops refreshing; the feed
    // goes before the layout.
    m_RefreshTimer.Stop();
    // The grid still exists here, because child windows are destroyed only later, in the wxWidgets
    // base destructor.
    m_Grid->GetGrid()->PauseRefresh();
    m_Feed.Reset();
}

void IndexQuote::ApplyTheme(const std::string& skin)
{
    IndexBoards::ApplyTheme(skin, *m_Grid, *this, *this);
}

wxString IndexQuote::GetParam() const
{
    return "[" + m_Grid->GetGrid()->SaveSettings() + "]";
}

bool IndexQuote::SetParam(const wxString& param)
{
    // Takes off the brackets that GetParam puts on. Empty settings leave the grid as it is.
    const std::string settings = IndexBoardParams::GridSettings(param.utf8_string());
    if (!settings.empty())
        m_Grid->GetGrid()->LoadSettings(wxString::FromUTF8(settings));
    return true;
}

wxString IndexQuote::ExportPath()
{
    wxString folder = wxString::FromUTF8(ExportsFolder().string());
    if (folder.empty()) // not created: the export still tries, and says why it failed
        folder = wxFileName(wxGetCwd(), "Exports").GetFullPath();
    // The name changes only with the day, so a second export on the same day gets the same path.
    return wxFileName(folder, ExchangeNow().Format("IndexQuote_%Y_%m_%d.xlsx")).GetFullPath();
}

void IndexQuote::OnExport(wxCommandEvent& /*event*/)
{
    m_Grid->GetGrid()->ExportToExcel(ExportPath(), "Index Quote", true);
}

void IndexQuote::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    TopicGrid::RefreshTick(m_RefreshTimer, *m_Grid, IndexBoards::kRefreshMs);
}
