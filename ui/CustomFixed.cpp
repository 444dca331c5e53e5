#include "ui/CustomFixed.h"

#include <algorithm>

#include <wx/dcbuffer.h>

#include "platform/gtk/CellTextCache.h"
#include "platform/gtk/GlyphBatch.h"
#include "platform/gtk/PaintClip.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/GridCellPainting.h"
#include "ui/core/CellTextFit.h"
#include "ui/core/FixedLayout.h"

CustomFixed::CustomFixed(wxWindow* grid, const wxPoint& pos, const wxSize& size, const wxString& name)
    : wxWindow(grid, wxID_ANY, pos, size, wxBORDER_NONE, name), m_Texts(std::make_unique<CellTextCache>())
{
    // Painted whole on every paint, through a buffer: nothing to erase.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CustomFixed::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CustomFixed::OnEraseBackground, this);
    Bind(wxEVT_RIGHT_DOWN, &CustomFixed::OnRightDown, this);
    Bind(wxEVT_LEFT_DOWN, &CustomFixed::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CustomFixed::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CustomFixed::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CustomFixed::OnLeaveWindow, this);
    // A label drag holds the capture; losing it (a popup, another window) ends the drag.
    Bind(wxEVT_MOUSE_CAPTURE_LOST,
         [this](wxMouseCaptureLostEvent&)
         {
             EndPress();
             m_Dragging = false;
             m_DragColumn = -1;
         });
}

CustomFixed::~CustomFixed() = default;

void CustomFixed::SetMode(int mode)
{
    m_Mode = mode;
}

CustomGrid* CustomFixed::Grid() const
{
    return dynamic_cast<CustomGrid*>(GetParent());
}

std::vector<int> CustomFixed::ColumnWidths() const
{
    std::vector<int> widths;
    if (const CustomGrid* grid = Grid())
    {
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            widths.push_back(grid->GetColSize(c));
    }
    return widths;
}

bool CustomFixed::InLabelRow(const wxPoint& at) const
{
    const CustomGrid* grid = Grid();
    return grid != nullptr && at.y >= 0 && at.y < grid->GetColLabelSize();
}

wxPoint CustomFixed::ToCellPosition(const wxPoint& at) const
{
    const CustomGrid* grid = Grid();
    const wxPoint inGrid = at + GetPosition();
    int y = 0;
    grid->CalcUnscrolledPosition(0, inGrid.y, nullptr, &y);
    return wxPoint(inGrid.x - grid->GetRowLabelSize(), y - grid->GetColLabelSize());
}

void CustomFixed::OnPaint(wxPaintEvent& /*event*/)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    CustomGrid* grid = Grid();
    if (grid == nullptr)
        return;
    if (m_Mode == 0)
        PaintFrozenHeader(dc, *grid);
    else if (m_Mode == 1)
        PaintFrozenCells(dc, *grid);
    else if (m_Mode == 2)
        PaintSummaryBar(dc, *grid);
}

void CustomFixed::OnEraseBackground(wxEraseEvent& /*event*/) {}

void CustomFixed::PaintFrozenHeader(wxDC& dc, CustomGrid& grid)
{
    const int width = FrozenWidth(ColumnWidths(), grid.FixCol);
    if (width <= 0 || grid.GetNumberCols() == 0)
        return;
    const int last = std::min(grid.FixCol, grid.GetNumberCols()) - 1;
    if (grid.GetNumberRows() == 0)
    {
        // The toolkit renders nothing of a grid without rows, labels
        // included: draw the labels as the label window does.
        for (int c = 0; c <= last; ++c)
            grid.DrawColLabel(dc, c);
        return;
    }
    const int height = grid.GetRowSize(0) + grid.GetColLabelSize();
    if (height <= 0)
        return;
    grid.Render(dc, wxPoint(0, 0), wxSize(width, height), wxGridCellCoords(0, 0), wxGridCellCoords(0, last),
                wxGRID_DRAW_COLS_HEADER | wxGRID_DRAW_SELECTION);
}

