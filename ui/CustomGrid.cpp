#include "ui/CustomGrid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include <wx/dcclient.h>
#include <wx/hashmap.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "platform/gtk/CairoFill.h"
#include "platform/gtk/CellTextCache.h"
#include "platform/gtk/CellTextLayout.h"
#include "platform/gtk/GlyphBatch.h"
#include "platform/gtk/PaintClip.h"
#include "platform/gtk/WindowInvalidation.h"
#include "tables/CellValue.h"
#include "tables/DataTable.h"
#include "ui/CellFillRun.h"
#include "ui/CustomFixed.h"
#include "ui/CustomGridCellRenderer.h"
#include "ui/CustomGridSelectDlg.h"
#include "ui/CustomGridTableDT.h"
#include "ui/CustomPanel.h"
#include "ui/GridCellPainting.h"
#include "ui/GridExcelExport.h"
#include "ui/ListFailureLine.h"
#include "ui/MenuPopup.h"
#include "ui/ModalPrompt.h"
#include "ui/core/CellTextFit.h"
#include "ui/core/ColumnFit.h"
#include "ui/core/FixedLayout.h"
#include "ui/core/GridSettings.h"

wxDEFINE_EVENT(EVT_CUSTOMGRID_DATA_UPDATED, wxCommandEvent);
wxDEFINE_EVENT(EVT_CUSTOMGRID_COLUMNS_FITTED, wxCommandEvent);
wxIMPLEMENT_CLASS(CustomGrid, wxGrid);

CustomGrid::CustomGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
    : wxGrid(parent, id, pos, size, style, name),
      // The worker's only way to the GUI thread: the event queue, which is
      // emptied without dispatch when the grid goes.
      m_Refresh([this] { wxQueueEvent(this, new wxCommandEvent(EVT_CUSTOMGRID_DATA_UPDATED, 0)); })
{
    SetScrollLineY(20);
    Init();
    CreateFixed();
    SetRowLabelSize(0);

    wxWindow* labels = GetGridColLabelWindow();
    labels->Bind(wxEVT_LEFT_DOWN, &CustomGrid::OnColLabelLeftDown, this);
    labels->Bind(wxEVT_LEFT_UP, &CustomGrid::OnColLabelLeftUp, this);
    labels->Bind(wxEVT_RIGHT_UP, &CustomGrid::OnColLabelRightUp, this);
    GetGridWindow()->Bind(wxEVT_MOTION, &CustomGrid::OnGridMotion, this);
    // Before the cell window's own paint handler, which it replaces.
    GetGridWindow()->Bind(wxEVT_PAINT, &CustomGrid::OnCellsPaint, this);

    Bind(wxEVT_MOUSEWHEEL, &CustomGrid::OnMouseWheel, this);
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CustomGrid::OnScrollEvent, this);
    Bind(wxEVT_PAINT, &CustomGrid::OnPaint, this);
    Bind(wxEVT_GRID_COL_MOVE, &CustomGrid::OnColMove, this);
    Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &CustomGrid::OnLabelRightClick, this);
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &CustomGrid::OnLabelLeftClick, this);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CustomGrid::OnCellLeftClick, this);
    Bind(wxEVT_SIZE, &CustomGrid::OnSize, this);
    Bind(wxEVT_IDLE, &CustomGrid::OnIdle, this);
    // The program sends idle events only to windows that ask (MainApp).
    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    Bind(wxEVT_GRID_COL_SIZE, &CustomGrid::OnColSize, this);
    Bind(wxEVT_GRID_COL_AUTO_SIZE, &CustomGrid::OnColAutoSize, this);
    Bind(EVT_CUSTOMGRID_DATA_UPDATED, &CustomGrid::OnDataUpdated, this, 0);
    Bind(wxEVT_TIMER, &CustomGrid::OnRelayoutTimer, this, ID_SCROLL_TIMER);
    Bind(wxEVT_TIMER, &CustomGrid::OnRelayoutTimer, this, ID_WHEEL_TIMER);

    GetGridRowLabelWindow()->SetBackgroundColour(*wxBLACK);
    SetLabelBackgroundColour(*wxBLACK);

    // A paint context starts out with its window's colours and font, and a
    // window without its own asks the GTK theme for them at every paint: a
    // sixth of a board's repaint. The cell and label windows keep the very
    // values they have, as their own.
    for (wxWindow* window : {GetGridWindow(), GetGridColLabelWindow()})
    {
        window->SetOwnBackgroundColour(window->GetBackgroundColour());
        window->SetOwnForegroundColour(window->GetForegroundColour());
        window->SetOwnFont(window->GetFont());
    }
}

CustomGrid::~CustomGrid()
{
    m_ScrollTimer.Stop();
    m_WheelTimer.Stop();
    // The cell window outlives this body: its paints go back to the toolkit's handler.
    GetGridWindow()->Unbind(wxEVT_PAINT, &CustomGrid::OnCellsPaint, this);
    // The table (and its row view) goes with the toolkit grid after this body:
    // no rebuild may still read it, whatever the owner remembered to do. An
    // event already queued is deleted unseen with the grid's pending events.
    m_Refresh.SetRowView(nullptr);
}

void CustomGrid::Init()
{
    FitToPage = false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (GetParent() != nullptr)
        SetDefaultCellFont(GetParent()->GetFont());
    auto* renderer = new CustomGridCellRenderer(GridCellPainting::OutlinePen());
    m_CellTexts = renderer->GetTextCache();
    SetDefaultRenderer(renderer);
    Enable(true);
    EnableGridLines(false);
    EnableEditing(false);
    SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE_VERTICAL);
    // Texts are cut at their cell's right edge, never spread into the next
    // cell: the toolkit need not measure every cell to find out.
    SetDefaultCellOverflow(false);
    EnableDragColMove(true);
    EnableDragRowSize(false);
    SetSelectionBackground(wxColour(128, 128, 128));
    SetSelectionForeground(wxColour(255, 255, 255));
    SetColLabelSize(20);
    SetDefaultRowSize(GetTextExtent(_("T")).y + 2, true);
    for (const int id : {ID_GRID_HIDE_COLUMNS, ID_GRID_SELECT_COLUMNS, ID_GRID_BEST_FIT, ID_GRID_BEST_FIT_ALL,
                         ID_GRID_TOGGLE_SUMMARY})
        Bind(wxEVT_MENU, &CustomGrid::OnMenuCommand, this, id);
    FixCol = 0;
    SetRowLabelSize(0);
    AllowSorting = false;
}

bool CustomGrid::SetTable(CustomGridTableDT* table, bool takeOwnership, wxGridSelectionModes selectionMode)
{
    // The toolkit may delete the former table: no rebuild may be reading it.
    m_Refresh.SetRowView(nullptr);
    m_Table = nullptr;
    if (!wxGrid::SetTable(table, takeOwnership, selectionMode))
        return false;
    SetSelectionMode(selectionMode);
    m_Table = table;
    if (m_Table == nullptr)
        return true;
    const GridRowView& rows = m_Table->GetRowView();
    for (int c = 0; c < GetNumberCols(); ++c)
    {
        SetColSize(c, rows.GetColWidth(c));
        // Given its width first: shown again, it comes back at that width.
        if (!rows.IsColumnVisible(c))
            HideCol(c);
    }
    m_Refresh.SetRowView(&m_Table->GetRowView());
    return true;
}

void CustomGrid::ExportToExcel(const wxString& path, const wxString& sheet, bool showMessage)
{
    CustomPanel* panel = nullptr;
    for (wxWindow* up = GetParent(); up != nullptr && panel == nullptr; up = up->GetParent())
        panel = dynamic_cast<CustomPanel*>(up);
    // A list whose fetch failed or is still out would be saved as an
    // account without rows, or with rows about to go: the window the grid
    // belongs to refuses while its line says so.
    if (panel != nullptr && ListFailureLine::RefuseExport(*panel))
        return;
    GridExportSheet content = BuildGridExport(*this, m_Table);
    if (content.rows.empty())
    {
        ModalPrompt::ShowMessage(NothingShownText, "Export", wxOK | wxICON_WARNING | wxCENTRE, this);
        return;
    }
    // The file of an account list says whose rows it holds: the day's file
    // is written by every account in turn.
    if (panel != nullptr)
        content.account = panel->ExportAccount();
    // The outcome reaches the user as a message either way; panels have
    // nothing further to do with it.
    ExportSheetToExcel(path, sheet, showMessage, content);
}

void CustomGrid::ExportToExcel(const wxString& path, const std::vector<ExportedSheet>& sheets)
{
    if (sheets.empty())
        return;
    std::vector<GridExportPage> pages;
    wxString left;
    std::vector<CustomPanel*> asked;
    for (const ExportedSheet& exported : sheets)
    {
        CustomPanel* panel = nullptr;
        for (wxWindow* up = exported.grid->GetParent(); up != nullptr && panel == nullptr;
             up = up->GetParent())
            panel = dynamic_cast<CustomPanel*>(up);
        // The window is asked once: its refusal is told once and nothing is
        // written, the sheets being one export.
        if (panel != nullptr && std::find(asked.begin(), asked.end(), panel) == asked.end())
        {
            if (ListFailureLine::RefuseExport(*panel))
                return;
            asked.push_back(panel);
        }
        GridExportSheet content = BuildGridExport(*exported.grid, exported.grid->m_Table);
        if (content.rows.empty())
        {
            left += (left.empty() ? "" : ", ") + exported.sheet;
            continue;
        }
        if (panel != nullptr)
            content.account = panel->ExportAccount();
        pages.push_back({exported.sheet.utf8_string(), std::move(content)});
    }
    wxWindow* owner = sheets.front().grid;
    if (pages.empty())
    {
        ModalPrompt::ShowMessage(NothingShownText, "Export", wxOK | wxICON_WARNING | wxCENTRE, owner);
        return;
    }
    std::string error;
    if (!ExportGridsToWorkbook(path.utf8_string(), pages, error))
    {
        ModalPrompt::ShowMessage("Could not save to " + path + ": " + wxString::FromUTF8(error) + ".",
                                 "Error", wxOK | wxICON_ERROR | wxCENTRE);
        return;
    }
    // A sheet left out keeps what an earlier export wrote: the message says
    // which, so its rows are not read as today's.
    wxString told = "Saved to " + path;
    if (!left.empty())
        told += "\nNot saved, as the list shows no rows: " + left;
    ModalPrompt::ShowMessage(told, "Done", wxOK | wxCENTRE);
}

