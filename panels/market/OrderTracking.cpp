/*
 * Shows the orders of one queue in a sorted, filterable grid that follows a stream topic. SetKey
 * swaps the topic and starts the timer; each tick refreshes the grid and, while a highlight is
 * pending, searches it for that order. The column table ties each grid column to a field of the
 * topic's rows, and m_EmptyTable stands in when there is no topic to show. Rows on screen are
 * sorted and filtered, so code that needs the underlying record must first translate the view row
 * into a data row.
 */
#include "panels/market/OrderTracking.h"

#include <utility>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>

#include "engine/stream/TopicColumns.h"
#include "panels/market/OrderTrackingGridTableDT.h"
#include "panels/market/TopicGrid.h"
#include "panels/market/core/OrderTrackingRows.h"
#include "panels/market/core/OrderTrackingStatusFilter.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

namespace
{
constexpr int kTrackingRefreshMs = 1000;
constexpr int kGrey = 0xCCCCCC; // (204,204,204)
constexpr int kBlack = 0x000000;
constexpr const char* kCopyCommand = "Copy to Clipboard";

struct QueueColumn
{
    const char* label;
    int dataColumn;
    int width;
    int align;
    int summary;
    bool statusFilter;
    bool showZero; // also: empty cells take part in the sort
};

namespace Col = OrderTrackingColumn;
// Balance is the one column with a sum, and ST the one that gets the status filter. ST also has
// showZero off, so its empty cells stay out of the sort.
constexpr QueueColumn kColumns[] = {
    {"Order Number", Col::OrderNumber, 120, wxALIGN_RIGHT, SummaryType::None, false, true},
    {"Time", Col::OrderTime, 100, wxALIGN_LEFT, SummaryType::None, false, true},
    {"ST", Col::Status, 30, wxALIGN_LEFT, SummaryType::None, true, false},
    {"Vol", Col::Volume, 80, wxALIGN_RIGHT, SummaryType::None, false, true},
    {"Done", Col::VolumeDone, 80, wxALIGN_RIGHT, SummaryType::None, false, true},
    {"Balance", Col::VolumeBalance, 80, wxALIGN_RIGHT, SummaryType::Sum, false, true},
};

} // namespace