void CustomFixed::PaintFrozenCells(wxDC& dc, CustomGrid& grid)
{
    int first = -1;
    int last = -1;
    if (!grid.GetVisibleRowRange(first, last))
        return;
    const std::vector<int> widths = ColumnWidths();
    int height = 0;
    for (int r = first; r <= last; ++r)
        height += grid.GetRowSize(r);
    if (FrozenWidth(widths, grid.FixCol) <= 0 || height <= 0)
        return;
    int offset = 0;
    grid.CalcUnscrolledPosition(0, 0, nullptr, &offset);
    // A refresh invalidates only the cells that changed: the rows and the
    // columns outside the update rectangle are left as they are.
    const wxRect update = GetUpdateRegion().GetBox();
    while (first < last && grid.GetRowTop(first) + grid.GetRowSize(first) - offset <= update.GetTop())
        ++first;
    while (last > first && grid.GetRowTop(last) - offset > update.GetBottom())
        --last;
    height = 0;
    for (int r = first; r <= last; ++r)
        height += grid.GetRowSize(r);
    const int top = grid.GetRowTop(first);
    int firstColumn = 0;
    int lastColumn = std::min(grid.FixCol, grid.GetNumberCols()) - 1;
    while (firstColumn < lastColumn && FrozenWidth(widths, firstColumn + 1) <= update.GetLeft())
        ++firstColumn;
    while (lastColumn > firstColumn && FrozenWidth(widths, lastColumn) > update.GetRight())
        --lastColumn;
    const int left = FrozenWidth(widths, firstColumn);
    const int width = FrozenWidth(widths, lastColumn + 1) - left;
    // The cells ask what of them is repainted: the clip is read once here.
    // Render clips further only to the rows it draws, around whole cells.
    grid.BeginWindowPaint(grid.m_FrozenPaint, *this, dc);
    {
        // As in the cell window: the texts drawn together after the cells,
        // and the fills before them, in one path. Render's clip cuts no text
        // inside them, and it draws nothing over the cells once they are
        // drawn. Each fill here covers its own cell only (no runs across a
        // row): a cell another renderer draws at once is left as it drew it.
        const GlyphBatch texts(dc, grid.GetCellTexts(), true);
        grid.Render(dc, wxPoint(left, top - offset), wxSize(width, height),
                    wxGridCellCoords(first, firstColumn), wxGridCellCoords(last, lastColumn),
                    wxGRID_DRAW_SELECTION);
    }
    grid.m_FrozenPaint.active = false;
}

std::vector<CustomFixed::SummaryBox> CustomFixed::GetSummaryBoxes() const
{
    std::vector<SummaryBox> boxes;
    const CustomGrid* grid = Grid();
    if (grid == nullptr || grid->GetGridTable() == nullptr)
        return boxes;
    const GridRowView& rows = grid->GetGridTable()->GetRowView();
    const int height = GetClientSize().y;
    for (int c = grid->GetNumberCols() - 1; c >= 0; --c)
    {
        const GridColumn* column = rows.GetColumn(c);
        if (column == nullptr || !rows.IsColumnVisible(c) || column->summaryType == SummaryType::None)
            continue;
        int x = 0;
        grid->CalcScrolledPosition(grid->GetColLeft(c), 0, &x, nullptr);
        SummaryBox box;
        box.rect = wxRect(x + grid->GetRowLabelSize(), 0, grid->GetColSize(c), height);
        box.column = c;
        box.text = SummaryText(column->summaryType, rows.GetSummaryValue(c), column->precision,
                               rows.GetNumberLocale());
        boxes.push_back(std::move(box));
    }
    return boxes;
}