bool CustomGrid::StartRefresh()
{
    return m_Refresh.StartRefresh();
}

void CustomGrid::OnDataUpdated(wxCommandEvent& /*event*/)
{
    const wxArrayInt selected = GetSelectedRows();
    // Nothing pending: the result belonged to a table since replaced.
    if (!m_Refresh.CommitPublished())
        return;
    const int rows = m_Table->GetNumberRows();
    const bool counted = rows != GetNumberRows();
    // A new row count ends in a refresh of the whole grid (the batch of the
    // row messages); otherwise only the cells changed: labels, corner and
    // the grid's sizes stay, and repainting them each tick is work for nothing.
    if (counted)
        SyncRowCount();
    // The same position, not necessarily the same data row.
    if (!selected.empty() && selected[0] < rows)
        SelectRow(selected[0]);
    if (!counted)
    {
        RefreshChangedCells();
        return;
    }
    LayoutFixedColumns();
    LayoutSummaryBar();
}

bool CustomGrid::PaintLayout::operator==(const PaintLayout& other) const
{
    return table == other.table && rows == other.rows && cols == other.cols && firstRow == other.firstRow &&
           lastRow == other.lastRow && scrolled == other.scrolled && cellsSize == other.cellsSize &&
           virtualWidth == other.virtualWidth && fixCol == other.fixCol && frozenCells == other.frozenCells &&
           frozenShown == other.frozenShown && focus == other.focus && columns == other.columns &&
           rowsShown == other.rowsShown && selection == other.selection && renderers == other.renderers &&
           font.IsSameAs(other.font) && textColour == other.textColour && backColour == other.backColour;
}

CustomGrid::PaintLayout CustomGrid::CurrentPaintLayout() const
{
    PaintLayout layout;
    layout.table = m_Table;
    layout.rows = GetNumberRows();
    layout.cols = GetNumberCols();
    if (!GetVisibleRowRange(layout.firstRow, layout.lastRow))
    {
        layout.firstRow = 0;
        layout.lastRow = -1;
    }
    CalcUnscrolledPosition(0, 0, &layout.scrolled.x, &layout.scrolled.y);
    layout.cellsSize = GetGridWindow()->GetClientSize();
    layout.virtualWidth = GetVirtualSize().x;
    layout.fixCol = FixCol;
    if (m_FixedCells != nullptr)
    {
        layout.frozenCells = m_FixedCells->GetRect();
        layout.frozenShown = m_FixedCells->IsShown();
    }
    layout.focus = GridCellPainting::HasFocus(*this);
    layout.columns.reserve(static_cast<std::size_t>(layout.cols) * 2);
    for (int c = 0; c < layout.cols; ++c)
    {
        layout.columns.push_back(GetColPos(c));
        layout.columns.push_back(IsColShown(c) ? GetColSize(c) : 0);
    }
    for (int r = layout.firstRow; r <= layout.lastRow; ++r)
    {
        layout.rowsShown.push_back(GetRowTop(r));
        layout.rowsShown.push_back(GetRowSize(r));
    }
    // Only the default renderer records what it paints: a column given
    // another renderer must not keep the default one's records. Only the
    // columns painted now count (the frozen ones, and those in sight): a
    // hidden column paints nothing, and showing it or scrolling another into
    // sight changes the widths or the offset above.
    if (layout.firstRow <= layout.lastRow)
    {
        for (int c = 0; c < layout.cols; ++c)
        {
            const bool frozen =
                IsColShown(c) && GetColSize(c) > 0 && (c < layout.fixCol || GetColPos(c) < layout.fixCol);
            if (!frozen && !ColumnInSight(layout, c))
            {
                layout.renderers.push_back(nullptr);
                continue;
            }
            const wxGridCellAttrPtr attr = GetCellAttrPtr(layout.firstRow, c);
            layout.renderers.push_back(attr->GetRendererPtr(this, layout.firstRow, c).get());
        }
    }
    for (const wxGridBlockCoords& block : GetSelectedBlocks())
    {
        for (const int corner :
             {block.GetTopRow(), block.GetLeftCol(), block.GetBottomRow(), block.GetRightCol()})
            layout.selection.push_back(corner);
    }
    layout.font = GetDefaultCellFont();
    layout.textColour = GetDefaultCellTextColour().GetRGBA();
    layout.backColour = GetDefaultCellBackgroundColour().GetRGBA();
    return layout;
}

bool CustomGrid::ColumnInSight(const PaintLayout& layout, int col) const
{
    const int left = GetColLeft(col) - layout.scrolled.x;
    return IsColShown(col) && GetColSize(col) > 0 && left + GetColSize(col) > 0 && left < layout.cellsSize.x;
}

bool CustomGrid::ShownDataRowChanged(int row)
{
    const auto index = static_cast<std::size_t>(row - m_PaintedLayout.firstRow);
    if (m_Table == nullptr || m_Table->GetRowView().IsTransposed() || index >= m_ShownDataRows.size())
        return false;
    const int dataRow = m_Table->GetRowView().ViewRowToDataRow(row);
    const bool changed = dataRow != m_ShownDataRows[index];
    m_ShownDataRows[index] = dataRow;
    return changed;
}

void CustomGrid::RefreshAllCells(const PaintLayout& layout)
{
    m_PaintedLayout = layout;
    const int columns = GetNumberCols();
    m_PaintedCells.Reset(layout.firstRow, layout.lastRow, columns);
    m_PaintedFrozen.Reset(layout.firstRow, layout.lastRow, std::min(FixCol, columns));
    m_ShownDataRows.clear();
    if (m_Table != nullptr && !m_Table->GetRowView().IsTransposed())
    {
        for (int r = layout.firstRow; r <= layout.lastRow; ++r)
            m_ShownDataRows.push_back(m_Table->GetRowView().ViewRowToDataRow(r));
    }
    for (wxWindow* cells : {static_cast<wxWindow*>(GetGridWindow()), GetFrozenCornerGridWindow(),
                            GetFrozenRowGridWindow(), GetFrozenColGridWindow()})
    {
        if (cells != nullptr)
            cells->Refresh(false);
    }
    for (CustomFixed* overlay : {m_FixedCells, m_SummaryBar})
    {
        if (overlay != nullptr)
            overlay->Refresh(false);
    }
}

void CustomGrid::RefreshShownPart(WindowInvalidation& window, const ShownArea& area, const wxRect& rect)
{
    // Painting what the summary bar covers would have the bar repaint the
    // same part of itself, every box there, for nothing to be seen.
    window.Add(ShownPart(area, rect));
}

CustomGrid::ShownArea CustomGrid::ShownAreaOf(const wxWindow& window) const
{
    ShownArea area;
    // A cell reaching past the window's edge (the last row, shown in part)
    // has no pixels there; both windows lie in the grid, which cuts them at
    // its own edge.
    const wxPoint origin = window.GetPosition();
    area.inside = wxRect(window.GetClientSize()).Intersect(wxRect(-origin, GetClientSize()));
    // The summary bar lies above both across the grid's whole width: what
    // it covers of a cell shows nothing of it.
    if (m_SummaryBar != nullptr && m_SummaryBar->IsShown())
    {
        area.bar = m_SummaryBar->GetRect();
        area.bar.Offset(-origin);
    }
    return area;
}

wxRect CustomGrid::ShownPart(const ShownArea& area, wxRect rect)
{
    rect.Intersect(area.inside);
    const wxRect& bar = area.bar;
    if (!bar.IsEmpty() && !rect.IsEmpty() && bar.GetLeft() <= rect.GetLeft() &&
        bar.GetRight() >= rect.GetRight() && bar.GetBottom() >= rect.GetBottom() &&
        bar.GetTop() <= rect.GetBottom())
        rect.SetBottom(std::max(rect.GetTop(), bar.GetTop()) - 1);
    return rect;
}

void CustomGrid::RefreshCellRun(WindowInvalidation& window, const ShownArea& area, const wxPoint& offset,
                                int row, int first, int last) const
{
    const int firstCol = GetColAt(first);
    const int lastCol = GetColAt(last);
    const int left = GetColLeft(firstCol);
    // The toolkit's right edge lies one past the column.
    const int right = GetColRight(lastCol);
    // Columns in between are adjacent on screen: one rectangle covers the run.
    RefreshShownPart(window, area,
                     wxRect(left - offset.x, GetRowTop(row) - offset.y, right - left, GetRowSize(row)));
}

namespace
{
/// Consecutive dirty positions gathered into runs, each handed on whole.
class DirtyRun
{
public:
    /// Notes position `at`; a clean one ends the run before it, handed to `refresh(first, last)`.
    template <class Refresh>
    void Note(int at, bool dirty, Refresh&& refresh)
    {
        if (dirty)
        {
            if (m_First < 0)
                m_First = at;
            m_Last = at;
        }
        else
            End(refresh);
    }
    /// Hands on the run still open, if any.
    template <class Refresh>
    void End(Refresh&& refresh)
    {
        if (m_First >= 0)
            refresh(m_First, m_Last);
        m_First = -1;
    }

private:
    int m_First = -1;
    int m_Last = -1;
};
} // namespace

