#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/grid.h>
#include <wx/timer.h>

#include "ui/DrawnGridText.h"
#include "ui/PaintedCells.h"
#include "ui/core/ColumnFit.h"
#include "ui/core/FixedLayout.h"
#include "ui/core/GridRefreshWorker.h"
#include "ui/core/GridViewState.h"

class CellTextCache;
class CustomFixed;
class CustomGridTableDT;
class DataRow;
class DataTable;
class WindowInvalidation;
class wxMenu;

/// Queued to a grid (id 0) by its refresh worker when a rebuild changed the rows.
wxDECLARE_EVENT(EVT_CUSTOMGRID_DATA_UPDATED, wxCommandEvent);
/// Queued to a grid (its own id) when a fit changed its columns' widths
/// without a size event (its figures widened them): what scrolls it sideways
/// (UltimateGrid's bars) follows.
wxDECLARE_EVENT(EVT_CUSTOMGRID_COLUMNS_FITTED, wxCommandEvent);

/// The read-only grid behind every list and board: one CustomGridTableDT,
/// whose row view it rebuilds on its own worker and commits on the GUI thread.
/// Users sort by a label click, hide columns (menu, or dragging a label out of
/// the label row), fit widths and select one row at a time.
///
/// The refresh: a panel's timer calls StartRefresh, which starts one rebuild
/// on the grid's GridRefreshWorker and returns at once (also while one is in
/// flight). The worker only queues EVT_CUSTOMGRID_DATA_UPDATED; OnDataUpdated
/// commits, tells the toolkit a changed row count, keeps the selected row
/// position and repaints. The GUI thread never sorts.
///
/// Pausing (PauseRefresh/ResumeRefresh) is the one switch for every owner
/// that rebinds, reloads or closes: see ui/README.md, "Pausing a grid's refresh". The grid's
/// own destructor pauses too, so a queued event or a running rebuild never
/// outlives it.
///
/// GUI thread only, except what the worker does inside the row view.
class CustomGrid : public wxGrid, public GridViewState
{
public:
    /// Commands of the column menus.
    static constexpr int ID_GRID_HIDE_COLUMNS = wxID_HIGHEST + 1201;
    static constexpr int ID_GRID_SELECT_COLUMNS = wxID_HIGHEST + 1202;
    static constexpr int ID_GRID_BEST_FIT = wxID_HIGHEST + 1203;
    static constexpr int ID_GRID_BEST_FIT_ALL = wxID_HIGHEST + 1204;
    static constexpr int ID_GRID_TOGGLE_SUMMARY = wxID_HIGHEST + 1205;
    /// Vertical scroll units one wheel notch moves (20 pixels each).
    static constexpr int WheelStep = 10;

    CustomGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
               const wxString& name = wxGridNameStr);
    /// Stops the timers and pauses the refresh before the table goes.
    ~CustomGrid() override;

    // Settings, read and written by panels.
    /// A left click on a sortable column's label sorts by it.
    bool AllowSorting = false;
    /// Visible columns are scaled to fill the grid's width.
    bool FitToPage = false;
    /// The summary bar is shown (the table then reports one extra, empty row).
    bool ShowSummary = false;
    /// Leading columns (by index) that stay in place: they cannot be moved,
    /// and no column can be moved in front of them.
    int FixCol = 0;
    /// The text of the cell under the mouse becomes the cell window's tooltip.
    /// A cell too narrow for its text shows its whole text as its tooltip
    /// either way.
    bool ShowCellToolTips = false;
    /// Without FitToPage: a column too narrow for a figure it shows (a cell
    /// or its summary box) widens to it, and the grid scrolls sideways.
    /// With FitToPage every column keeps its figures' width anyway; without
    /// either, such a figure shows its overflow mark.
    bool WidenForFigures = false;

    bool IsSummaryShown() const override { return ShowSummary; }

    /// Hands the table to the toolkit grid and gives every column the table's
    /// width. Before the first refresh; pauses and rebinds the worker.
    virtual bool SetTable(CustomGridTableDT* table, bool takeOwnership = false,
                          wxGridSelectionModes selectionMode = wxGridSelectRows);
    /// The table set, or nullptr.
    CustomGridTableDT* GetGridTable() const { return m_Table; }
    /// The default cell renderer's text cache.
    CellTextCache* GetCellTexts() const { return m_CellTexts.get(); }

    /// Writes what the grid shows (visible columns in their on-screen order,
    /// shown rows without the summary bar) into sheet `sheet` of the workbook
    /// at `path`, created when missing. With `showMessage` the user is told
    /// where it went; a failure is always told and leaves the file as it was.
    /// Refused, with a message, while a ListFailureLine of the window the
    /// grid is in (its nearest CustomPanel) says a fetch failed or has one
    /// out (ListFailureLine::RefuseExport), and when the grid shows no row
    /// (NothingShownText). An account list's sheet opens with the title row
    /// of the account the window's rows are of (CustomPanel::ExportAccount).
    void ExportToExcel(const wxString& path, const wxString& sheet, bool showMessage);

    /// One grid of a window's workbook export and the sheet it fills.
    struct ExportedSheet
    {
        CustomGrid* grid = nullptr;
        wxString sheet;
    };
    /// Writes the grids of one window into the workbook at `path` as one
    /// export, each into its sheet as ExportToExcel above writes one, and
    /// tells its outcome in one message. Refused as a whole while a window of
    /// them refuses; a grid that shows no row is left out (its sheet as it
    /// was) and the message says so; none with a row saves nothing and says
    /// NothingShownText. The sheets are written all or none.
    static void ExportToExcel(const wxString& path, const std::vector<ExportedSheet>& sheets);

    // The refresh.
    /// Starts one rebuild unless one is in flight (or paused); returns at once.
    /// True when one was started. One asked while a finished rebuild waits
    /// for OnDataUpdated starts when that one is committed.
    virtual bool StartRefresh();
    /// Publishes a finished rebuild: commit, row-count messages, selection, repaint.
    virtual void OnDataUpdated(wxCommandEvent& event);
    /// Repaints the cells (and overlays) whose look differs from what they
    /// were painted with, or all of them when anything else about the grid
    /// changed since. Each commit of a rebuild that kept the row count does;
    /// an owner calls it after changing the look of cells in place, which no
    /// rebuild sees (change marks cleared).
    void RefreshChangedCells();
    /// Stops refreshing: a running rebuild stops early and has ended when this
    /// returns. Never waits for a queued result, which still commits when its
    /// event arrives (or goes with the grid).
    void PauseRefresh();
    /// Refreshes may start again.
    void ResumeRefresh();
    /// A rebuild runs or its result waits for OnDataUpdated.
    bool IsRefreshBusy() const { return m_Refresh.IsBusy(); }
    bool IsRefreshPaused() const { return m_Refresh.IsPaused(); }

    // Sorting.
    /// The event's column: the sorted column flips, another starts in its
    /// default direction; then StartRefresh. Checks neither AllowSorting nor
    /// the sortable flag.
    virtual void SortByColumn(wxGridEvent& event);
    /// Stores the sort in the table (and its label mark) and the toolkit; no refresh.
    virtual void SetSort(int column, bool ascending);

    // Columns.
    /// Best width of a shown column (renderers' best width + 3 per row, and
    /// never less than its label needs), never below `minimumWidth`; -1 for
    /// a hidden column.
    int BestFitColumn(int column, int minimumWidth);
    /// Best fit of every column the table marks visible; with FitToPage the
    /// widths are then scaled to the grid window's width in one batch.
    void AutoFitColumns();
    /// AutoFitColumns and the overlay layouts.
    void BestFitAll();
    /// The width a column's label needs to show whole: its text in the
    /// label font, the label window's inset and the sort mark.
    int LabelWidth(int column) const;
    /// Whether the shown columns are wider than the cell window, so that the
    /// grid scrolls sideways.
    bool ColumnsOverrunPage() const;
    /// The width column `column` needs for the widest figure it was seen to
    /// show (a best fit's cells, painted cells and its summary box), its
    /// cell's insets included; 0 when none was seen.
    int FigureWidth(int column) const;
    /// The painting saw column `column` show a figure that needs `width`
    /// pixels. With FitToPage or WidenForFigures a column narrower than that
    /// is widened (refitted) once the paint is over. GUI thread.
    void NoteFigureWidth(int column, int width);
    /// Tells `probe` of every text the grid draws from now on (none: stop).
    void SetTextProbe(GridTextProbe probe) { m_TextProbe = std::move(probe); }
    /// Whether a probe is set, and telling it of a text drawn.
    bool HasTextProbe() const { return static_cast<bool>(m_TextProbe); }
    void NoteDrawnText(const DrawnGridText& text) const;
    /// Whether cell (`row`, `col`) is too narrow for its text, which its
    /// painting then shows cut with a mark.
    bool CellTextIsCut(int row, int col);
    /// Hides a column in the table and the grid; with FitToPage, refits.
    void HideColumn(int column);
    /// The five items of a label's menu, or without "&Hide Columns" the four of the label row.
    std::unique_ptr<wxMenu> CreateColumnMenu(bool withHide) const;
    /// The column a label menu was opened on (-1 none).
    int GetMenuColumn() const { return m_MenuColumn; }
    void SetMenuColumn(int column) { m_MenuColumn = column; }
    /// The column whose label is pressed (-1 none).
    int GetDragColumn() const { return m_DragColumn; }
    /// Pops up a label's five-item menu for `column` at the mouse.
    void PopupColumnMenu(int column);

    // The settings text (sorting, fit, summary bar, frozen columns, columns, sort).
    /// The grid's settings as one line; empty without a table.
    virtual wxString SaveSettings() const;
    /// Applies a settings text; nothing without a table or text. Refreshes
    /// nothing: the caller starts the next refresh.
    virtual void LoadSettings(const wxString& text);

    // Overlays: frozen header, frozen columns and summary bar.
    /// Creates the three overlays (the summary bar hidden) and clears ShowSummary.
    virtual void CreateFixed();
    virtual void DestroyFixed();
    /// The overlays; nullptr once destroyed.
    CustomFixed* GetFixedHeader() const { return m_FixedHead; }
    CustomFixed* GetFixedCells() const { return m_FixedCells; }
    CustomFixed* GetSummaryBar() const { return m_SummaryBar; }
    /// The first and last rows the cell window shows (also in part); false without rows.
    bool GetVisibleRowRange(int& first, int& last) const;
    void LayoutFixedHeader();
    void LayoutFixedColumns();
    void LayoutSummaryBar();
    /// ForceRefresh and the overlay layouts.
    void RefreshWithOverlays();
    /// Shows or hides the summary bar; the toolkit learns the changed row count.
    void SetShowSummary(bool show);

    // Look.
    /// "Dark" or "Material" (exactly, as translated); any other name the default look.
    virtual void ApplyTheme(const std::string& name);
    /// The font of every cell, label and child; row and label heights follow.
    void SetGridFont(const wxFont& font);
    /// Gives `font` to every descendant of `window`, depth first.
    virtual void SetFontRecursive(wxWindow* window, const wxFont& font);

    /// The DataTable row shown at a grid row; -1 outside the rows or without a table.
    int GetDataRow(int gridRow) const;
    /// Hands `read` the row of `table` shown at a grid row (through the
    /// grid's sort and filters), under the table's lock; false when there is
    /// none, and `read` is not called.
    bool ReadDataRow(int gridRow, const DataTable& table,
                     const std::function<void(const DataRow&)>& read) const;

    /// The toolkit frames the current cell; this grid shows selection as the row outline only.
    void DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr) override;

    /// How a renderer draws a cell (NotePaintedCell).
    enum class CellDraw
    {
        Skip,       ///< no pixel of it would change: draw nothing
        Draw,       ///< draw it
        TextAtOnce, ///< draw it, its text not gathered for later (GlyphBatch): the
                    ///< paint reaches only part of it, and its clip widens by the batch's end
    };
    /// `grid` as a CustomGrid, or null when it is another grid. The renderers
    /// ask it for every cell they draw: the class itself is checked first,
    /// which costs a comparison where a cast searches the class tree.
    static CustomGrid* Of(wxGrid& grid);
    static const CustomGrid* Of(const wxGrid& grid);
    /// Whether cell `rect` (logical coordinates) painted through `dc` into the
    /// cell window lies wholly under the frozen cells overlay, which paints
    /// the same cells opaquely above it: filling it and drawing its text there
    /// too would be hidden work. Moving, resizing or hiding the overlay
    /// exposes what it covered, which is then painted.
    static bool UnderFrozenCells(const wxGrid& grid, const wxDC& dc, const wxRect& rect);
    /// The cells of the cell window that `region` (its device coordinates)
    /// meets, as CalcCellsExposed finds them.
    std::vector<wxGridCellCoords> ExposedCells(const wxRegion& region) const;
    /// Called by a cell renderer about to paint cell (`row`, `col`) of `grid`
    /// into `dc` at `rect` (the grid's logical coordinates), showing `text` in
    /// `attr`'s look. Skip when the cell lies outside what is being repainted.
    /// When `grid` is a CustomGrid painting its cell window or frozen cells,
    /// the grid remembers what a cell painted whole shows, so that a refresh
    /// repaints only cells that would look different. GUI thread.
    static CellDraw NotePaintedCell(wxGrid& grid, const wxDC& dc, const wxRect& rect, int row, int col,
                                    const wxString& text, const wxGridCellAttr& attr, bool isSelected);

    // Found by its class among a window's children (IsKindOf), e.g. to give every grid a font.
    wxDECLARE_CLASS(CustomGrid);

