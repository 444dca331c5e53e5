#include "ui/CustomGrid.h"

#include <algorithm>
#include <vector>

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "tables/DataTable.h"
#include "ui/CustomFixed.h"
#include "ui/CustomGridCellRenderer.h"
#include "ui/CustomGridSelectDlg.h"
#include "ui/CustomGridTableDT.h"
#include "ui/GridCellPainting.h"
#include "ui/GridExcelExport.h"
#include "ui/core/ColumnFit.h"
#include "ui/core/FixedLayout.h"
#include "ui/core/GridSettings.h"

wxDEFINE_EVENT(EVT_CUSTOMGRID_DATA_UPDATED, wxCommandEvent);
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
    SetDefaultRenderer(new CustomGridCellRenderer(GridCellPainting::OutlinePen()));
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
    for (int c = 0; c < GetNumberCols(); ++c)
        SetColSize(c, m_Table->GetRowView().GetColWidth(c));
    m_Refresh.SetRowView(&m_Table->GetRowView());
    return true;
}

void CustomGrid::ExportToExcel(const wxString& path, const wxString& sheet, bool showMessage)
{
    // The outcome reaches the user as a message either way; panels have
    // nothing further to do with it.
    ::ExportToExcel(path, sheet, showMessage, *this, m_Table);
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
        for (wxWindow* cells : {static_cast<wxWindow*>(GetGridWindow()), GetFrozenCornerGridWindow(),
                                GetFrozenRowGridWindow(), GetFrozenColGridWindow()})
        {
            if (cells != nullptr)
                cells->Refresh(false);
        }
    }
    LayoutFixedColumns();
    LayoutSummaryBar();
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

int CustomGrid::BestFitColumn(int column, int minimumWidth)
{
    if (column < 0 || column >= GetNumberCols() || !IsColShown(column) || GetColSize(column) == 0)
        return -1;
    HideCellEditControl();
    SaveEditControlValue();

    wxClientDC dc(GetGridWindow());
    int best = 0;
    bool measured = false;
    for (int row = 0; row < GetNumberRows(); ++row)
    {
        if (GetRowSize(row) == 0)
            continue;
        int cellRow = row;
        int cellCol = column;
        int spanRows = 1;
        int spanCols = 1;
        // A cell inside a merged block reads as the block's owner.
        if (GetCellSize(row, column, &spanRows, &spanCols) == CellSpan_Inside)
        {
            cellRow += spanRows;
            cellCol += spanCols;
            GetCellSize(cellRow, cellCol, &spanRows, &spanCols);
        }
        wxGridCellAttrPtr attr = GetCellAttrPtr(cellRow, cellCol);
        wxGridCellRendererPtr renderer = attr->GetRendererPtr(this, cellRow, cellCol);
        if (!renderer)
            continue;
        int width = renderer->GetBestSize(*this, *attr, dc, cellRow, cellCol).x + 3;
        if (spanCols > 1)
            width /= spanCols;
        best = std::max(best, width);
        measured = true;
    }
    if (!measured)
    {
        wxClientDC labelDC(GetGridColLabelWindow());
        labelDC.SetFont(GetLabelFont());
        const wxSize extent = labelDC.GetMultiLineTextExtent(GetColLabelValue(column));
        best = GetColLabelTextOrientation() == wxVERTICAL ? extent.y : extent.x;
    }
    if (best < 1)
        best = 0;

    const wxWindow* grid = GetGridWindow();
    const int right = FitToPage ? grid->GetClientSize().x : GetVirtualSize().x;
    const int left = GetColLeft(column);
    GetGridColLabelWindow()->RefreshRect(wxRect(left, 0, std::max(0, right - left), GetColLabelSize()));

    const int width = std::max(best, minimumWidth);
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
    for (int c = 0; c < GetNumberCols(); ++c)
    {
        if (!rows.IsColumnVisible(c))
            continue;
        if (BestFitColumn(c, rows.GetColWidth(c)) > 0)
            fitted.push_back(c);
    }
    if (FitToPage)
        FitWidths(fitted, GetGridWindow()->GetClientSize().x);
}

void CustomGrid::FitWidths(const std::vector<int>& columns, int total)
{
    // One batch, ended on every path: the grid repaints once.
    wxGridUpdateLocker batch(this);
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const int c : columns)
        widths.push_back(GetColSize(c));
    const std::vector<int> fitted = FitColumnsProportionally(widths, total);
    if (fitted == widths)
        return;
    for (std::size_t i = 0; i < columns.size(); ++i)
        SetColSize(columns[i], fitted[i]);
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
    PopupMenu(menu.get());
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

void CustomGrid::OnSize(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    event.Skip();
    if (size.x < 1 || size.y < 1)
        return;
    if (FitToPage)
    {
        std::vector<int> shown;
        int sum = 0;
        for (int c = 0; c < GetNumberCols(); ++c)
        {
            if (GetColSize(c) != 0)
            {
                shown.push_back(c);
                sum += GetColSize(c);
            }
        }
        if (sum <= 0)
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
        std::vector<int> shown;
        int sum = 0;
        for (int c = 0; c < GetNumberCols(); ++c)
        {
            if (m_Table->GetRowView().IsColumnVisible(c))
            {
                shown.push_back(c);
                sum += GetColSize(c);
            }
        }
        if (sum > 0)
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
    if (!ShowCellToolTips)
        return;
    wxWindow* cells = GetGridWindow();
    int x = 0;
    int y = 0;
    CalcUnscrolledPosition(event.GetX(), event.GetY(), &x, &y);
    const int row = YToRow(y);
    const int column = XToCol(x);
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
    // The labels, the cells and the overlays cover the grid's own window.
    wxPaintDC dc(this);
}

void CustomGrid::DrawCellHighlight(wxDC& /*dc*/, const wxGridCellAttr* /*attr*/) {}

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

void CustomGrid::LayoutFixedColumns()
{
    if (m_FixedCells == nullptr)
        return;
    int height = 0;
    int first = 0;
    int last = -1;
    if (GetVisibleRowRange(first, last))
    {
        for (int r = first; r <= last; ++r)
            height += GetRowSize(r);
    }
    PlaceOverlay(m_FixedCells, FixedColumnsRect(GetRowLabelSize(), GetColLabelSize(),
                                                FrozenColumnsWidth(*this, FixCol), height));
}

void CustomGrid::LayoutSummaryBar()
{
    if (m_SummaryBar == nullptr)
        return;
    const wxRect client = GetClientRect();
    PlaceOverlay(m_SummaryBar, SummaryBarRect(FixedRect{client.x, client.y, client.width, client.height},
                                              GetColLabelSize()));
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