void CustomGrid::RefreshChangedCells()
{
    const PaintLayout layout = CurrentPaintLayout();
    const bool nativeFrozen = GetFrozenColGridWindow() != nullptr || GetFrozenRowGridWindow() != nullptr;
    const bool overlaysInPlace = (m_FixedCells == nullptr || FixedColumnsPlace() == m_FixedCellsPlaced) &&
                                 (m_SummaryBar == nullptr || SummaryBarPlace() == m_SummaryBarPlaced);
    if (nativeFrozen || !overlaysInPlace || !(layout == m_PaintedLayout))
    {
        LayoutFixedColumns();
        LayoutSummaryBar();
        RefreshAllCells(CurrentPaintLayout());
        return;
    }

    // The cells whose look differs from their last paint: by row, in the
    // order the columns stand on screen, so that dirty neighbours merge.
    wxWindow* cells = GetGridWindow();
    // Where the columns lie across the cells and the frozen cells: read once, not for every row.
    struct ColumnSpan
    {
        int pos;
        int col;
        int left;
        int width;
    };
    std::vector<ColumnSpan> shown; // the columns the cell window shows
    for (int pos = 0; pos < layout.cols; ++pos)
    {
        const int c = GetColAt(pos);
        if (ColumnInSight(layout, c))
            shown.push_back({pos, c, GetColLeft(c) - layout.scrolled.x, GetColSize(c)});
    }
    // Cells wholly under the frozen cells overlay are not painted in the cell window.
    wxRect covered;
    if (layout.frozenShown)
        covered =
            wxRect(layout.frozenCells.GetPosition() - cells->GetPosition(), layout.frozenCells.GetSize());
    const int frozen = std::min(FixCol, layout.cols);
    const ShownArea cellsArea = ShownAreaOf(*cells);
    // The toolkit takes what changed in each window at once.
    WindowInvalidation cellsDamage(*cells);
    // Whether nothing of cell `rect` shows: under the frozen cells overlay or
    // the summary bar, or out of sight.
    const auto hiddenCell = [&](const wxRect& rect)
    {
        return (layout.frozenShown && covered.Contains(rect)) || ShownPart(cellsArea, rect).IsEmpty();
    };
    // In a row wholly in sight, under the overlay's full height and clear of
    // the bar (most rows), that depends on the column alone: found once.
    std::vector<char> hiddenColumns;
    for (const ColumnSpan& column : shown)
    {
        const int right = column.left + column.width;
        const wxRect& inside = cellsArea.inside;
        const bool under =
            layout.frozenShown && covered.x <= column.left && right <= covered.x + covered.width;
        const bool outside = column.width <= 0 || right <= inside.x || column.left >= inside.x + inside.width;
        hiddenColumns.push_back(under || outside ? 1 : 0);
    }
    const auto rowAlike = [&](int top, int height)
    {
        const auto spans = [&](const wxRect& rect)
        {
            return rect.y <= top && top + height <= rect.y + rect.height;
        };
        return spans(cellsArea.inside) && (!layout.frozenShown || spans(covered)) &&
               (cellsArea.bar.IsEmpty() || cellsArea.bar.y >= top + height);
    };
    const ShownArea frozenArea = layout.frozenShown ? ShownAreaOf(*m_FixedCells) : ShownArea();
    // The frozen cells overlay shows the rows where the cell window shows them.
    const int frozenShift = cells->GetPosition().y - layout.frozenCells.y;
    // A cell confirmed as painted with a source that reads the same now is
    // not read further: reading the text and attribute of every cell in
    // sight was most of a refresh's cost, and most cells keep theirs.
    const GridRowView* view = m_Table != nullptr ? &m_Table->GetRowView() : nullptr;
    DataTable* const sourceTable = view != nullptr && m_Table->CellsFollowRowView() && !view->IsTransposed()
                                       ? view->GetDataTable()
                                       : nullptr;
    if (view != m_ConfirmedView || (view != nullptr && view->GetLooksVersion() != m_ConfirmedLooks))
    {
        m_PaintedCells.ForgetConfirmed();
        m_PaintedFrozen.ForgetConfirmed();
        m_ConfirmedView = view;
        m_ConfirmedLooks = view != nullptr ? view->GetLooksVersion() : 0;
    }
    // What no source shows (a column's attribute or font, the grid's default
    // font) is checked on the first confirmed cell of each column: when that
    // one no longer matches, no confirmation in the column holds this time.
    enum class Probe : char
    {
        Due,
        Passed,
        Failed
    };
    std::vector<Probe> cellProbes(static_cast<std::size_t>(layout.cols), Probe::Due);
    std::vector<Probe> frozenProbes(static_cast<std::size_t>(std::max(0, frozen)), Probe::Due);
    // The sources of the row being compared, copied in one short hold of the
    // table's lock; its cells' texts and looks are made from the copies with
    // the lock released, so that a quote never waits for the formatting, and
    // a cell is confirmed with exactly the source its text and look came from.
    std::vector<GridCellSource> rowSources(static_cast<std::size_t>(layout.cols));
    std::vector<char> rowSourced(static_cast<std::size_t>(layout.cols), 0);
    wxString text;
    // Whether the cell would be painted as `records` say it last was.
    const auto asPainted = [&](PaintedCells& records, std::vector<Probe>& probes, int r, int c)
    {
        const bool outline = layout.focus && IsInSelection(r, c);
        const auto at = static_cast<std::size_t>(c);
        const GridCellSource* now = sourceTable != nullptr && rowSourced[at] != 0 ? &rowSources[at] : nullptr;
        // Most cells keep their source.
        const GridCellSource* known = now != nullptr ? records.ConfirmedSource(r, c, outline) : nullptr;
        const bool confirmed = known != nullptr && *known == *now;
        Probe& probe = probes[at];
        if (confirmed && probe == Probe::Passed)
            return true;
        wxGridCellAttrPtr attr;
        if (now != nullptr)
        {
            attr = CellAttrOfSource(r, c, *now);
            text = m_Table->ValueOfSource(r, c, *now);
        }
        else
        {
            attr = GetCellAttrPtr(r, c);
            text = GetCellValue(r, c);
        }
        const bool matches = records.Matches(r, c, text, *attr, outline);
        if (confirmed && probe == Probe::Due)
            probe = matches ? Probe::Passed : Probe::Failed;
        if (matches && !confirmed && now != nullptr)
            records.Confirm(r, c, *now);
        return matches;
    };
    std::vector<ColumnSpan> frozenShown; // the frozen columns the overlay shows
    for (int c = 0; c < frozen && layout.frozenShown; ++c)
    {
        if (IsColShown(c) && GetColSize(c) > 0)
            frozenShown.push_back({c, c, GetColLeft(c), GetColSize(c)});
    }
    // Rows changed across the same frozen columns become one rectangle of the region.
    std::optional<WindowInvalidation> frozenDamage;
    if (layout.frozenShown)
        frozenDamage.emplace(*m_FixedCells);
    for (int r = layout.firstRow; r <= layout.lastRow; ++r)
    {
        const int height = GetRowSize(r);
        if (height <= 0)
            continue;
        const int top = GetRowTop(r) - layout.scrolled.y;
        // A row now showing another data row has surely changed: no need to read it.
        const bool moved = ShownDataRowChanged(r);
        if (sourceTable != nullptr && !moved)
        {
            const DataTable::ScopedLock lock(*sourceTable);
            const GridRowView::SourceRow sourceRow = view->GetSourceRow(r);
            for (const std::vector<ColumnSpan>* columns : {&shown, &frozenShown})
            {
                for (const ColumnSpan& column : *columns)
                {
                    const auto at = static_cast<std::size_t>(column.col);
                    rowSourced[at] = view->GetCellSource(sourceRow, column.col, rowSources[at]) ? 1 : 0;
                }
            }
        }
        // Shown columns in screen order touch (hidden ones between are zero wide).
        const auto refreshCells = [&](int first, int last)
        {
            RefreshCellRun(cellsDamage, cellsArea, layout.scrolled, r, first, last);
        };
        DirtyRun cellRun;
        const bool alike = rowAlike(top, height);
        for (std::size_t i = 0; i < shown.size(); ++i)
        {
            const ColumnSpan& column = shown[i];
            // Cells nothing of which shows are never painted.
            const bool hidden =
                alike ? hiddenColumns[i] != 0 : hiddenCell(wxRect(column.left, top, column.width, height));
            cellRun.Note(column.pos,
                         !hidden && (moved || !asPainted(m_PaintedCells, cellProbes, r, column.col)),
                         refreshCells);
        }
        cellRun.End(refreshCells);

        // The frozen cells across the columns that changed: the overlay paints
        // only the columns its update reaches, so a code beside a changed
        // price stays as it is.
        wxRect dirty;
        for (const ColumnSpan& column : frozenShown)
        {
            const wxRect rect(column.left, top + frozenShift, column.width, height);
            if (!ShownPart(frozenArea, rect).IsEmpty() &&
                (moved || !asPainted(m_PaintedFrozen, frozenProbes, r, column.col)))
                dirty.Union(rect);
        }
        if (!dirty.IsEmpty())
            RefreshShownPart(*frozenDamage, frozenArea, dirty);
    }
    if (m_SummaryBar != nullptr && m_SummaryBar->IsShown())
    {
        WindowInvalidation barDamage(*m_SummaryBar);
        for (const wxRect& change : m_SummaryBar->GetSummaryChanges())
            barDamage.Add(change);
    }
}

wxGridCellAttrPtr CustomGrid::CellAttrOfSource(int row, int col, const GridCellSource& source) const
{
    // As the grid looks a cell's attribute up: the table's, falling back on the
    // grid's default cell attribute for what it leaves unset, or that default.
    wxGridCellAttr* attr = m_Table->AttrOfSource(row, col, source);
    if (attr != nullptr)
    {
        attr->SetDefAttr(m_defaultCellAttr);
    }
    else
    {
        attr = m_defaultCellAttr;
        attr->IncRef();
    }
    return wxGridCellAttrPtr(attr);
}

void CustomGrid::SyncRowCount()
{
    const int had = GetNumberRows();
    const int has = m_Table->GetNumberRows();
    wxGridUpdateLocker batch(this);
    if (had > 0)
    {
        wxGridTableMessage removed(m_Table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, had);
        ProcessTableMessage(removed);
    }
    if (has > 0)
    {
        wxGridTableMessage appended(m_Table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, has);
        ProcessTableMessage(appended);
    }
}

void CustomGrid::PauseRefresh()
{
    m_Refresh.Pause();
}

void CustomGrid::ResumeRefresh()
{
    m_Refresh.Resume();
}

