/*
 * Binds a private table to a sorted grid and keeps rewriting the rows apart from drawing them. The
 * constructor declares the table, describes the grid's columns and connects the two. After that,
 * Fill replaces the rows while the grid is paused and starts a one-shot timer, whose event goes
 * through OnTimer to OnRefreshTimer, where the grid's rebuild starts.
 */
#include "panels/research/BrokActive.h"

#include <memory>

#include <wx/grid.h>

#include "panels/research/BrokActiveGridTableDT.h"
#include "panels/research/core/BrokerSummaryRows.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridRowView.h"

namespace
{
constexpr int kActiveGrey = 0xCCCCCC;   // (204,204,204)
constexpr int kActiveBlue = 0xFF9933;   // (51,153,255)
constexpr int kActiveViolet = 0xEE82EE; // (238,130,238)
constexpr int kActiveYellow = 0x00FFFF; // (255,255,0)

/// One figure of a group of ten: grid colour (0x00BBGGRR), whether the
/// summary bar sums it, and its width for all and for domestic investors
/// (foreign ones take the first).
struct ActiveField
{
    const char* label;
    int colour;
    bool summed;
    int width;
    int domesticWidth;
};

// The order is that of the table's columns: figure i of group g, both counted from 0, reads data
// column 1 + 10g + i. "D N Val" is figure 9 of group 1 and so reads column 20. An entry moved here
// alone would put figures under the wrong heading.
constexpr ActiveField kActiveFields[] = {
    {"B Freq", kActiveBlue, false, 60, 40},  {"B Vol", kActiveGrey, false, 80, 60},
    {"B Val", kActiveViolet, true, 100, 80}, {"B Avg", kActiveYellow, false, 60, 50},
    {"S Freq", kActiveBlue, false, 60, 40},  {"S Vol", kActiveGrey, false, 80, 60},
    {"S Val", kActiveViolet, true, 100, 80}, {"S Avg", kActiveYellow, false, 60, 50},
    {"N Vol", kActiveGrey, false, 80, 60},   {"N Val", kActiveViolet, true, 100, 80},
};
} // namespace

BrokActive::BrokActive(wxWindow* parent, const std::locale& numbers, wxWindowID id, const wxPoint& pos,
                       const wxSize& size, long /*style*/, const wxString& name)
    : ComponentUI1(parent, id, pos, size, wxTAB_TRAVERSAL, name),
      m_ActivityTable(std::make_shared<TopicTable>())
{
    BrokerSummaryRows::DeclareTable(m_ActivityTable->Table);

    m_Table = new BrokActiveGridTableDT(numbers);
    GridRowView& rows = m_Table->GetRowView();
    // The row number has data column -1, as it stands for no column of the table. Data columns
    // therefore run one behind the grid's: "Code" is grid column 1 but data column 0.
    rows.AddColumn("No.", true, 40, -1, wxALIGN_RIGHT, wxALIGN_CENTRE_VERTICAL, kActiveGrey, 0, true, 0, true,
                   true, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    rows.AddColumn("Code", true, 50, 0, wxALIGN_LEFT, wxALIGN_CENTRE_VERTICAL, kActiveGrey, 0, true, 0, true,
                   true, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    int dataColumn = 1;
    for (const char* group : {"", "D ", "F "})
    {
        // The first prefix is empty, so this reads its terminating zero and gives false. "B Freq"
        // is thus 60 wide for all investors, 40 for "D " and 60 again for "F ".
        const bool domestic = *group == 'D';
        for (const ActiveField& field : kActiveFields)
            rows.AddColumn(wxString(group) + field.label, true, domestic ? field.domesticWidth : field.width,
                           dataColumn++, wxALIGN_RIGHT, wxALIGN_CENTRE_VERTICAL, field.colour, 0, false, 0,
                           true, true, RendererKind::Default, 0,
                           field.summed ? SummaryType::Sum : SummaryType::None, nullptr, nullptr, true);
    }

    CustomGrid* grid = GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    rows.SetDataTable(m_ActivityTable);
    m_grid->SetMinSize(wxSize(10, 10));
    grid->SetFocus();
    grid->AllowSorting = true;
    grid->SetSort(1, true);
    grid->SetRowLabelSize(0);
    grid->FixCol = 1;
    grid->SetShowSummary(true);
    m_grid->ShowScrollBar(wxVERTICAL, true);
    m_grid->Layout();
    SetDoubleBuffered(true);
    Layout();
}

BrokActive::~BrokActive()
{
    // The grid is paused and both timers stopped before the table is let go, so that no timer
    // starts a refresh on a view losing its table.
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    m_timer.Stop();
    m_timer2.Stop();
    // The grid's rebuild may still hold the table: its own reference keeps it
    // readable until the row view lets it go.
    m_Table->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}

CustomGrid* BrokActive::GetGrid() const
{
    return m_grid->GetGrid();
}

void BrokActive::Fill(const std::function<void(DataTable&)>& write)
{
    // A refresh still due from an earlier fill is dropped and the delay starts anew: fills at 0
    // and 60 ms lead to one refresh, at about 160 ms.
    m_timer.Stop();
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    DataTable& table = m_ActivityTable->Table;
    table.Clear();
    if (write)
        write(table);
    grid->ResumeRefresh();
    m_timer.StartOnce(kRefreshMs);
}

void BrokActive::StopRefresh()
{
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    m_timer.Stop();
    grid->ResumeRefresh();
}

void BrokActive::ApplyTheme(const std::string& name)
{
    m_grid->ApplyTheme(name);
}

void BrokActive::OnTimer(wxTimerEvent& /*event*/)
{
    OnRefreshTimer();
}

void BrokActive::OnRefreshTimer()
{
    CustomGrid* grid = GetGrid();
    // A rebuild still running is left to finish; the repaint and the scroll bars follow either
    // way.
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    Refresh(true);
    m_grid->UpdateScrollBars();
}