void CustomFixed::PaintSummaryBar(wxDC& dc, CustomGrid& grid)
{
    const wxColour back(48, 48, 48);
    dc.SetTextForeground(*wxWHITE);
    GridCellPainting::FillFramed(dc, GetClientRect(), back, *wxBLACK);
    // The bar reaches past the grid's right edge, where it is never seen.
    const wxRect seen = GetClientRect().Intersect(wxRect(-GetPosition(), GetParent()->GetClientSize()));
    const ClipCover seenCover = GetClipCover(dc, seen);
    const bool whole = seenCover == ClipCover::Whole;
    std::vector<SummaryBox> boxes = GetSummaryBoxes();
    // A paint of some boxes keeps the others as the bar showed them.
    const bool shownKnown = m_BoxesKnown && SameBoxes(boxes, m_PaintedBoxes);
    bool known = whole || shownKnown;
    const wxFont font = dc.GetFont();
    const bool noteFigures = grid.FitToPage || grid.WidenForFigures;
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        const SummaryBox& box = boxes[i];
        // A text never reaches out of its box: one too wide shows as a cell's
        // does (FitTextToRoom), so a neighbour's text never hides its digits.
        const ClipCover cover = whole ? ClipCover::Whole : GetClipCover(dc, box.rect.Intersect(seen));
        if (cover == ClipCover::None)
            continue;
        GridCellPainting::FillFramed(dc, box.rect, back, *wxBLACK);
        if (!box.text.empty())
        {
            const wxString text = wxString::FromUTF8(box.text);
            // Mostly the texts of the last repaint: laid out once and kept.
            const wxRect inner = GridCellPainting::Inner(box.rect);
            const GridCellPainting::FittedDraw draw =
                GridCellPainting::DrawFittedText(dc, inner, text, font, dc.GetTextForeground(), wxALIGN_RIGHT,
                                                 wxALIGN_CENTRE_VERTICAL, m_Texts.get());
            if (noteFigures && ShowsOnlyWhole(text))
                grid.NoteFigureWidth(box.column, draw.width + GridCellPainting::kFigureInsets);
            if (grid.HasTextProbe())
                grid.NoteDrawnText(GridCellPainting::Describe(DrawnGridText::Part::Summary, dc, -1,
                                                              box.column, inner, draw, text));
        }
        if (whole || !known || box.text == m_PaintedBoxes[i].text)
            continue;
        // A changed text shows as the bar would show it whole when this paint covers its box.
        if (cover != ClipCover::Whole)
        {
            known = false;
            continue;
        }
        m_PaintedBoxes[i].text = box.text;
    }
    if (whole)
        m_PaintedBoxes = std::move(boxes);
    m_BoxesKnown = known;
}

bool CustomFixed::SameBoxes(const std::vector<SummaryBox>& boxes, const std::vector<SummaryBox>& others)
{
    return std::equal(boxes.begin(), boxes.end(), others.begin(), others.end(),
                      [](const SummaryBox& one, const SummaryBox& other)
                      { return one.rect == other.rect && one.column == other.column; });
}

std::vector<wxRect> CustomFixed::GetSummaryChanges() const
{
    const std::vector<SummaryBox> boxes = GetSummaryBoxes();
    if (!m_BoxesKnown || !SameBoxes(boxes, m_PaintedBoxes))
        return {GetClientRect()};
    std::vector<wxRect> changes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        // Each text stays inside its box.
        if (boxes[i].text != m_PaintedBoxes[i].text)
            changes.push_back(boxes[i].rect);
    }
    return changes;
}

void CustomFixed::OnLeftDown(wxMouseEvent& event)
{
    CustomGrid* grid = Grid();
    if (grid == nullptr)
        return;
    const wxPoint at = event.GetPosition();
    if (m_Mode == 0)
    {
        if (!InLabelRow(at))
            return;
        const FrozenLabelHit hit = HitFrozenLabel(ColumnWidths(), grid->FixCol, at.x);
        if (hit.zone == FrozenLabelHit::Label)
        {
            m_Dragging = true;
            if (!HasCapture())
                CaptureMouse();
            m_DragColumn = hit.column;
            m_ActionColumn = hit.column;
        }
        else if (hit.zone == FrozenLabelHit::Border)
        {
            m_ResizeStart = at.x;
            m_Pressed = true;
            m_Resizing = true;
            m_ActionColumn = hit.column;
        }
        return;
    }
    if (m_Mode == 1)
    {
        const wxPoint cell = ToCellPosition(at);
        const int row = grid->YToRow(cell.y);
        grid->SetFocus();
        if (row >= 0)
            grid->SelectRow(row);
        grid->LayoutFixedColumns();
        grid->LayoutSummaryBar();
    }
}

void CustomFixed::OnLeftUp(wxMouseEvent& event)
{
    CustomGrid* grid = Grid();
    const wxPoint at = event.GetPosition();
    if (grid != nullptr && m_Mode == 0)
    {
        const bool inside = InLabelRow(at);
        if (!inside && m_Dragging && m_DragColumn >= 0)
        {
            grid->HideColumn(m_DragColumn);
        }
        else if (inside && m_Resizing && m_ActionColumn >= 0 && m_ActionColumn < grid->GetNumberCols())
        {
            // Never below what the toolkit accepts: a negative width is no width.
            const int width = std::max(grid->GetColSize(m_ActionColumn) + at.x - m_ResizeStart,
                                       grid->GetColMinimalAcceptableWidth());
            grid->SetColSize(m_ActionColumn, width);
            grid->LayoutFixedHeader();
            grid->LayoutFixedColumns();
            grid->LayoutSummaryBar();
            grid->ForceRefresh();
        }
        else if (inside && m_ActionColumn >= 0)
        {
            wxGridEvent click(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, -1, m_ActionColumn, at.x,
                              at.y);
            grid->GetEventHandler()->ProcessEvent(click);
        }
    }
    EndPress();
    if (HasCapture())
        ReleaseMouse();
    m_Dragging = false;
    m_DragColumn = -1;
}

