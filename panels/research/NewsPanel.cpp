/*
 * Two paths meet in this panel: a timer tick starts a rebuild of the grid from the engine's news
 * table, and a click is turned from a pixel position into a grid row, a data row and a sequence
 * number, which goes out as a request whose reply fills the text pane. The table is shared with
 * the engine, so the click reads it under its lock. On the way out, rebuilds have to stop before
 * the feed is let go.
 */
#include "panels/research/NewsPanel.h"

#include <utility>

#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include "engine/research/NewsContentRequest.h"
#include "engine/research/Research.h"
#include "engine/stream/MarketColumns.h"
#include "tables/DataTable.h"
#include "tables/TopicTable.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/UltimateGrid.h"
#include "ui/core/MessageBounds.h"

namespace
{
constexpr int kTextColour = 0xCCCCCC;
constexpr int kCentredVertically = 0x900;

struct NewsColumnSpec
{
    const char* label;
    int width;
    int dataColumn;
};

// The order here gives the view column index: "Time" is 0, which SetSort(0, true) in the
// constructor relies on.
constexpr NewsColumnSpec kColumns[] = {
    {"Time", 150, NewsColumn::RecordTime},
    {"Source", 30, NewsColumn::Source},
    {"Title", 300, NewsColumn::Title},
};
} // namespace

NewsPanel::NewsPanel(wxWindow* parent, TopicTable& news, const Servers& servers, const Session& session,
                     Research& research, const std::locale& numbers, ScopedSubscription feed)
    : NewsPanelUI(parent), m_RefreshTimer(this), m_Servers(servers), m_Session(session), m_Research(research),
      m_Feed(std::move(feed))
{
    WindowType = 22;
    m_Splitter =
        new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "ID_SPLITTERWINDOW1");
    m_Splitter->SetMinSize(wxSize(10, 10));
    // When the splitter grows by 100 pixels, the grid above takes 30 and the article below 70.
    m_Splitter->SetSashGravity(0.3);
    m_MainSizer->Add(m_Splitter, 1, wxEXPAND | wxALL, 2);
    m_Grid = new UltimateGrid(m_Splitter, wxID_ANY);
    m_Grid->SetMinSize(wxSize(10, 10));
    m_Content = new wxTextCtrl(m_Splitter, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "ID_TXTCONTENT");
    m_Splitter->SplitHorizontally(m_Grid, m_Content, 0);
    // Built before the page gives it a size: the sash goes to the middle
    // once the splitter has its own.
    m_Splitter->Bind(
        wxEVT_SIZE,
        [this](wxSizeEvent& event)
        {
            event.Skip();
            // A height of 40 is passed over, one of 41 places the sash. The flag is set before the
            // deferred call, so further size events queue no second one, and a sash the user moves
            // later stays where it is.
            if (m_SashPlaced || event.GetSize().GetHeight() <= 40)
                return;
            m_SashPlaced = true;
            // The height is read when the deferred call runs, after the size event has been
            // handled: a client height of 600 puts the sash at 300.
            CallAfter([this] { m_Splitter->SetSashPosition(m_Splitter->GetClientSize().GetHeight() / 2); });
        });

    m_Table = new CustomGridTableDT(numbers, 2000);
    GridRowView& rows = m_Table->GetRowView();
    for (const NewsColumnSpec& column : kColumns)
        rows.AddColumn(column.label, true, column.width, column.dataColumn, 0, kCentredVertically,
                       kTextColour, 0, true, 0, true, true, RendererKind::Default, 0, SummaryType::None,
                       nullptr, nullptr, true);
    rows.SetDataTable(news.Table);
    CustomGrid* grid = m_Grid->GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    grid->FitToPage = true;
    grid->SetFocus();
    grid->SetSort(0, true);
    grid->AllowSorting = true;
    grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &NewsPanel::OnCellLeftClick, this);
    // The timer was made without an id and got one from wxWidgets, so both Bind and Unbind have to
    // ask it for that id.
    Bind(wxEVT_TIMER, &NewsPanel::OnRefreshTimer, this, m_RefreshTimer.GetId());
    m_RefreshTimer.Start(kRefreshMs);
}

