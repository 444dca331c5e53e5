/*
 * Shows the world indices of one region in a grid that reads a table owned by the engine. A
 * region, whether picked in the choice or read from a state text, is only stored in the grid
 * table; the refresh timer's tick then brings it to the screen. Saving asks the table, not the
 * choice, for the region. The feed is held from construction to destruction.
 */
#include "panels/market/RegIndexQuote.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <wx/choice.h>
#include <wx/stattext.h>

#include "engine/stream/MarketColumns.h"
#include "panels/market/IndexBoards.h"
#include "panels/market/RegIndexQuoteGridTableDT.h"
#include "panels/market/TopicGrid.h"
#include "panels/market/core/IndexBoardParams.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace
{
// Read as 0xBBGGRR, 0x00FFFF is yellow; read as 0xRRGGBB it would be cyan.
constexpr int kRegGrey = 0xCCCCCC;
constexpr int kYellow = 0x00FFFF;

namespace RegCol = WorldIndexColumn;
constexpr IndexBoards::Column kRegColumns[] = {
    {"Code", RegCol::Code, 40, false, kRegGrey, true, 0, true},
    {"Prev", RegCol::Previous, 80, true, kYellow, true, 3, false},
    {"Close", RegCol::Close, 80, true, kYellow, true, 3, false},
    {"Open", RegCol::Open, 80, true, kYellow, true, 3, false},
    {"High", RegCol::High, 80, true, kYellow, true, 3, false},
    {"Low", RegCol::Low, 80, true, kYellow, true, 3, false},
    {"+/-", RegCol::Change, 80, true, kYellow, true, 3, true},
    {"(%)", RegCol::ChangePercent, 80, true, kYellow, true, 2, true},
    {"Region", RegCol::Region, 80, false, kRegGrey, true, 0, true},
    {"Lst Updt", RegCol::LastUpdate, 80, false, kRegGrey, true, 0, true},
};
} // namespace

RegIndexQuote::RegIndexQuote(wxWindow* parent, DataTable& worldIndices, const std::locale& numbers,
                             ScopedSubscription feed)
    : RegIndexQuoteUI(parent), m_Feed(std::move(feed))
{
    WindowType = 16;
    m_Table = new RegIndexQuoteGridTableDT(numbers);
    GridRowView& rows = m_Table->GetRowView();
    rows.SetDataTable(worldIndices);
    IndexBoards::AddColumns(rows, kRegColumns);
    IndexBoards::ShowTable(*m_Grid, m_Table, true);
    // The list type is spelled out because a panel pointer and a label pointer have no common type
    // to deduce.
    for (wxWindow* black : std::initializer_list<wxWindow*>{this, m_RegionLabel})
    {
        black->SetBackgroundColour(wxColour(0, 0, 0));
        black->SetForegroundColour(wxColour(240, 240, 240));
    }
    m_RegionChoice->SetSelection(0);
    SetDoubleBuffered(true);
    m_RefreshTimer.Start(250);
}

RegIndexQuote::~RegIndexQuote()
{
    // Timer and grid refresh are stopped before the feed is let go, so no tick starts a rebuild
    // while the rows lose their source.
    m_RefreshTimer.Stop();
    m_Grid->GetGrid()->PauseRefresh();
    m_Feed.Reset();
}

void RegIndexQuote::ApplyTheme(const std::string& skin)
{
    IndexBoards::ApplyTheme(skin, *m_Grid, *this, *m_RegionLabel);
}

wxString RegIndexQuote::GetParam() const
{
    return wxString::FromUTF8(m_Table->GetRegion()) + "[" + m_Grid->GetGrid()->SaveSettings() + "]";
}

bool RegIndexQuote::SetParam(const wxString& param)
{
    const std::string text = param.utf8_string();
    const std::string settings = IndexBoardParams::GridSettings(text);
    // A text without grid settings leaves the grid as it is.
    if (!settings.empty())
        m_Grid->GetGrid()->LoadSettings(wxString::FromUTF8(settings));
    const std::string region = IndexBoardParams::Region(text);
    m_Table->SetRegion(region);
    // SetSelection sends no choice event, so OnRegionChoice does not overwrite the region just
    // stored: "asia" selects the item "Asia" while the table keeps "asia". A region with no
    // matching item still filters, and the choice keeps its earlier selection.
    const int item =
        IndexBoardParams::FindChoiceIgnoringCase(IndexBoards::ChoiceItems(*m_RegionChoice), region);
    if (item >= 0)
        m_RegionChoice->SetSelection(item);
    return true;
}

void RegIndexQuote::OnRegionChoice(wxCommandEvent& /*event*/)
{
    // The next tick rebuilds: the region then differs from the one applied.
    m_Table->SetRegion(m_RegionChoice->GetStringSelection().utf8_string());
}

void RegIndexQuote::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    TopicGrid::RefreshTick(m_RefreshTimer, *m_Grid, IndexBoards::kRefreshMs);
}
