#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/window.h>

class CellTextCache;
class CustomGrid;

/// One of a CustomGrid's three overlays, a child of the grid lying above its
/// own windows:
/// - mode 0, the frozen header ("FixedHead"): the labels of the first FixCol
///   columns, at the top left, which stay put when the grid scrolls sideways;
/// - mode 1, the frozen cells ("FixedWind"): those columns' visible cells;
/// - mode 2, the summary bar ("FixedWind"): a box per summarised column along
///   the grid's bottom, following horizontal scrolling.
/// The frozen overlays copy the grid's look by having it render the cells
/// into them; they take the mouse as the grid would (sort, resize, hide by
/// dragging out, menus, selection, cell menus). A right click on a frozen
/// cell reaches the grid's owners as the toolkit's cell right-click, its
/// position in the grid's own window as the toolkit gives it. The grid
/// places them.
///
/// GUI thread only.
class CustomFixed : public wxWindow
{
public:
    /// A box of the summary bar: where it lies in the bar and what it shows.
    struct SummaryBox
    {
        wxRect rect;
        int column = -1;
        std::string text;

        bool operator==(const SummaryBox&) const = default;
    };

    /// A borderless, double-buffered child of `grid` with id -1.
    CustomFixed(wxWindow* grid, const wxPoint& pos, const wxSize& size, const wxString& name);
    ~CustomFixed() override;

    /// 0 frozen header, 1 frozen cells, 2 summary bar.
    virtual void SetMode(int mode);
    int GetMode() const { return m_Mode; }

    /// The summary bar's boxes, last column first, as the bar paints them.
    std::vector<SummaryBox> GetSummaryBoxes() const;
    /// The parts of the summary bar to repaint: the boxes whose texts changed,
    /// or the whole bar when boxes moved or what it shows is not known. Empty
    /// when it shows its boxes as they are. A box's text never reaches out of
    /// it: one too wide shows as a cell's does.
    std::vector<wxRect> GetSummaryChanges() const;

protected:
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnEraseBackground(wxEraseEvent& event);
    virtual void OnRightDown(wxMouseEvent& event);
    virtual void OnLeftDown(wxMouseEvent& event);
    virtual void OnLeftUp(wxMouseEvent& event);
    virtual void OnMotion(wxMouseEvent& event);
    virtual void OnLeaveWindow(wxMouseEvent& event);

private:
    /// The parent when it is a grid control.
    CustomGrid* Grid() const;
    /// The widths of the grid's columns by index.
    std::vector<int> ColumnWidths() const;
    bool InLabelRow(const wxPoint& at) const;
    /// A point of this overlay in the grid's cell coordinates: rows scrolled,
    /// columns not, because the frozen columns never scroll sideways.
    wxPoint ToCellPosition(const wxPoint& at) const;
    void PaintFrozenHeader(wxDC& dc, CustomGrid& grid);
    void PaintFrozenCells(wxDC& dc, CustomGrid& grid);
    void PaintSummaryBar(wxDC& dc, CustomGrid& grid);
    /// Whether two lists of boxes lie alike, whatever their texts.
    static bool SameBoxes(const std::vector<SummaryBox>& boxes, const std::vector<SummaryBox>& others);
    void UpdateToolTip(const wxPoint& at);
    /// The summary bar's tooltip: the whole text of a box under `at` shown cut.
    void UpdateSummaryToolTip(const wxPoint& at);
    void EndPress();

    int m_Mode = -1;
    int m_ResizeStart = 0;
    bool m_Pressed = false;
    bool m_Resizing = false;
    int m_ActionColumn = -1;
    bool m_Dragging = false;
    int m_DragColumn = -1;
    // The summary bar's shaped texts, kept from one repaint to the next.
    std::unique_ptr<CellTextCache> m_Texts;
    // The summary bar's boxes as it shows them; known once it was painted whole.
    std::vector<SummaryBox> m_PaintedBoxes;
    bool m_BoxesKnown = false;
};