NewsPanel::~NewsPanel()
{
    // No rebuild may read the table once the feed is dropped; the article
    // request is cancelled with its member, without waiting for its transfer.
    m_RefreshTimer.Stop();
    CustomGrid* grid = m_Grid->GetGrid();
    grid->PauseRefresh();
    m_Feed.Reset();
    grid->Unbind(wxEVT_GRID_CELL_LEFT_CLICK, &NewsPanel::OnCellLeftClick, this);
    Unbind(wxEVT_TIMER, &NewsPanel::OnRefreshTimer, this, m_RefreshTimer.GetId());
}

void NewsPanel::ApplyTheme(const std::string& skin)
{
    wxColour background(16, 16, 16);
    wxColour foreground(192, 192, 192);
    if (skin == _("Dark"))
    {
        background = wxColour(0, 0, 0);
        foreground = wxColour(240, 240, 240);
    }
    else if (skin == _("Material"))
    {
        background = wxColour(0, 0, 0);
        foreground = wxColour(255, 255, 255);
    }
    // The casts give both entries one type, without which the braced list could not be deduced.
    for (wxWindow* window : {static_cast<wxWindow*>(m_Content), static_cast<wxWindow*>(this)})
    {
        window->SetBackgroundColour(background);
        window->SetForegroundColour(foreground);
    }
    m_Grid->ApplyTheme(skin);
    Refresh();
}

void NewsPanel::OnCellLeftClick(wxGridEvent& event)
{
    // Skipped before anything else, so that the early returns below still leave the click to the
    // grid.
    event.Skip();
    CustomGrid* grid = m_Grid->GetGrid();
    // The click's y counts from the top of the visible grid, column labels included, while YToRow
    // wants the distance from the first row. With the grid scrolled down by 400 and labels 20
    // high, a click at y 70 gives 70 + 400 - 20 = 450.
    const wxPoint scrolled = grid->CalcUnscrolledPosition(wxPoint(0, 0));
    const int gridRow = grid->YToRow(event.GetPosition().y + scrolled.y - grid->GetColLabelSize());
    if (gridRow == wxNOT_FOUND)
        return;
    // The grid row is a place in the sorted view, so it has to be mapped to a row of the table
    // before the table is read.
    const int dataRow = grid->GetDataRow(gridRow);
    DataTable* table = m_Table->GetRowView().GetDataTable();
    if (dataRow < 0 || table == nullptr)
        return;
    int sequenceNo = 0;
    {
        // The row pointer is used only while the lock is held. Just the number leaves this block,
        // and the request is made with the table unlocked again.
        DataTable::ScopedLock lock(*table);
        const DataRow* row = table->GetRow(dataRow);
        if (row == nullptr)
            return;
        if (row->GetCellCount() > 0)
            sequenceNo = row->GetCell(NewsColumn::Sequence).ToInt();
    }
    RequestNewsContent(sequenceNo);
}

void NewsPanel::RequestNewsContent(int sequenceNo)
{
    m_RequestedSequence = sequenceNo;
    // Prepare on m_Article comes first, as it drops a request still out and yields the one to be
    // filled in; Start then sends it with the reply going to OnArticle.
    NewsContentRequest::Prepare(m_Article.Prepare(), m_Servers, m_Session, sequenceNo);
    m_Article.Start([this](int status, const std::string& body) { OnArticle(status, body); });
}

void NewsPanel::OnArticle(int status, const std::string& body)
{
    // The shared text gets the whole body, the pane only a bounded part. A failed reply leaves the
    // shared text as the last article set it.
    if (NewsContentRequest::IsArticle(status))
        m_Research.SetNewsContent(body);
    // An article of megabytes would keep the GUI thread laying it out for
    // minutes: the pane shows its first part and says how much is left.
    if (NewsContentRequest::IsArticle(status))
        m_Content->SetValue(BoundedUtf8(body, kTextPaneBounds));
    else
        m_Content->SetValue(BoundedUtf8(NewsContentRequest::ArticleText(status, body), kTextPaneBounds));
}

void NewsPanel::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    // Stopped here and started again at the end, so a full period follows the work: a tick that
    // takes 200 ms puts the next one about 1200 ms after its own start.
    m_RefreshTimer.Stop();
    CustomGrid* grid = m_Grid->GetGrid();
    // A rebuild still running is left alone: the next tick starts the next.
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    Refresh();
    m_Grid->UpdateScrollBars();
    m_RefreshTimer.Start(kRefreshMs);
}