void CustomFixed::EndPress()
{
    m_ResizeStart = 0;
    m_Pressed = false;
    m_Resizing = false;
    m_ActionColumn = -1;
}

void CustomFixed::OnRightDown(wxMouseEvent& event)
{
    CustomGrid* grid = Grid();
    if (grid == nullptr)
        return;
    const wxPoint at = event.GetPosition();
    if (m_Mode == 0)
    {
        if (!InLabelRow(at))
            return;
        const FrozenLabelHit hit = HitFrozenLabel(ColumnWidths(), grid->FixCol, at.x);
        if (hit.zone == FrozenLabelHit::Label)
            grid->PopupColumnMenu(hit.column);
        return;
    }
    if (m_Mode == 1)
    {
        const wxPoint cell = ToCellPosition(at);
        const int row = grid->YToRow(cell.y);
        const int column = grid->XToCol(cell.x);
        // The position in the form the toolkit gives a click on the cells:
        // the grid's own window, labels included, rows as they show.
        const wxPoint inGrid = at + GetPosition();
        wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, grid, row, column, inGrid.x, inGrid.y);
        grid->GetEventHandler()->ProcessEvent(click);
    }
}

void CustomFixed::OnMotion(wxMouseEvent& event)
{
    CustomGrid* grid = Grid();
    if (grid == nullptr)
        return;
    const wxPoint at = event.GetPosition();
    if (m_Mode == 0 && InLabelRow(at))
    {
        const FrozenLabelHit hit = HitFrozenLabel(ColumnWidths(), grid->FixCol, at.x);
        if (hit.zone == FrozenLabelHit::Border)
        {
            SetCursor(wxCursor(wxCURSOR_SIZEWE));
            if (event.Dragging() && event.LeftIsDown())
            {
                if (!m_Resizing)
                    m_ResizeStart = at.x;
                m_Pressed = true;
                m_Resizing = true;
                m_ActionColumn = hit.column;
            }
        }
        else
        {
            SetCursor(wxNullCursor);
        }
        return;
    }
    m_Pressed = false;
    m_Resizing = false;
    m_ActionColumn = -1;
    if (m_Mode == 2)
        UpdateSummaryToolTip(at);
    else
        UpdateToolTip(at);
    event.Skip();
}

void CustomFixed::UpdateSummaryToolTip(const wxPoint& at)
{
    // A box too narrow for its text shows it cut with a mark: the whole of it shows here.
    for (const SummaryBox& box : GetSummaryBoxes())
    {
        if (!box.rect.Contains(at) || box.text.empty())
            continue;
        const wxString text = wxString::FromUTF8(box.text);
        if (GetTextExtent(text).x > GridCellPainting::Inner(box.rect).width)
        {
            if (GetToolTipText() != text)
                SetToolTip(text);
            return;
        }
        break;
    }
    if (GetToolTip() != nullptr)
        UnsetToolTip();
}

void CustomFixed::UpdateToolTip(const wxPoint& at)
{
    CustomGrid* grid = Grid();
    const wxPoint cell = ToCellPosition(at);
    const int row = grid->YToRow(cell.y);
    const int column = grid->XToCol(cell.x);
    if (!grid->ShowCellToolTips)
    {
        // A frozen cell shown cut (a figure's mark, a text's ellipsis) shows
        // the whole of it even so.
        const bool cut = grid->CellTextIsCut(row, column);
        const wxString tip = cut ? grid->GetTable()->GetValue(row, column) : wxString();
        if (tip.empty() && GetToolTip() != nullptr)
            UnsetToolTip();
        else if (!tip.empty() && GetToolTipText() != tip)
            SetToolTip(tip);
        return;
    }
    if (row < 0 || column < 0 || grid->GetTable() == nullptr)
    {
        grid->GetGridWindow()->UnsetToolTip();
        return;
    }
    const wxString text = grid->GetTable()->GetValue(row, column);
    if (text.empty())
        UnsetToolTip();
    else
        SetToolTip(text);
}

void CustomFixed::OnLeaveWindow(wxMouseEvent& event)
{
    m_Pressed = false;
    m_Resizing = false;
    m_ActionColumn = -1;
    event.Skip();
}