OrderTracking::OrderTracking(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers,
                             CommandOfKey commandOfKey)
    : ComponentUI1(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_Subscriptions(subscriptions), m_CommandOfKey(std::move(commandOfKey)),
      m_StatusFilter(std::make_unique<OrderTrackingStatusFilter>()),
      m_EmptyTable(std::make_shared<DataTable>())
{
    m_Table = new OrderTrackingGridTableDT(numbers);
    GridRowView& rows = m_Table->GetRowView();
    for (const QueueColumn& c : kColumns)
        rows.AddColumn(c.label, true, c.width, c.dataColumn, c.align, wxALIGN_CENTRE_VERTICAL, kGrey, kBlack,
                       true, 0, c.showZero, c.showZero, RendererKind::Default, 0, c.summary, nullptr,
                       c.statusFilter ? m_StatusFilter.get() : nullptr, true);
    CustomGrid* grid = GetGrid();
    // The grid owns the table from here on; m_Table is a plain pointer that stays valid as long as
    // the grid does.
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    rows.SetDataTable(m_EmptyTable);
    m_grid->SetMinSize(wxSize(10, 10));
    m_grid->SetFocus();
    // Column 0 is Order Number, sorted ascending.
    grid->SetSort(0, true);
    grid->FitToPage = true;
    grid->AllowSorting = true;
    grid->SetRowLabelSize(0);
    SetDoubleBuffered(true);
    Bind(wxEVT_CHAR_HOOK, &OrderTracking::OnCharHook, this);
}

OrderTracking::~OrderTracking()
{
    Unbind(wxEVT_CHAR_HOOK, &OrderTracking::OnCharHook, this);
    // A tick must not reach the grid while the component is being taken apart.
    m_timer.Stop();
    // No rebuild reads the topic once the pause returns; the subscription
    // goes with the members, the grid (and the table it owns) with the
    // children, and nothing rebuilds again, so the filter may go first.
    GetGrid()->PauseRefresh();
    m_Table->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}

CustomGrid* OrderTracking::GetGrid() const
{
    return m_grid->GetGrid();
}

const std::string& OrderTracking::GetKey() const
{
    return m_Table->GetKey();
}

void OrderTracking::SetKey(const wxString& key, const wxString& highlightOrder)
{
    m_timer.Stop();
    // The table takes the key that Hold returns, and GetKey reports that one rather than the
    // argument.
    m_Table->SetKey(TopicGrid::Hold(m_Topic, m_Subscriptions, StreamTopicId::OrderTracking, Utf8(key),
                                    *GetGrid(), m_Table->GetRowView(), m_EmptyTable));
    // The test is on the key asked for, not on the one obtained, so the timer also runs for a
    // refused key over its empty queue.
    if (key.empty())
        return;
    m_timer.Start(kTrackingRefreshMs);
    m_HighlightOrder = highlightOrder;
    // Reset on every non-empty key, even a repeated one, so calling SetKey again with the same
    // order selects it once more.
    m_HighlightDone = false;
}

void OrderTracking::OnTimer(wxTimerEvent& /*event*/)
{
    OnRefreshTimer();
}

void OrderTracking::OnRefreshTimer()
{
    // The refresh comes before the search, so an order that arrived since the last tick can be
    // found in this one.
    TopicGrid::RefreshTick(m_timer, *m_grid, kTrackingRefreshMs);
    if (m_HighlightOrder.empty() || m_HighlightDone)
        return;
    // A miss leaves m_HighlightDone false and the next tick tries again. After a hit the search
    // stops, so later ticks leave the user's own selection and the focus alone.
    if (SelectOrder(m_HighlightOrder))
    {
        m_HighlightDone = true;
        GetGrid()->SetFocus();
    }
}

bool OrderTracking::SelectOrder(const wxString& orderNumber)
{
    CustomGrid* grid = GetGrid();
    // The old selection is cleared before the lookup, so a miss leaves no row selected.
    grid->ClearSelection();
    // The result is a row as displayed, which is what the grid calls below expect; a negative
    // value means the order isn't shown, either not yet arrived or filtered out.
    const int row = OrderTrackingRows::FindOrderViewRow(m_Table->GetRowView(), Utf8(orderNumber));
    if (row >= 0)
    {
        grid->SelectRow(row);
        grid->SetGridCursor(row, 0);
        grid->MakeCellVisible(row, 0);
    }
    grid->ForceRefresh();
    return row >= 0;
}

void OrderTracking::OnCharHook(wxKeyEvent& event)
{
    // The order of the tests matters: calling an empty std::function would throw, and the
    // clipboard is opened last so that other keys never touch it. If any test fails, Skip lets the
    // key press travel on.
    if (!m_CommandOfKey || m_CommandOfKey(event) != kCopyCommand || !wxTheClipboard->Open())
    {
        event.Skip();
        return;
    }
    std::string number;
    const CustomGrid* grid = GetGrid();
    const wxArrayInt selected = grid->GetSelectedRows();
    if (!selected.empty())
    {
        // Sorting and filtering make view and data rows differ. With several rows selected, the
        // first one reported is copied.
        const int dataRow = grid->GetDataRow(selected.front());
        const DataTable* table = m_Table->GetRowView().GetDataTable();
        if (table != nullptr && dataRow >= 0)
        {
            // The row pointer belongs to the table, so it is fetched and read under the same lock.
            DataTable::ScopedLock lock(*table);
            if (const DataRow* row = table->GetRow(dataRow))
                row->GetString(OrderTrackingColumn::OrderNumber, number);
        }
    }
    // Without a selected row the number is still empty, and the clipboard then receives an empty
    // text. It takes ownership of the data object, and Close must pair with the Open above so that
    // other programs can use it.
    wxTheClipboard->Clear();
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(number)));
    wxTheClipboard->Close();
}
