#include "ui/CellFillRun.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/grid.h>

#include "platform/gtk/CairoFill.h"
#include "platform/gtk/CellTextCache.h"
#include "platform/gtk/PaintClip.h"
#include "ui/CustomFixed.h"
#include "ui/CustomGrid.h"
#include "ui/GridCellPainting.h"

namespace
{
/// Where a run may start in `grid`'s cell window: right of the frozen
/// cells' overlay, whose cells are not drawn there (a run over them would
/// hold for a later repaint that exposes them, which draws afresh).
int RunStart(const wxGrid& grid)
{
    const CustomGrid* custom = CustomGrid::Of(grid);
    const wxWindow* overlay = custom != nullptr ? custom->GetFixedCells() : nullptr;
    if (overlay == nullptr || !overlay->IsShown())
        return 0;
    const int right = overlay->GetRect().GetRight() + 1 - grid.GetGridWindow()->GetPosition().x;
    int x = 0;
    int y = 0;
    grid.CalcUnscrolledPosition(right, 0, &x, &y);
    return std::max(x, 0);
}
} // namespace

std::optional<int> CellFillRun::RunLeft(const wxGrid& grid, const wxDC& dc)
{
    const std::optional<wxRect> clip = SingleClipRect(dc);
    if (!clip)
        return std::nullopt;
    return std::max(clip->x, RunStart(grid));
}

void CellFillRun::Fill(const wxGrid& grid, wxDC& dc, const wxRect& rect, const wxColour& colour,
                       CellTextCache* batch)
{
    const wxGraphicsContext* graphics = dc.GetGraphicsContext();
    const void* context =
        graphics != nullptr ? const_cast<wxGraphicsContext*>(graphics)->GetNativeContext() : nullptr;
    // Only the cell just left of the one drawn before can lie in the run:
    // the last cell of a repaint is the leftmost it exposed, so the cell
    // left of it lies outside that repaint's run even where a later repaint
    // draws on a context at the same addresses.
    const bool next = &dc == m_Dc && context != nullptr && context == m_Context && rect.y == m_Last.y &&
                      rect.height == m_Last.height && rect.GetRight() + 1 == m_Last.x;
    if (next && rect.x >= m_Start && colour == m_Colour)
    {
        m_Last = rect;
        return;
    }
    int start = rect.x;
    if (context != nullptr && dc.GetWindow() == grid.GetGridWindow())
    {
        // Filling past the clip changes nothing; within it, every cell of
        // the row left of this one is drawn after it. The grid's own paint
        // knows its clip; asking the context costs a copy of it per run.
        const CustomGrid* custom = CustomGrid::Of(grid);
        const std::optional<int> left =
            custom != nullptr && custom->m_CellsPaint.active ? custom->m_CellsRunLeft : RunLeft(grid, dc);
        if (left)
            start = std::min(rect.x, *left);
    }
    const wxRect run(start, rect.y, rect.GetRight() + 1 - start, rect.height);
    if (batch == nullptr || !batch->GatherFill(CairoContextOf(dc), run, colour))
        GridCellPainting::Fill(dc, run, colour, *wxTRANSPARENT_PEN);
    m_Dc = &dc;
    m_Context = context;
    m_Last = rect;
    m_Start = start;
    m_Colour = colour;
}
