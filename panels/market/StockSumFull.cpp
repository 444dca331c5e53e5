/*
 * Builds a private table and the grid view that shows it from one list of ten figures, repeated
 * for three groups, so that both get their columns in the same order. The constructor declares the
 * table's columns, then the view's, gives the view to the grid and attaches the table to it last.
 * Rows are put in from outside through GetSummaryTable. No timer is started here; once the owner
 * starts it, each tick is passed on to TopicGrid::RefreshTick.
 */
#include "panels/market/StockSumFull.h"

#include <string>

#include "panels/market/StockSumFullGridTableDT.h"
#include "panels/market/TopicGrid.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kSumFullRefreshMs = 1000;

// One figure of a group of ten: type, key, label, width, grid colour
// (0x00BBGGRR), whether zeros show and whether the grid sums it.
struct SumFullField
{
    short type;
    const char* key;
    const char* label;
    int width;
    int colour;
    bool flags;
    bool summed;
};

constexpr int kSumFullFreqColour = 0xFF9933;   // (51,153,255)
constexpr int kSumFullVolColour = 0xCCCCCC;    // (204,204,204)
constexpr int kSumFullValColour = 0xEE82EE;    // (238,130,238)
constexpr int kSumFullYellowColour = 0x00FFFF; // (255,255,0)

// The order here fixes the column numbers on both sides: the table and the view each walk this
// list once per group. A figure added, moved or removed shifts the data columns after it in all
// three groups.
constexpr SumFullField kSumFullFields[] = {
    {ColumnType::Int, "BFREQ", "B Freq", 60, kSumFullFreqColour, false, false},
    {ColumnType::Double, "BVOL", "B Vol", 80, kSumFullVolColour, false, false},
    {ColumnType::Double, "BVAL", "B Val", 100, kSumFullValColour, false, true},
    {ColumnType::Double, "BAVG", "B Avg", 60, kSumFullYellowColour, false, false},
    {ColumnType::Int, "SFREQ", "S Freq", 60, kSumFullFreqColour, false, false},
    {ColumnType::Double, "SVOL", "S Vol", 80, kSumFullVolColour, false, false},
    {ColumnType::Double, "SVAL", "S Val", 100, kSumFullValColour, false, true},
    {ColumnType::Double, "SAVG", "S Avg", 60, kSumFullYellowColour, false, false},
    {ColumnType::Double, "NVOL", "N Vol", 80, kSumFullYellowColour, true, false},
    {ColumnType::Double, "NVAL", "N Val", 100, kSumFullYellowColour, true, true},
};
} // namespace

StockSumFull::StockSumFull(wxWindow* parent, const std::locale& numbers, wxWindowID id, const wxPoint& pos,
                           const wxSize& size)
    : ComponentUI1(parent, id, pos, size), m_Summary(std::make_shared<TopicTable>())
{
    DataTable& table = m_Summary->Table;
    table.AddColumn(ColumnType::Text, "STOCK", "Code", 0, 0, 0, 60);
    // The group letter goes before the key without a space and before the label with one: BFREQ
    // becomes "DBFREQ", labelled "D B Freq". Keys must stay distinct across the groups, which the
    // prefix sees to.
    for (const char* group : {"", "D", "F"})
    {
        const std::string prefix = group;
        const std::string labelPrefix = prefix.empty() ? prefix : prefix + " ";
        for (const SumFullField& field : kSumFullFields)
        {
            const std::uint8_t flag = field.flags ? 1 : 0;
            table.AddColumn(field.type, prefix + field.key, labelPrefix + field.label, 0, flag, flag,
                            field.width);
        }
    }
    table.SetKeyColumn(0);

    m_Table = new StockSumFullGridTableDT(numbers);
    GridRowView& rows = m_Table->GetRowView();
    // The row number has no column in the table, hence the data column -1; "Code" reads data
    // column 0, the key.
    rows.AddColumn("No.", true, 40, -1, wxALIGN_RIGHT, wxALIGN_CENTRE_VERTICAL, kSumFullVolColour, 0, true, 0,
                   true, true, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    rows.AddColumn("Code", true, 60, 0, wxALIGN_LEFT, wxALIGN_CENTRE_VERTICAL, kSumFullVolColour, 0, true, 0,
                   true, true, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    // Data column 0 is the code, so the figures start at 1: the first group takes 1 to 10, "D" 11
    // to 20 and "F" 21 to 30. The groups must come in the same order as in the table's loop above,
    // or figures would appear under another group's label.
    int dataColumn = 1;
    for (const char* group : {"", "D ", "F "})
    {
        for (const SumFullField& field : kSumFullFields)
        {
            const std::string label = std::string(group) + field.label;
            rows.AddColumn(label, true, field.width, dataColumn++, wxALIGN_RIGHT, wxALIGN_CENTRE_VERTICAL,
                           field.colour, 0, false, 0, true, true, RendererKind::Default, 0,
                           field.summed ? SummaryType::Sum : SummaryType::None, nullptr, nullptr, true);
        }
    }

    CustomGrid* grid = GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    rows.SetDataTable(m_Summary);
    grid->SetSort(1, true);
    grid->FitToPage = false;
    grid->FixCol = 2;
    grid->AllowSorting = true;
    grid->SetRowLabelSize(0);
    grid->SetShowSummary(true);
    m_grid->SetMinSize(wxSize(10, 10));
    SetDoubleBuffered(true);
}

StockSumFull::~StockSumFull()
{
    // No new tick may start a refresh once the view begins to let go of its table, so the timer
    // stops first, then the refresh is paused, and the table is detached last.
    m_timer.Stop();
    GetGrid()->PauseRefresh();
    m_Table->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}

CustomGrid* StockSumFull::GetGrid() const
{
    return m_grid->GetGrid();
}

void StockSumFull::OnTimer(wxTimerEvent& /*event*/)
{
    TopicGrid::RefreshTick(m_timer, *m_grid, kSumFullRefreshMs);
}
