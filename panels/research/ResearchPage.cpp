/*
 * Fills the base class's splitter with a grid over an HTML preview and drives both. The base's
 * timer leads to a grid rebuild, and a click reads two hidden cells of the row, the notes for the
 * preview and the link for the hyperlink below it. Following the hyperlink ends in OnHyperlink,
 * which checks the address before opening it. The constructor attaches no data table; that is left
 * to the owner.
 */
#include "panels/research/ResearchPage.h"

#include <wx/grid.h>

#include "engine/research/ResearchFeed.h"
#include "panels/research/ResearchGridTableDT.h"
#include "panels/research/ResearchPreview.h"
#include "panels/research/core/ResearchRows.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/WebLink.h"

namespace
{
constexpr int kResearchRefreshMilliseconds = 500;
constexpr int kResearchReservedRows = 2000;
constexpr int kResearchVerticalCentre = 0x900;
constexpr int kResearchTextColour = 0xCCCCCC;

// View columns, in order.
constexpr int kResearchNotesColumn = 3;
constexpr int kResearchLinkColumn = 4;
constexpr int kResearchDateColumn = 1;

struct ResearchPageColumn
{
    const char* label;
    bool visible;
    int width;
    int dataColumn;
    bool ascending;
};

// The order here gives the view column indexes that the constants above repeat: "Date" is 1,
// "Notes" 3 and "Link" 4, so a column moved here needs its constant changed as well. The hidden
// columns must stay, as the click handler reads the notes and the link through them.
constexpr ResearchPageColumn kResearchPageColumns[] = {
    {"ID", false, 0, ResearchColumn::Id, true},        {"Date", true, 60, ResearchColumn::Date, true},
    {"Title", true, 80, ResearchColumn::Title, false}, {"Notes", false, 0, ResearchColumn::Notes, false},
    {"Link", false, 0, ResearchColumn::Links, false},
};
} // namespace

ResearchPage::ResearchPage(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos, const wxSize& size,
                           const std::locale& numbers)
    : ResearchPageUI(parent, wxID_ANY, pos, size)
{
    m_Grid = new UltimateGrid(m_Splitter);
    m_Preview = new ResearchPreview(m_Splitter, wxWindow::NewControlId(), "ID_HMTLWIN1");
    m_Splitter->Initialize(m_Grid);
    // The base class centres the sash once, and only if the splitter is already split when its
    // real size arrives, so the split is made here in the constructor.
    m_Splitter->SplitHorizontally(m_Grid, m_Preview, 0);

    m_Table = new ResearchGridTableDT(numbers, kResearchReservedRows);
    GridRowView& rows = m_Table->GetRowView();
    for (const ResearchPageColumn& column : kResearchPageColumns)
        rows.AddColumn(column.label, column.visible, column.width, column.dataColumn, 0,
                       kResearchVerticalCentre, kResearchTextColour, 0, column.ascending, 0, true, true,
                       RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    CustomGrid* grid = m_Grid->GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    grid->SetRowLabelSize(0);
    grid->FitToPage = true;
    grid->AllowSorting = true;
    grid->SetSort(kResearchDateColumn, false);
    // A subclass's override runs: the handler is reached through the virtual
    // call. Bound on the grid too, after the grid's own row selection, so
    // that it comes first and a click it takes leaves the selection alone;
    // the page's binding serves a click sent to the page itself.
    const auto onClick = [this](wxGridEvent& event)
    {
        OnCellLeftClick(event);
    };
    grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, onClick);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, onClick);
    m_RefreshTimer.Start(kResearchRefreshMilliseconds);
    m_Hyperlink->Hide();
    Fit();
    Layout();
}

ResearchPage::~ResearchPage()
{
    // The ticks stop before the pause, so that none can start another rebuild after it.
    m_RefreshTimer.Stop();
    m_Grid->GetGrid()->PauseRefresh();
}

void ResearchPage::ApplyTheme(const std::string& skin)
{
    m_Grid->ApplyTheme(skin);
    SetBackgroundColour(*wxWHITE);
    Refresh();
}

void ResearchPage::OnCellLeftClick(wxGridEvent& event)
{
    const GridRowView& rows = m_Table->GetRowView();
    std::string notes;
    std::string link;
    rows.GetCellValue(event.GetRow(), kResearchNotesColumn, &notes);
    rows.GetCellValue(event.GetRow(), kResearchLinkColumn, &link);
    m_Preview->SetPage(wxString::FromUTF8(ResearchRows::WithoutFirstImage(notes)));
    m_Grid->UpdateScrollBars();
    // The address is replaced even when it is empty, so the link of the row clicked before does
    // not linger behind the hidden control.
    m_Hyperlink->SetURL(wxString::FromUTF8(link));
    m_Hyperlink->Show(!link.empty());
    // Showing or hiding the hyperlink changes what the link panel has to lay out, so its own sizer
    // runs first and the page's after it.
    m_LinkPanel->Layout();
    Layout();
    Refresh();
}

// The event is not skipped, which keeps the hyperlink control from launching the browser by
// itself. An address that fails the check therefore opens nothing.
void ResearchPage::OnHyperlink(wxHyperlinkEvent& event)
{
    const std::string url = event.GetURL().utf8_string();
    if (ResearchRows::IsChartLink(url, m_ChartBase))
        OpenWebLink(url);
}

void ResearchPage::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    m_RefreshTimer.Stop();
    CustomGrid* grid = m_Grid->GetGrid();
    // A rebuild that takes longer than a period is left to finish; such a tick only syncs the
    // scroll bars and repaints.
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    m_Grid->UpdateScrollBars();
    Refresh();
    m_RefreshTimer.Start(kResearchRefreshMilliseconds);
}