void CustomGrid::SortByColumn(wxGridEvent& event)
{
    if (m_Table == nullptr)
        return;
    const int column = event.GetCol();
    const GridRowView& rows = m_Table->GetRowView();
    if (column == rows.GetSortColumn())
        SetSort(column, !rows.IsAscending());
    else if (const GridColumn* record = rows.GetColumn(column))
        SetSort(column, record->defaultAscending);
    StartRefresh();
}

void CustomGrid::SetSort(int column, bool ascending)
{
    if (m_Table != nullptr)
        m_Table->SetSortColumn(column, ascending);
    SetSortingColumn(column, ascending);
    // The frozen labels carry the sort mark too.
    if (m_FixedHead != nullptr)
        m_FixedHead->Refresh();
}

void CustomGrid::OnLabelLeftClick(wxGridEvent& event)
{
    const int column = event.GetCol();
    if (AllowSorting && column != -1 && m_Table != nullptr && m_Table->GetRowView().IsColumnSortable(column))
        SortByColumn(event);
    event.Skip();
}

int CustomGrid::LabelTextWidth(int column) const
{
    // Every fit asks for each column's label twice (its width, then its
    // floor), and laying a label out on a context of its own cost more than
    // the column's cells: a label is measured once per text, font and scale.
    wxWindow* labels = GetGridColLabelWindow();
    const wxString text = GetColLabelValue(column);
    const wxFont font = GetLabelFont();
    const bool vertical = GetColLabelTextOrientation() == wxVERTICAL;
    const double scale = labels->GetContentScaleFactor();
    for (const LabelExtent& known : m_LabelExtents)
        if (known.vertical == vertical && known.scale == scale && known.text == text && known.font == font)
            return known.width;
    wxClientDC labelDC(labels);
    labelDC.SetFont(font);
    const wxSize extent = labelDC.GetMultiLineTextExtent(text);
    const int width = vertical ? extent.y : extent.x;
    // A grid has a few dozen labels; one whose labels keep changing keeps the newest.
    constexpr std::size_t kMostLabels = 64;
    if (m_LabelExtents.size() >= kMostLabels)
        m_LabelExtents.erase(m_LabelExtents.begin());
    m_LabelExtents.push_back({text, font, vertical, scale, width});
    return width;
}

int CustomGrid::LabelWidth(int column) const
{
    // The label window's inset on both sides and the sort mark at the right.
    constexpr int kLabelInsetAndMark = 14;
    return LabelTextWidth(column) + kLabelInsetAndMark;
}

namespace
{
/// What a column's fit has measured, by the look it was measured in: the
/// cells' values where their texts follow from them, else the texts. A
/// column's codes, sides, prices and states repeat down its rows; a value
/// seen before in the same look shows the same text at the same width, so
/// its text is neither made nor measured again.
class MeasuredCells
{
public:
    struct Look;
    /// The look `attr` (its identity).
    Look& OfAttr(const wxGridCellAttrPtr& attr)
    {
        // A column shows few looks (its colourings), the newest most often
        // asked again. A table that makes each cell's attribute anew makes a
        // look per row: only the newest are searched, as the table keeps its
        // few. One not found is measured again, never wrongly.
        constexpr std::size_t kSearched = 32;
        std::size_t searched = 0;
        for (auto found = m_Looks.rbegin(); found != m_Looks.rend() && searched < kSearched;
             ++found, ++searched)
            if (!found->style && found->attr.get() == attr.get())
                return *found;
        m_Looks.push_back(Look{attr, std::nullopt, {}, {}});
        return m_Looks.back();
    }
    /// The look of cells in `style` where the looks follow the column and the
    /// colours alone; `make` gives its attribute the first time.
    template <class Make>
    Look& OfStyle(const GridCellStyle& style, Make&& make)
    {
        for (auto found = m_Looks.rbegin(); found != m_Looks.rend(); ++found)
            if (found->style && found->style->textColour == style.textColour &&
                found->style->backColour == style.backColour &&
                found->style->strikethrough == style.strikethrough)
                return *found;
        m_Looks.push_back(Look{make(), style, {}, {}});
        return m_Looks.back();
    }

    struct Value
    {
        short type;
        CellValue value;
        bool operator==(const Value& other) const { return type == other.type && value == other.value; }
    };
    struct ValueHash
    {
        /// Equal for cells operator== finds equal: the standard hashes of the
        /// floating types give 0 and -0 one hash, and equal cells of a kind
        /// convert alike.
        std::size_t operator()(const Value& cell) const
        {
            const CellValue& value = cell.value;
            std::size_t hash = 0;
            switch (value.GetKind())
            {
            case CellValue::KindText:
                hash = std::hash<std::string_view>{}(value.GetText().value_or(std::string_view()));
                break;
            case CellValue::KindFloat:
                hash = std::hash<float>{}(value.ToFloat());
                break;
            case CellValue::KindDouble:
            case CellValue::KindExtended:
                hash = std::hash<double>{}(value.ToDouble());
                break;
            default:
                hash = std::hash<std::int64_t>{}(value.ToInt64());
                break;
            }
            return (hash * 31 + value.GetKind()) * 31 +
                   static_cast<std::size_t>(static_cast<unsigned short>(cell.type));
        }
    };
    struct Look
    {
        // Held, so that no other look can take its address during the fit.
        wxGridCellAttrPtr attr;
        std::optional<GridCellStyle> style;
        std::unordered_set<Value, ValueHash> values;
        std::unordered_set<wxString, wxStringHash, wxStringEqual> texts;

        /// True the first time a cell of `type` and `value` comes in the look.
        bool AddValue(short type, const CellValue& value) { return values.insert(Value{type, value}).second; }
        /// True the first time `text` comes in the look.
        bool AddText(const wxString& text) { return texts.insert(text).second; }
    };

private:
    // A deque: a look handed out stays where it is while others are added.
    std::deque<Look> m_Looks;
};
} // namespace

int CustomGrid::CellBestWidth(wxDC& dc, int row, int col, wxGridCellAttr& attr, const wxString& text)
{
    wxGridCellRendererPtr renderer = attr.GetRendererPtr(this, row, col);
    if (!renderer)
        return -1;
    // The text renderer's best size is the text's extent in the attribute's
    // font: measured through the renderer's own shaped texts, which place
    // numbers and codes from the font's glyph table. Through the wxDC each
    // cell was laid out anew, at 2,000 rows a tenth of a second per fit.
    if (IsBatchRenderer(renderer.get()) && text.find('\n') == wxString::npos)
    {
        const auto& texts = static_cast<const CustomGridCellRenderer&>(*renderer).GetTextCache();
        const CellTextLayout layout(dc, text, attr.GetFont(), texts.get());
        if (layout.IsOk())
            return layout.GetExtent().x;
    }
    return renderer->GetBestSize(*this, attr, dc, row, col).x;
}

int CustomGrid::BestFitColumn(int column, int minimumWidth)
{
    wxClientDC dc(GetGridWindow());
    return FitColumn(dc, column, minimumWidth);
}

int CustomGrid::FitColumn(wxDC& dc, int column, int minimumWidth)
{
    if (column < 0 || column >= GetNumberCols() || !IsColShown(column) || GetColSize(column) == 0)
        return -1;
    HideCellEditControl();
    SaveEditControlValue();

    int best = 0;
    int widestFigure = 0;
    bool measured = false;
    // A cell inside or owning a merged block is measured as the toolkit
    // would: as the block's owner, its width shared by the block's columns.
    const auto measureMerged = [&](int row)
    {
        int cellRow = row;
        int cellCol = column;
        int spanRows = 1;
        int spanCols = 1;
        if (GetCellSize(row, column, &spanRows, &spanCols) == CellSpan_Inside)
        {
            cellRow += spanRows;
            cellCol += spanCols;
            GetCellSize(cellRow, cellCol, &spanRows, &spanCols);
        }
        wxGridCellAttrPtr attr = GetCellAttrPtr(cellRow, cellCol);
        const int width = CellBestWidth(dc, cellRow, cellCol, *attr, GetCellValue(cellRow, cellCol));
        if (width < 0)
            return;
        best = std::max(best, (width + 3) / std::max(1, spanCols));
        measured = true;
    };
    // The cells' sources are copied in short holds of the table's lock, a
    // part of the rows at a time, and their texts and looks made after it
    // is released, as a refresh reads them: every cell is read once.
    const GridRowView* view = m_Table != nullptr ? &m_Table->GetRowView() : nullptr;
    DataTable* const sourceTable = view != nullptr && m_Table->CellsFollowRowView() && !view->IsTransposed()
                                       ? view->GetDataTable()
                                       : nullptr;
    constexpr int kRowsPerHold = 256;
    std::vector<GridCellSource> sources(static_cast<std::size_t>(kRowsPerHold));
    std::vector<char> sourced(static_cast<std::size_t>(kRowsPerHold), 0);
    const int rows = GetNumberRows();
    // The row number's text is its row's, whatever the source.
    const GridColumn* shown = view != nullptr ? view->GetColumn(column) : nullptr;
    const bool textsFollowSources = shown != nullptr && shown->dataColumn >= 0;
    const bool looksFollowColumns = sourceTable != nullptr && m_Table->LooksFollowColumns();
    MeasuredCells seen;
    for (int first = 0; first < rows; first += kRowsPerHold)
    {
        const int end = std::min(rows, first + kRowsPerHold);
        std::fill(sourced.begin(), sourced.end(), 0);
        if (sourceTable != nullptr)
        {
            const DataTable::ScopedLock lock(*sourceTable);
            for (int row = first; row < end; ++row)
            {
                const auto at = static_cast<std::size_t>(row - first);
                sourced[at] = view->GetCellSource(view->GetSourceRow(row), column, sources[at]) ? 1 : 0;
            }
        }
        for (int row = first; row < end; ++row)
        {
            if (GetRowSize(row) == 0)
                continue;
            const auto at = static_cast<std::size_t>(row - first);
            const GridCellSource* source = sourced[at] != 0 ? &sources[at] : nullptr;
            // Where the looks follow the columns, a cell's look is known from
            // its colours: the attribute is made once per look, not per row.
            std::optional<GridCellStyle> style;
            if (source != nullptr && looksFollowColumns)
                style = view->StyleOfSource(column, *source);
            MeasuredCells::Look& look =
                style ? seen.OfStyle(*style, [&] { return CellAttrOfSource(row, column, *source); })
                      : seen.OfAttr(source != nullptr ? CellAttrOfSource(row, column, *source)
                                                      : GetCellAttrPtr(row, column));
            wxGridCellAttr& attr = *look.attr;
            int spanRows = 1;
            int spanCols = 1;
            attr.GetSize(&spanRows, &spanCols);
            if (spanRows != 1 || spanCols != 1)
            {
                measureMerged(row);
                continue;
            }
            // The look's font and the text are all the width depends on. Two
            // values may read alike (a price rounded to its precision): the
            // text is then measured twice, which costs less than hashing the
            // text of every value.
            const bool byValue = source != nullptr && textsFollowSources;
            if (byValue && !look.AddValue(source->type, source->value))
                continue;
            const wxString text =
                source != nullptr ? m_Table->ValueOfSource(row, column, *source) : GetCellValue(row, column);
            if (!byValue && !look.AddText(text))
                continue;
            const int width = CellBestWidth(dc, row, column, attr, text);
            if (width < 0)
                continue;
            best = std::max(best, width + 3);
            if (ShowsOnlyWhole(text))
                widestFigure = std::max(widestFigure, width + 3);
            measured = true;
        }
    }
    // Every row was read: the widest figure is now known, not only the widest seen.
    if (measured)
    {
        if (m_FigureWidths.size() <= static_cast<std::size_t>(column))
            m_FigureWidths.resize(static_cast<std::size_t>(column) + 1, 0);
        m_FigureWidths[static_cast<std::size_t>(column)] = widestFigure;
    }
    // The label is read as much as the cells: a fit never cuts it. Without
    // rows the label's text alone sets the width, as it always did.
    best = std::max(best, measured ? LabelWidth(column) : LabelTextWidth(column));
    if (best < 1)
        best = 0;

    const wxWindow* grid = GetGridWindow();
    const int right = FitToPage ? grid->GetClientSize().x : GetVirtualSize().x;
    const int left = GetColLeft(column);
    GetGridColLabelWindow()->RefreshRect(wxRect(left, 0, std::max(0, right - left), GetColLabelSize()));

    // wx ignores a width under its minimal acceptable one and keeps the old
    // width, which a fit to the page then scales up, tick after tick.
    const int width = std::max({best, minimumWidth, GetColMinimalAcceptableWidth()});
    SetColSize(column, width);
    SetMargins(-28, 0);
    return width;
}

