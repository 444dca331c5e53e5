/*
 * Shows the rates of one base currency from a table it reads but does not own. The base reaches
 * the grid table from the choice or from a restored state text, and the refresh timer then brings
 * the grid up to date. GetParam asks the table, not the choice, so the table's base is the one
 * that is saved.
 */
#include "panels/market/Currencies.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <wx/choice.h>
#include <wx/stattext.h>

#include "engine/stream/MarketColumns.h"
#include "panels/market/CurrenciesGridTableDT.h"
#include "panels/market/IndexBoards.h"
#include "panels/market/TopicGrid.h"
#include "panels/market/core/IndexBoardParams.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kGrey = 0xCCCCCC;

namespace Col = CurrencyColumn;
// "Last" starts on the dollar rate; SetBase("IDR") below moves it.
constexpr IndexBoards::Column kColumns[] = {
    {"Code", Col::Code, 30, false, kGrey, true, 0, true},
    {"Base", Col::Base, 30, false, kGrey, true, 0, true},
    {"Last", Col::LastUsd, 30, true, kGrey, true, 3, false},
};
} // namespace

Currencies::Currencies(wxWindow* parent, DataTable& rates, const std::locale& numbers,
                       ScopedSubscription feed)
    : CurrenciesUI(parent), m_Feed(std::move(feed))
{
    WindowType = 17;
    m_Table = new CurrenciesGridTableDT(numbers);
    GridRowView& rows = m_Table->GetRowView();
    rows.SetDataTable(rates);
    IndexBoards::AddColumns(rows, kColumns);
    // The filter starts on "IDR": so must the rate shown, before any state
    // is restored (a board opened by hand gets none).
    m_Table->SetBase("IDR");
    IndexBoards::ShowTable(*m_Grid, m_Table, true);
    // The explicit list type is needed because the panel and the label have different pointer
    // types.
    for (wxWindow* black : std::initializer_list<wxWindow*>{this, m_BaseLabel})
    {
        black->SetBackgroundColour(wxColour(0, 0, 0));
        black->SetForegroundColour(wxColour(240, 240, 240));
    }
    // Selecting an item from code sends no choice event, so the table's base is set separately
    // above.
    m_BaseChoice->SetSelection(0);
    SetDoubleBuffered(true);
    m_RefreshTimer.Start(250);
}

Currencies::~Currencies()
{
    // Ticks and grid refreshes stop before the feed is released, so no refresh runs on a feed
    // already dropped.
    m_RefreshTimer.Stop();
    m_Grid->GetGrid()->PauseRefresh();
    m_Feed.Reset();
}

void Currencies::ApplyTheme(const std::string& skin)
{
    IndexBoards::ApplyTheme(skin, *m_Grid, *this, *m_BaseLabel);
}

wxString Currencies::GetParam() const
{
    return wxString::FromUTF8(m_Table->GetBase());
}

bool Currencies::SetParam(const wxString& param)
{
    const std::string base = IndexBoardParams::Base(param.utf8_string());
    const int item = IndexBoardParams::FindChoiceIgnoringCase(IndexBoards::ChoiceItems(*m_BaseChoice), base);
    // The table takes the base even when no item matches; a negative index then leaves the
    // choice's selection alone.
    m_Table->SetBase(base);
    if (item >= 0)
        m_BaseChoice->SetSelection(item);
    return true;
}

void Currencies::OnBaseChoice(wxCommandEvent& /*event*/)
{
    m_Table->SetBase(m_BaseChoice->GetStringSelection().utf8_string());
}

void Currencies::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    TopicGrid::RefreshTick(m_RefreshTimer, *m_Grid, IndexBoards::kRefreshMs, true);
}