protected:
    virtual void Init();
    /// Opens the column selection over the grid; true when it ended with OK.
    virtual bool SelectColumns();
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnMouseWheel(wxMouseEvent& event);
    virtual void OnColMove(wxGridEvent& event);
    /// Puts `column` back at `oldPosition` when it landed among the frozen columns.
    virtual void KeepOutOfFrozenArea(int column, int oldPosition);
    virtual void OnLabelRightClick(wxGridEvent& event);
    virtual void OnCellLeftClick(wxGridEvent& event);
    virtual void OnLabelLeftClick(wxGridEvent& event);
    virtual void OnColLabelLeftDown(wxMouseEvent& event);
    virtual void OnColLabelLeftUp(wxMouseEvent& event);
    virtual void OnColLabelRightUp(wxMouseEvent& event);
    virtual void OnGridMotion(wxMouseEvent& event);

private:
    /// The extent of a column label's text in the label font (its height for vertical labels).
    int LabelTextWidth(int column) const;
    /// BestFitColumn, measuring on `dc` (the grid window's).
    int FitColumn(wxDC& dc, int column, int minimumWidth);
    // The overlays are drawn and driven as parts of the grid.
    friend class CustomFixed;
    // Reads what the cell window's paint knows of its clip.
    friend class CellFillRun;

    void OnScrollEvent(wxScrollWinEvent& event);
    /// Paints the cells the cell window's repaint reaches, and no others.
    void OnCellsPaint(wxPaintEvent& event);
    void OnRelayoutTimer(wxTimerEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnColSize(wxGridSizeEvent& event);
    void OnColAutoSize(wxGridSizeEvent& event);
    void OnMenuCommand(wxCommandEvent& event);
    void ShowColumnMenu(bool withHide);
    /// Spreads `total` pixels over `columns` in proportion to their own
    /// widths (ColumnFitWeights), none below its label and figures nor the
    /// toolkit's least column width, in one batch.
    void FitWidths(const std::vector<int>& columns, int total);
    /// After a paint that found figures wider than their columns: refits
    /// (FitToPage) or widens them (WidenForFigures), and lays the overlays out.
    void FitFigures();
    /// The columns the table marks visible, by index; none without a table.
    std::vector<int> ShownColumns() const;
    /// The sum of the columns' widths in the grid.
    int ShownWidth(const std::vector<int>& columns) const;
    /// Tells the toolkit the table's row count as rows deleted (0, old) and appended (new).
    void SyncRowCount();

    /// Everything besides each cell's own look that decides the cell
    /// window's and the frozen cells' pixels: while it stays the same, a cell
    /// painted with the same look shows the same.
    struct PaintLayout
    {
        const void* table = nullptr;
        int rows = 0;
        int cols = 0;
        int firstRow = 0;
        int lastRow = -1;
        wxPoint scrolled;
        wxSize cellsSize;
        int virtualWidth = 0;
        int fixCol = 0;
        wxRect frozenCells;
        bool frozenShown = false;
        bool focus = false;
        std::vector<int> columns;                         ///< position and width of every column
        std::vector<int> rowsShown;                       ///< top and height of every visible row
        std::vector<int> selection;                       ///< the selected blocks' corners
        std::vector<const wxGridCellRenderer*> renderers; ///< each column's, by identity
        wxFont font;                                      ///< compared by identity
        wxUint32 textColour = 0;
        wxUint32 backColour = 0;

        bool operator==(const PaintLayout& other) const;
    };
    PaintLayout CurrentPaintLayout() const;
    /// Whether column `col` is shown and reaches into the cell window at
    /// `layout`'s offset and size.
    bool ColumnInSight(const PaintLayout& layout, int col) const;
    /// Where the frozen cells overlay and the summary bar belong now.
    FixedRect FixedColumnsPlace() const;
    FixedRect SummaryBarPlace() const;
    /// Repaints every cell window and the overlays; records start over.
    void RefreshAllCells(const PaintLayout& layout);
    /// What of the cell window or the frozen cells overlay shows, in its own
    /// coordinates: its part inside the grid, less the summary bar lying above.
    struct ShownArea
    {
        wxRect inside;
        wxRect bar; ///< empty while the bar is hidden
    };
    ShownArea ShownAreaOf(const wxWindow& window) const;
    /// The part of `rect` that shows of a window with `area`.
    static wxRect ShownPart(const ShownArea& area, wxRect rect);
    /// Whether grid row `row` shows another data row than at the last
    /// refresh (which it then remembers); false when that is not known.
    bool ShownDataRowChanged(int row);
    /// The attribute GetCellAttrPtr gives for a cell whose source is `source`,
    /// made from that copy without the table's lock.
    wxGridCellAttrPtr CellAttrOfSource(int row, int col, const GridCellSource& source) const;
    /// The width the renderer of cell (`row`, `col`) in `attr` asks for
    /// (its GetBestSize) when the cell shows `text`; -1 without a renderer.
    int CellBestWidth(wxDC& dc, int row, int col, wxGridCellAttr& attr, const wxString& text);
    /// Invalidates what shows of `rect` in `window`, whose shown area is `area`.
    static void RefreshShownPart(WindowInvalidation& window, const ShownArea& area, const wxRect& rect);
    /// Invalidates the cells of `row` from `first` to `last` position (inclusive) in `window`.
    void RefreshCellRun(WindowInvalidation& window, const ShownArea& area, const wxPoint& offset, int row,
                        int first, int last) const;

    static constexpr int ID_SCROLL_TIMER = wxID_HIGHEST + 1206;
    static constexpr int ID_WHEEL_TIMER = wxID_HIGHEST + 1207;

    CustomGridTableDT* m_Table = nullptr;
    CustomFixed* m_FixedHead = nullptr;  ///< a child window
    CustomFixed* m_FixedCells = nullptr; ///< a child window
    CustomFixed* m_SummaryBar = nullptr; ///< a child window
    int m_MenuColumn = -1;
    int m_DragColumn = -1;
    bool m_MenuOpen = false;
    bool m_LabelCapture = false; ///< the label window's capture is the grid's own
    wxTimer m_ScrollTimer{this, ID_SCROLL_TIMER};
    wxTimer m_WheelTimer{this, ID_WHEEL_TIMER};
    GridRefreshWorker m_Refresh;
    /// The cell renderer's texts, learnt ahead while the program is idle.
    std::shared_ptr<CellTextCache> m_CellTexts;
    // What the cell window and the frozen cells overlay painted last, and the
    // layout those records hold for.
    PaintedCells m_PaintedCells;
    PaintedCells m_PaintedFrozen;
    PaintLayout m_PaintedLayout;
    // The row view and its looks version the records' confirmations hold for.
    const GridRowView* m_ConfirmedView = nullptr;
    unsigned m_ConfirmedLooks = 0;
    // The data row each visible grid row showed at the last refresh.
    std::vector<int> m_ShownDataRows;
    // While the cell window or the frozen cells overlay paints: the region it
    // repaints (window coordinates) and what of the window shows, read once
    // per paint rather than once per cell.
    struct WindowPaint
    {
        wxRegion region;
        ShownArea area;
        bool exact = false; ///< the region is exact, not only the bounding box
        bool active = false;
    };
    /// Draws `cell`, in a column DrawnThroughBatch, as wxGrid::DrawCell would
    /// in the cell window's paint. False, with nothing drawn, when the cell
    /// has a renderer of its own that is not the batch's: the caller draws it
    /// at once.
    bool DrawBatchCell(wxDC& dc, const wxGridCellCoords& cell);
    /// Whether the cell window's paint draws `cell` only through its batch
    /// (fills and texts of the grid's own renderer), not with anything drawn
    /// at once that the batch's fills must lie under; the cell editor aside.
    bool DrawnThroughBatch(const wxGridCellCoords& cell) const;
    /// Whether `renderer` is the grid's own renderer of texts, of that exact
    /// class: a derived one may draw at once.
    static bool IsBatchRenderer(const wxGridCellRenderer* renderer);
    /// Starts `paint` of `window` through `dc`; returns how many rectangles
    /// its exact clip has (none when only the bounding box is known).
    std::size_t BeginWindowPaint(WindowPaint& paint, wxWindow& window, const wxDC& dc);
    WindowPaint m_CellsPaint;
    WindowPaint m_FrozenPaint;
    /// The frozen cells overlay's rectangle in the cell window; empty while it is hidden.
    wxRect FrozenCellsCover() const;
    /// Whether cell `rect` (logical coordinates) lies wholly under the frozen
    /// cells overlay (UnderFrozenCells for this grid's cell window).
    bool UnderFrozenCover(const wxRect& rect) const;
    /// While the cell window paints: FrozenCellsCover, read once.
    wxRect m_CellsFrozenCover;
    /// Where a background run may start in this paint (the clip is one
    /// rectangle and cannot change while the cells are drawn); none when it is not.
    std::optional<int> m_CellsRunLeft;
    /// The sideways view start of the cells' last paint, in scroll units.
    int m_PaintedViewX = 0;
    // Where the layouts last put the frozen cells overlay and the summary bar.
    FixedRect m_FixedCellsPlaced;
    FixedRect m_SummaryBarPlaced;
    // The widths the fit spreads the page by, and each column's widest figure seen.
    ColumnFitWeights m_FitWeights;
    std::vector<int> m_FigureWidths;
    /// The labels' text extents measured so far (LabelTextWidth).
    struct LabelExtent
    {
        wxString text;
        wxFont font;
        bool vertical;
        double scale; // the label window's content scale
        int width;
    };
    mutable std::vector<LabelExtent> m_LabelExtents;
    bool m_FigureFitQueued = false;
    GridTextProbe m_TextProbe;
    // The cell window's tooltip is a cut cell's whole text, set without ShowCellToolTips.
    bool m_CutTipShown = false;
};