void CustomGrid::AutoFitColumns()
{
    if (m_Table == nullptr)
        return;
    const GridRowView& rows = m_Table->GetRowView();
    std::vector<int> fitted;
    // One context for all the columns: making one costs as much as a column's cells.
    wxClientDC dc(GetGridWindow());
    for (int c = 0; c < GetNumberCols(); ++c)
    {
        if (!rows.IsColumnVisible(c))
            continue;
        if (FitColumn(dc, c, rows.GetColWidth(c)) > 0)
            fitted.push_back(c);
    }
    if (FitToPage)
        FitWidths(fitted, GetGridWindow()->GetClientSize().x);
}

std::vector<int> CustomGrid::ShownColumns() const
{
    std::vector<int> shown;
    if (m_Table == nullptr)
        return shown;
    for (int c = 0; c < GetNumberCols(); ++c)
        if (m_Table->GetRowView().IsColumnVisible(c))
            shown.push_back(c);
    return shown;
}

int CustomGrid::ShownWidth(const std::vector<int>& columns) const
{
    int sum = 0;
    for (const int c : columns)
        sum += GetColSize(c);
    return sum;
}

void CustomGrid::FitWidths(const std::vector<int>& columns, int total)
{
    // One batch, ended on every path: the grid repaints once.
    wxGridUpdateLocker batch(this);
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const int c : columns)
        widths.push_back(GetColSize(c));
    // A page narrower than the columns squeezes none below its label or its
    // figures: the grid scrolls sideways instead. The shares go by each
    // column's own width, never by what an earlier, narrower fit left it.
    std::vector<int> floors;
    floors.reserve(columns.size());
    for (const int c : columns)
        floors.push_back(std::max(LabelWidth(c), FigureWidth(c)));
    const std::vector<int> fitted = FitColumnsAboveFloors(m_FitWeights.Weigh(columns, widths), floors, total,
                                                          GetColMinimalAcceptableWidth());
    m_FitWeights.Fitted(columns, fitted);
    if (fitted == widths)
        return;
    for (std::size_t i = 0; i < columns.size(); ++i)
        SetColSize(columns[i], fitted[i]);
}

bool CustomGrid::ColumnsOverrunPage() const
{
    int width = 0;
    for (int c = 0; c < GetNumberCols(); ++c)
        width += GetColSize(c);
    return width > GetGridWindow()->GetClientSize().x;
}

int CustomGrid::FigureWidth(int column) const
{
    if (column < 0 || static_cast<std::size_t>(column) >= m_FigureWidths.size())
        return 0;
    return m_FigureWidths[static_cast<std::size_t>(column)];
}

void CustomGrid::NoteFigureWidth(int column, int width)
{
    if (column < 0)
        return;
    const auto at = static_cast<std::size_t>(column);
    if (m_FigureWidths.size() <= at)
        m_FigureWidths.resize(at + 1, 0);
    if (width <= m_FigureWidths[at])
        return;
    m_FigureWidths[at] = width;
    if ((!FitToPage && !WidenForFigures) || m_FigureFitQueued || column >= GetNumberCols() ||
        width <= GetColSize(column))
        return;
    // Not within the paint: widths change the layout it paints by.
    m_FigureFitQueued = true;
    CallAfter(&CustomGrid::FitFigures);
}

void CustomGrid::FitFigures()
{
    m_FigureFitQueued = false;
    const std::vector<int> shown = ShownColumns();
    if (FitToPage)
    {
        if (ShownWidth(shown) <= 0)
            return;
        FitWidths(shown, GetGridWindow()->GetClientSize().x);
    }
    else if (WidenForFigures)
    {
        wxGridUpdateLocker batch(this);
        for (const int c : shown)
            if (FigureWidth(c) > GetColSize(c))
                SetColSize(c, FigureWidth(c));
    }
    else
    {
        return;
    }
    ForceRefresh();
    LayoutFixedHeader();
    LayoutFixedColumns();
    LayoutSummaryBar();
    wxQueueEvent(this, new wxCommandEvent(EVT_CUSTOMGRID_COLUMNS_FITTED, GetId()));
}

void CustomGrid::NoteDrawnText(const DrawnGridText& text) const
{
    if (m_TextProbe)
        m_TextProbe(text);
}

bool CustomGrid::CellTextIsCut(int row, int col)
{
    if (row < 0 || col < 0 || row >= GetNumberRows() || col >= GetNumberCols() || GetTable() == nullptr)
        return false;
    const wxString text = GetTable()->GetValue(row, col);
    if (text.empty())
        return false;
    const wxGridCellAttrPtr attr = GetCellAttrPtr(row, col);
    wxClientDC dc(GetGridWindow());
    dc.SetFont(attr->GetFont());
    // The room the cell renderer draws its text in: the cell less a pixel each side.
    return dc.GetTextExtent(text).x > GetColSize(col) - 2;
}

void CustomGrid::BestFitAll()
{
    if (GetNumberCols() > 0)
        AutoFitColumns();
    LayoutFixedHeader();
    LayoutFixedColumns();
    LayoutSummaryBar();
}

void CustomGrid::HideColumn(int column)
{
    if (m_Table == nullptr || column < 0 || column >= GetNumberCols())
        return;
    m_Table->GetRowView().SetColumnVisible(column, false);
    HideCol(column);
    if (FitToPage)
        AutoFitColumns();
}

std::unique_ptr<wxMenu> CustomGrid::CreateColumnMenu(bool withHide) const
{
    auto menu = std::make_unique<wxMenu>();
    if (withHide)
        menu->Append(ID_GRID_HIDE_COLUMNS, _("&Hide Columns"));
    menu->Append(ID_GRID_SELECT_COLUMNS, _("Select &Columns"));
    menu->Append(ID_GRID_BEST_FIT, _("&Best Fit"));
    menu->Append(ID_GRID_BEST_FIT_ALL, _("Best Fit &All"));
    menu->Append(ID_GRID_TOGGLE_SUMMARY, ShowSummary ? _("Hide &Summary") : _("Show &Summary"));
    return menu;
}

void CustomGrid::ShowColumnMenu(bool withHide)
{
    const std::unique_ptr<wxMenu> menu = CreateColumnMenu(withHide);
    m_MenuOpen = true;
    MenuPopup::Show(*this, *menu, wxDefaultPosition);
    m_MenuOpen = false;
}

void CustomGrid::OnLabelRightClick(wxGridEvent& event)
{
    if (event.GetRow() != -1 || event.GetCol() < 0)
    {
        event.Skip();
        return;
    }
    PopupColumnMenu(event.GetCol());
}

void CustomGrid::PopupColumnMenu(int column)
{
    m_MenuColumn = column;
    ShowColumnMenu(true);
}

void CustomGrid::OnColLabelRightUp(wxMouseEvent& event)
{
    if (!m_MenuOpen)
        ShowColumnMenu(false);
    event.Skip();
}

void CustomGrid::OnMenuCommand(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_GRID_HIDE_COLUMNS:
        if (m_MenuColumn != -1)
            HideColumn(m_MenuColumn);
        break;
    case ID_GRID_SELECT_COLUMNS:
        if (SelectColumns() && FitToPage)
            AutoFitColumns();
        break;
    case ID_GRID_BEST_FIT:
    {
        if (m_MenuColumn == -1)
            break;
        // Fitting to the page starts from the declared width; otherwise the
        // current one, so this only ever widens a column.
        if (FitToPage && m_Table == nullptr)
            break;
        const int minimum =
            FitToPage ? m_Table->GetRowView().GetColWidth(m_MenuColumn) : GetColSize(m_MenuColumn);
        BestFitColumn(m_MenuColumn, minimum);
        break;
    }
    case ID_GRID_BEST_FIT_ALL:
        BestFitAll();
        break;
    case ID_GRID_TOGGLE_SUMMARY:
        SetShowSummary(!ShowSummary);
        break;
    default:
        event.Skip();
        break;
    }
}

void CustomGrid::OnColLabelLeftDown(wxMouseEvent& event)
{
    // The release must reach the label window wherever it happens. While
    // columns can be dragged the toolkit captures the mouse for that window
    // itself (and refuses a second capture of it); otherwise the grid does.
    wxWindow* labels = GetGridColLabelWindow();
    if (!CanDragColMove() && wxWindow::GetCapture() == nullptr)
    {
        labels->CaptureMouse();
        m_LabelCapture = true;
    }
    int x = 0;
    CalcUnscrolledPosition(event.GetX(), 0, &x, nullptr);
    m_DragColumn = XToCol(x, true);
    event.Skip();
}

void CustomGrid::OnColLabelLeftUp(wxMouseEvent& event)
{
    wxWindow* labels = GetGridColLabelWindow();
    const bool outside = !wxRect(labels->GetClientSize()).Contains(event.GetPosition());
    if (outside && m_DragColumn >= 0 && m_DragColumn < GetNumberCols() && m_Table != nullptr)
        HideColumn(m_DragColumn);
    if (m_LabelCapture && labels->HasCapture())
        labels->ReleaseMouse();
    m_LabelCapture = false;
    m_DragColumn = -1;
    labels->SetCursor(wxNullCursor);
    SetCursor(wxNullCursor);
    event.Skip();
}

void CustomGrid::OnColMove(wxGridEvent& event)
{
    const int column = event.GetCol();
    if (column < FixCol)
    {
        event.Veto();
        return;
    }
    const int oldPosition = GetColPos(column);
    // The toolkit places the column only after this handler: look afterwards.
    CallAfter([this, column, oldPosition] { KeepOutOfFrozenArea(column, oldPosition); });
    event.Skip();
}

void CustomGrid::KeepOutOfFrozenArea(int column, int oldPosition)
{
    if (column >= 0 && column < GetNumberCols() && GetColPos(column) < FixCol)
        SetColPos(column, oldPosition);
}

void CustomGrid::OnCellLeftClick(wxGridEvent& event)
{
    if (!event.ControlDown() && !event.ShiftDown())
    {
        SelectRow(event.GetRow());
        LayoutFixedColumns();
        event.Skip();
        return;
    }
    const int cursorRow = GetGridCursorRow();
    if (event.GetRow() == cursorRow)
    {
        event.Skip();
        return;
    }
    // Ctrl or Shift never extends the selection: the cursor only changes column.
    SetGridCursor(cursorRow, event.GetCol());
    MakeCellVisible(cursorRow, event.GetCol());
    LayoutFixedColumns();
}

void CustomGrid::OnMouseWheel(wxMouseEvent& event)
{
    int x = 0;
    int y = 0;
    GetViewStart(&x, &y);
    Scroll(x, event.GetWheelRotation() < 0 ? y + WheelStep : y - WheelStep);
    m_WheelTimer.StartOnce(10);
}

void CustomGrid::OnScrollEvent(wxScrollWinEvent& event)
{
    if (event.GetOrientation() == wxVERTICAL)
        m_ScrollTimer.StartOnce(10);
    // The summary boxes follow the columns; they are placed when painted,
    // after the toolkit has scrolled.
    else if (m_SummaryBar != nullptr && m_SummaryBar->IsShown())
        CallAfter(
            [this]
            {
                if (m_SummaryBar != nullptr)
                    m_SummaryBar->Refresh();
            });
    event.Skip();
}

void CustomGrid::OnRelayoutTimer(wxTimerEvent& /*event*/)
{
    ForceRefresh();
    LayoutFixedColumns();
}

void CustomGrid::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // A few at a time: the idle loop stays quick to answer input.
    constexpr int kShapingsPerIdle = 24;
    if (m_CellTexts->LearnAhead(kShapingsPerIdle))
        event.RequestMore();
}

void CustomGrid::OnSize(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    event.Skip();
    if (size.x < 1 || size.y < 1)
        return;
    if (FitToPage && m_Table != nullptr)
    {
        // By what the table shows, not by width: a column fitted into a
        // narrow window is still shown and takes its share when it widens.
        const std::vector<int> shown = ShownColumns();
        if (ShownWidth(shown) <= 0)
            return;
        FitWidths(shown, size.x);
    }
    ForceRefresh();
    LayoutFixedHeader();
    LayoutFixedColumns();
    LayoutSummaryBar();
}

void CustomGrid::OnColSize(wxGridSizeEvent& event)
{
    event.Skip();
    if (FitToPage && m_Table == nullptr)
        return;
    if (FitToPage)
    {
        const std::vector<int> shown = ShownColumns();
        if (ShownWidth(shown) > 0)
        {
            // Setting widths may report sizes again: not into this handler.
            Unbind(wxEVT_GRID_COL_SIZE, &CustomGrid::OnColSize, this);
            FitWidths(shown, GetGridWindow()->GetClientSize().x);
            Bind(wxEVT_GRID_COL_SIZE, &CustomGrid::OnColSize, this);
        }
    }
    LayoutFixedHeader();
    LayoutFixedColumns();
    LayoutSummaryBar();
}

void CustomGrid::OnColAutoSize(wxGridSizeEvent& event)
{
    AutoSizeColumn(event.GetRowOrCol(), true);
}

void CustomGrid::OnGridMotion(wxMouseEvent& event)
{
    wxWindow* cells = GetGridWindow();
    int x = 0;
    int y = 0;
    CalcUnscrolledPosition(event.GetX(), event.GetY(), &x, &y);
    const int row = YToRow(y);
    const int column = XToCol(x);
    if (!ShowCellToolTips)
    {
        // A cell shown cut (a figure's mark, a text's ellipsis) shows the
        // whole of it even so; any other tooltip is its owner's own.
        if (CellTextIsCut(row, column))
        {
            const wxString text = GetTable()->GetValue(row, column);
            if (cells->GetToolTipText() != text)
                cells->SetToolTip(text);
            m_CutTipShown = true;
        }
        else if (m_CutTipShown)
        {
            cells->UnsetToolTip();
            m_CutTipShown = false;
        }
        return;
    }
    const wxString text =
        row == -1 || column == -1 || GetTable() == nullptr ? wxString() : GetTable()->GetValue(row, column);
    if (text.empty())
        cells->UnsetToolTip();
    else
        cells->SetToolTip(text);
    event.Skip();
}

void CustomGrid::OnPaint(wxPaintEvent& /*event*/)
{
    // The labels, the cells and the overlays cover the grid's own window, and
    // GTK repaints it under every change of theirs: nothing to draw, so no
    // paint context either (GTK, unlike MSW, needs none to end the paint).
    // Handling the event keeps the scroll helper from painting it.
}

void CustomGrid::DrawCellHighlight(wxDC& /*dc*/, const wxGridCellAttr* /*attr*/) {}

namespace
{
/// Drops the repeats from `cells`, keeping each cell where it first stands:
/// the cells exposed by several rectangles of a region repeat those the
/// rectangles share. The toolkit draws them from the last back, so a
/// repeated cell showed what its first entry drew.
void DropRepeats(std::vector<wxGridCellCoords>& cells)
{
    // Sorted by cell, then by place: the first of each cell is kept.
    std::vector<std::pair<std::uint64_t, std::size_t>> order;
    order.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        order.emplace_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(cells[i].GetRow())) << 32 |
                               static_cast<std::uint32_t>(cells[i].GetCol()),
                           i);
    std::sort(order.begin(), order.end());
    std::vector<bool> repeat(cells.size(), false);
    for (std::size_t i = 1; i < order.size(); ++i)
    {
        if (order[i].first == order[i - 1].first)
            repeat[order[i].second] = true;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        if (!repeat[i])
            cells[kept++] = cells[i];
    }
    cells.resize(kept);
}
} // namespace

void CustomGrid::OnCellsPaint(wxPaintEvent& /*event*/)
{
    // The toolkit's own paint of the cell window draws every cell in the
    // bounding box of what was invalidated (all GTK reports): cells changed
    // here and there across the board would make that nearly all of them.
    // This is that paint over the exact region.
    wxWindow* cells = GetGridWindow();
    // A figure cut by the view's edge is drawn for that view (DrawText): a
    // sideways scroll, which moves the pixels drawn and exposes only a strip,
    // repaints every cell in sight once more.
    int viewX = 0;
    GetViewStart(&viewX, nullptr);
    if (viewX != m_PaintedViewX)
    {
        m_PaintedViewX = viewX;
        cells->Refresh();
    }
    wxPaintDC dc(cells);
    PrepareDCFor(dc, m_gridWin);
    const std::size_t clipRects = BeginWindowPaint(m_CellsPaint, *cells, dc);
    m_CellsFrozenCover = FrozenCellsCover();
    m_CellsRunLeft = CellFillRun::RunLeft(*this, dc);
    std::vector<wxGridCellCoords> exposed = ExposedCells(m_CellsPaint.region);
    // One rectangle exposes each cell once.
    if (!m_CellsPaint.exact || clipRects > 1)
        DropRepeats(exposed);
    {
        // Each cell's text lies inside the cell, which its fill alone covers,
        // and each cell is drawn once: drawn together after all the fills,
        // the texts show as drawn one by one. The fills, taken in the order
        // drawn, show as drawn one by one as long as nothing else is drawn
        // before them: a cell the grid's own renderer does not draw gets them
        // drawn first.
        const GlyphBatch batch(dc, m_CellTexts.get(), true);
        cairo_t* const cairo = CairoContextOf(dc);
        // As the toolkit draws the cells, last first, but without its look-up
        // of each cell's span and overflow: no cell here spans others and
        // none overflows (Init), and the look-up fetched each cell's
        // attribute once more.
        // A column's cells share its renderer (the column's attribute or the
        // grid's default): whether it is the batch's is asked once per column
        // and paint; a cell with a renderer of its own is drawn by that one.
        std::vector<char> throughBatch(static_cast<std::size_t>(GetNumberCols()), -1);
        for (std::size_t i = exposed.size(); i-- > 0;)
        {
            const wxGridCellCoords& cell = exposed[i];
            char& column = throughBatch[static_cast<std::size_t>(cell.GetCol())];
            if (column < 0)
                column = DrawnThroughBatch(cell) ? 1 : 0;
            const bool editing = IsCellEditControlShown() && cell == GetGridCursorCoords();
            if (column == 1 && !editing && DrawBatchCell(dc, cell))
                continue;
            m_CellTexts->FlushFills(cairo);
            DrawCell(dc, cell);
        }
    }
    DrawGridSpace(dc, m_gridWin);
    DrawAllGridWindowLines(dc, m_CellsPaint.region, m_gridWin);
    // Only the cursor's cell carries the highlight, and no cell here spans
    // others: handed that one cell, when exposed, the toolkit spares its
    // look-up of every exposed cell's span and attribute.
    wxGridCellCoords cursor = GetGridCursorCoords();
    if (cursor == wxGridNoCellCoords && GetNumberRows() > 0 && GetNumberCols() > 0)
        cursor.Set(0, 0); // where the toolkit puts it on its first highlight
    wxGridCellCoordsArray highlighted;
    if (std::find(exposed.begin(), exposed.end(), cursor) != exposed.end())
        highlighted.Add(cursor);
    DrawHighlight(dc, highlighted);
    m_CellsPaint.active = false;
}

std::vector<wxGridCellCoords> CustomGrid::ExposedCells(const wxRegion& region) const
{
    // As the toolkit finds them, rectangle by rectangle, row by row, the
    // columns in the order they stand; into a plain vector, where its own
    // array makes and frees every cell on the heap.
    std::vector<wxGridCellCoords> cells;
    const int rows = GetNumberRows();
    if (rows == 0 || GetNumberCols() == 0)
        return cells;
    for (wxRegionIterator part(region); part; ++part)
    {
        const wxRect rect = part.GetRect();
        if (rect.height == 0)
            continue;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        CalcUnscrolledPosition(rect.GetLeft(), rect.GetTop(), &left, &top);
        CalcUnscrolledPosition(rect.GetRight(), rect.GetBottom(), &right, &bottom);
        const int firstCol = XToCol(left, true);
        const int lastCol = XToCol(right, true);
        if (firstCol < 0 || lastCol < 0)
            continue;
        const int firstPos = GetColPos(firstCol);
        const int lastPos = GetColPos(lastCol);
        for (int row = std::max(0, YToRow(top, true)); row < rows; ++row)
        {
            if (GetRowBottom(row) <= top)
                continue;
            if (GetRowTop(row) > bottom)
                break;
            for (int pos = firstPos; pos <= lastPos; ++pos)
                cells.emplace_back(row, GetColAt(pos));
        }
    }
    return cells;
}

bool CustomGrid::DrawBatchCell(wxDC& dc, const wxGridCellCoords& cell)
{
    // wxGrid::DrawCell, less what no cell here needs: no cell spans others
    // (Init), so the rectangle comes without CellToRect's look-up of spans,
    // which fetched the cell's attribute once more.
    const int row = cell.GetRow();
    const int col = cell.GetCol();
    const int width = GetColWidth(col);
    const int height = GetRowHeight(row);
    if (width <= 0 || height <= 0)
        return true;
    wxRect rect(GetColLeft(col), GetRowTop(row), width, height);
    if (GridLinesEnabled())
    {
        rect.width -= 1;
        rect.height -= 1;
    }
    const bool selected = IsInSelection(row, col);
    // Of a cell wholly under the frozen cells overlay its renderer draws only
    // the selection outline: the rest of its drawing is not even begun.
    const bool under = !m_CellsFrozenCover.IsEmpty() && UnderFrozenCover(rect);
    if (under && !selected)
        return true;
    const wxGridCellAttrPtr attr = GetCellAttrPtr(row, col);
    // The column's renderer was checked once per paint; a cell may still
    // carry one of its own.
    const wxGridCellRendererPtr renderer = attr->GetRendererPtr(this, row, col);
    if (!IsBatchRenderer(renderer.get()))
        return false;
    static_cast<CustomGridCellRenderer&>(*renderer).DrawKnowingCover(*this, *attr, dc, rect, row, col,
                                                                     selected, under);
    return true;
}

bool CustomGrid::DrawnThroughBatch(const wxGridCellCoords& cell) const
{
    const wxGridCellAttrPtr attr = GetCellAttrPtr(cell.GetRow(), cell.GetCol());
    return IsBatchRenderer(attr->GetRendererPtr(this, cell.GetRow(), cell.GetCol()).get());
}

bool CustomGrid::IsBatchRenderer(const wxGridCellRenderer* renderer)
{
    return renderer != nullptr && typeid(*renderer) == typeid(CustomGridCellRenderer);
}

std::size_t CustomGrid::BeginWindowPaint(WindowPaint& paint, wxWindow& window, const wxDC& dc)
{
    std::vector<wxRect> clip;
    paint.exact = GetClipRectangles(dc, clip);
    if (paint.exact)
    {
        paint.region.Clear();
        for (const wxRect& rect : clip)
            paint.region.Union(dc.LogicalToDeviceX(rect.x), dc.LogicalToDeviceY(rect.y), rect.width,
                               rect.height);
    }
    else
    {
        clip.clear();
        paint.region = window.GetUpdateRegion();
    }
    paint.area = ShownAreaOf(window);
    paint.active = true;
    return clip.size();
}

CustomGrid* CustomGrid::Of(wxGrid& grid)
{
    return const_cast<CustomGrid*>(Of(std::as_const(grid)));
}

const CustomGrid* CustomGrid::Of(const wxGrid& grid)
{
    if (typeid(grid) == typeid(CustomGrid))
        return static_cast<const CustomGrid*>(&grid);
    return dynamic_cast<const CustomGrid*>(&grid);
}

bool CustomGrid::UnderFrozenCells(const wxGrid& grid, const wxDC& dc, const wxRect& rect)
{
    const wxWindow* cells = grid.GetGridWindow();
    if (dc.GetWindow() != cells)
        return false;
    const CustomGrid* custom = Of(grid);
    return custom != nullptr && custom->UnderFrozenCover(rect);
}

bool CustomGrid::UnderFrozenCover(const wxRect& rect) const
{
    wxRect onCells = rect;
    CalcScrolledPosition(rect.x, rect.y, &onCells.x, &onCells.y);
    return (m_CellsPaint.active ? m_CellsFrozenCover : FrozenCellsCover()).Contains(onCells);
}

wxRect CustomGrid::FrozenCellsCover() const
{
    if (m_FixedCells == nullptr || !m_FixedCells->IsShown())
        return {};
    wxRect cover = m_FixedCells->GetRect();
    cover.Offset(-GetGridWindow()->GetPosition());
    return cover;
}

CustomGrid::CellDraw CustomGrid::NotePaintedCell(wxGrid& grid, const wxDC& dc, const wxRect& rect, int row,
                                                 int col, const wxString& text, const wxGridCellAttr& attr,
                                                 bool isSelected)
{
    CustomGrid* custom = Of(grid);
    const wxWindow* window = dc.GetWindow();
    if (custom == nullptr || window == nullptr)
        return CellDraw::Draw;
    PaintedCells* records = nullptr;
    if (window == custom->GetGridWindow())
        records = &custom->m_PaintedCells;
    else if (window == custom->m_FixedCells)
        records = &custom->m_PaintedFrozen;
    else
        return CellDraw::Draw;
    double scaleX = 1.0;
    double scaleY = 1.0;
    dc.GetUserScale(&scaleX, &scaleY);
    const WindowPaint& windowPaint =
        records == &custom->m_PaintedCells ? custom->m_CellsPaint : custom->m_FrozenPaint;
    const WindowPaint* paint = windowPaint.active ? &windowPaint : nullptr;
    const wxRect onWindow =
        ShownPart(paint != nullptr ? paint->area : custom->ShownAreaOf(*window),
                  wxRect(dc.LogicalToDeviceX(rect.x), dc.LogicalToDeviceY(rect.y), rect.width, rect.height));
    ClipCover cover = ClipCover::Unknown;
    if (scaleX != 1.0 || scaleY != 1.0)
        cover = ClipCover::Unknown;
    else if (onWindow.IsEmpty())
        cover = ClipCover::None;
    else if (paint != nullptr)
    {
        // Without the exact region a cell inside the update region may still be cut off.
        const wxRegionContain contain = paint->region.Contains(onWindow);
        cover = contain == wxOutRegion                  ? ClipCover::None
                : contain == wxInRegion && paint->exact ? ClipCover::Whole
                                                        : ClipCover::Part;
    }
    else
        cover = GetClipCover(dc, wxRect(dc.DeviceToLogicalX(onWindow.x), dc.DeviceToLogicalY(onWindow.y),
                                        onWindow.width, onWindow.height));
    // The toolkit paints every cell in the bounding box of what was
    // invalidated; a cell outside the exact region would change no pixel.
    if (cover == ClipCover::None)
        return CellDraw::Skip;
    // Only a paint that reaches every pixel of the cell tells what it shows
    // afterwards: the rest of a cell painted in part shows what it did before.
    if (cover == ClipCover::Whole)
    {
        records->Record(row, col, text, attr, isSelected && GridCellPainting::HasFocus(grid));
        return CellDraw::Draw;
    }
    records->Forget(row, col);
    // The frozen cells' Render leaves the clip of the rows it drew: a text
    // gathered there would be drawn over the rest of its cell as well.
    return window == custom->m_FixedCells ? CellDraw::TextAtOnce : CellDraw::Draw;
}

void CustomGrid::CreateFixed()
{
    const struct
    {
        CustomFixed*& window;
        const char* name;
        int mode;
        wxColour background;
    } overlays[] = {{m_FixedHead, "FixedHead", 0, *wxBLACK},
                    {m_FixedCells, "FixedWind", 1, *wxBLACK},
                    {m_SummaryBar, "FixedWind", 2, wxColour(48, 48, 48)}};
    for (const auto& overlay : overlays)
    {
        overlay.window = new CustomFixed(this, wxPoint(0, 0), wxSize(0, 0), overlay.name);
        overlay.window->SetBackgroundColour(overlay.background);
        overlay.window->SetMode(overlay.mode);
        overlay.window->Raise();
    }
    m_SummaryBar->Hide();
    ShowSummary = false;
}

void CustomGrid::DestroyFixed()
{
    for (CustomFixed** overlay : {&m_FixedHead, &m_FixedCells, &m_SummaryBar})
    {
        if (*overlay != nullptr)
            (*overlay)->Destroy();
        *overlay = nullptr;
    }
}

namespace
{
void PlaceOverlay(wxWindow* overlay, const FixedRect& rect)
{
    overlay->SetSize(rect.x, rect.y, rect.width, rect.height);
    overlay->Refresh();
}

int FrozenColumnsWidth(const wxGrid& grid, int fixCol)
{
    std::vector<int> widths;
    for (int c = 0; c < std::min(fixCol, grid.GetNumberCols()); ++c)
        widths.push_back(grid.GetColSize(c));
    return FrozenWidth(widths, fixCol);
}
} // namespace

bool CustomGrid::GetVisibleRowRange(int& first, int& last) const
{
    if (GetNumberRows() == 0)
        return false;
    int top = 0;
    int bottom = 0;
    CalcUnscrolledPosition(0, 0, nullptr, &top);
    CalcUnscrolledPosition(0, std::max(0, GetGridWindow()->GetClientSize().y - 1), nullptr, &bottom);
    first = YToRow(top, true);
    last = YToRow(bottom, true);
    return first >= 0 && last >= first;
}

void CustomGrid::LayoutFixedHeader()
{
    if (m_FixedHead != nullptr)
        PlaceOverlay(m_FixedHead, FixedHeaderRect(GetRowLabelSize(), FrozenColumnsWidth(*this, FixCol),
                                                  GetColLabelSize()));
}

FixedRect CustomGrid::FixedColumnsPlace() const
{
    int height = 0;
    int first = 0;
    int last = -1;
    if (GetVisibleRowRange(first, last))
    {
        for (int r = first; r <= last; ++r)
            height += GetRowSize(r);
    }
    return FixedColumnsRect(GetRowLabelSize(), GetColLabelSize(), FrozenColumnsWidth(*this, FixCol), height);
}

FixedRect CustomGrid::SummaryBarPlace() const
{
    const wxRect client = GetClientRect();
    return SummaryBarRect(FixedRect{client.x, client.y, client.width, client.height}, GetColLabelSize());
}

void CustomGrid::LayoutFixedColumns()
{
    if (m_FixedCells == nullptr)
        return;
    m_FixedCellsPlaced = FixedColumnsPlace();
    PlaceOverlay(m_FixedCells, m_FixedCellsPlaced);
}

void CustomGrid::LayoutSummaryBar()
{
    if (m_SummaryBar == nullptr)
        return;
    m_SummaryBarPlaced = SummaryBarPlace();
    PlaceOverlay(m_SummaryBar, m_SummaryBarPlaced);
}

void CustomGrid::RefreshWithOverlays()
{
    ForceRefresh();
    LayoutFixedHeader();
    LayoutFixedColumns();
    LayoutSummaryBar();
    for (CustomFixed* overlay : {m_FixedCells, m_FixedHead, m_SummaryBar})
    {
        if (overlay != nullptr)
            overlay->Refresh();
    }
}

void CustomGrid::SetShowSummary(bool show)
{
    ShowSummary = show;
    if (m_SummaryBar != nullptr)
        m_SummaryBar->Show(show);
    // The table's extra row comes and goes with the bar.
    if (m_Table != nullptr && m_Table->GetNumberRows() != GetNumberRows())
        SyncRowCount();
    LayoutSummaryBar();
}

void CustomGrid::ApplyTheme(const std::string& name)
{
    const wxString skin(name.c_str(), wxConvLibc);
    wxColour text(192, 192, 192);
    if (skin == _("Dark"))
        text = wxColour(240, 240, 240);
    else if (skin == _("Material"))
        text = wxColour(255, 255, 255);
    SetDefaultCellBackgroundColour(wxColour(0, 0, 0));
    SetDefaultCellTextColour(text);
    SetLabelBackgroundColour(wxColour(0, 0, 0).ChangeLightness(125));
    SetLabelTextColour(text);
    if (m_Table != nullptr)
    {
        if (skin == _("Dark"))
            m_Table->ApplyDarkHeaderColours();
        else if (skin == _("Material"))
            m_Table->ApplyMaterialHeaderColours();
        else
            m_Table->ApplyDefaultHeaderColours();
    }
    ForceRefresh();
}

void CustomGrid::SetGridFont(const wxFont& font)
{
    SetFont(font);
    SetDefaultCellFont(font);
    const int height = font.GetPointSize() + 5;
    SetDefaultRowSize(height, true);
    SetColLabelSize(height);
    // Every cell's attribute is its column's, coloured per cell: the font goes there.
    if (m_Table != nullptr)
    {
        if (wxGridCellAttrProvider* provider = m_Table->GetAttrProvider())
        {
            for (int c = 0; c < GetNumberCols(); ++c)
            {
                if (wxGridCellAttr* attr = provider->GetAttr(0, c, wxGridCellAttr::Col))
                {
                    attr->SetFont(font);
                    attr->DecRef();
                }
            }
        }
        m_Table->ForgetCellAttrs();
    }
    SetFontRecursive(this, font);
    InvalidateBestSize();
    ForceRefresh();
}

void CustomGrid::SetFontRecursive(wxWindow* window, const wxFont& font)
{
    for (wxWindow* child : window->GetChildren())
    {
        child->SetFont(font);
        SetFontRecursive(child, font);
        child->InvalidateBestSize();
        child->Refresh();
    }
}

int CustomGrid::GetDataRow(int gridRow) const
{
    if (m_Table == nullptr)
        return -1;
    const GridRowView& rows = m_Table->GetRowView();
    DataTable* table = rows.GetDataTable();
    if (table == nullptr)
        return -1;
    const int dataRow = rows.ViewRowToDataRow(gridRow);
    if (dataRow < 0)
        return -1;
    DataTable::ScopedLock lock(*table);
    return dataRow < table->GetRowCount() ? dataRow : -1;
}

bool CustomGrid::ReadDataRow(int gridRow, const DataTable& table,
                             const std::function<void(const DataRow&)>& read) const
{
    const int dataRow = gridRow >= 0 ? GetDataRow(gridRow) : -1;
    if (dataRow < 0)
        return false;
    const DataTable::ScopedLock lock(table);
    const DataRow* row = table.GetRow(dataRow);
    if (row == nullptr)
        return false;
    read(*row);
    return true;
}

bool CustomGrid::SelectColumns()
{
    CustomGridSelectDlg dialog(this, wxID_ANY, wxEmptyString);
    dialog.CentreOnParent();
    return dialog.ShowPrompt() == wxID_OK;
}

namespace
{
GridSettingsState ReadGridSettingsState(const CustomGrid& grid, const CustomGridTableDT& table)
{
    GridSettingsState state;
    state.allowSorting = grid.AllowSorting;
    state.fitToPage = grid.FitToPage;
    state.showSummary = grid.ShowSummary;
    state.fixCol = grid.FixCol;
    for (int c = 0; c < grid.GetNumberCols(); ++c)
        state.columns.push_back({c, grid.GetColSize(c), grid.GetColPos(c)});
    state.sortColumn = table.GetRowView().GetSortColumn();
    state.ascending = table.GetRowView().IsAscending();
    return state;
}

/// The grid control and its table as a settings text sees them.
class CustomGridSettingsHost : public GridSettingsHost
{
public:
    CustomGridSettingsHost(CustomGrid& grid, CustomGridTableDT& table) : m_Grid(grid), m_Table(table) {}

    GridSettingsState GetSettingsState() const override { return ReadGridSettingsState(m_Grid, m_Table); }
    int GetSettingsColumnCount() const override { return m_Grid.GetNumberCols(); }
    void SetAllowSorting(bool allow) override { m_Grid.AllowSorting = allow; }
    void SetFitToPage(bool fit) override { m_Grid.FitToPage = fit; }
    void SetSummaryShown(bool shown) override { m_Grid.SetShowSummary(shown); }
    void SetFrozenColumns(int count) override { m_Grid.FixCol = count; }
    void HideSettingsColumn(int column) override
    {
        m_Table.GetRowView().SetColumnVisible(column, false);
        m_Grid.HideCol(column);
    }
    void ShowSettingsColumn(int column, int width) override
    {
        m_Table.GetRowView().SetColumnVisible(column, true);
        m_Grid.ShowCol(column);
        m_Grid.SetColSize(column, width);
    }
    void MoveSettingsColumn(int column, int position) override { m_Grid.SetColPos(column, position); }
    void SetSettingsSort(int column, bool ascending) override { m_Grid.SetSort(column, ascending); }

private:
    CustomGrid& m_Grid;
    CustomGridTableDT& m_Table;
};
} // namespace

wxString CustomGrid::SaveSettings() const
{
    if (m_Table == nullptr)
        return wxString();
    const std::string text = FormatGridSettings(ReadGridSettingsState(*this, *m_Table));
    return wxString(text.c_str(), wxConvLibc);
}

void CustomGrid::LoadSettings(const wxString& text)
{
    if (m_Table == nullptr || text.empty())
        return;
    CustomGridSettingsHost host(*this, *m_Table);
    ApplyGridSettings(ParseGridSettings(text.ToStdString(wxConvLibc)), host);
}
