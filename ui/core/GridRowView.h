#pragma once

#include <atomic>
#include <cstdint>
#include <locale>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

#include "tables/DataTable.h"
#include "tables/TopicTable.h"

class CustomGridFilter;
class CustomGridSummary;

/// Summary kinds of a grid column (GridColumn::summaryType).
namespace SummaryType
{
constexpr int None = -1;
constexpr int Sum = 0;
constexpr int Minimum = 1;
constexpr int Maximum = 2;
constexpr int Count = 3;
constexpr int Average = 4;
constexpr int CompactSum = 5;    ///< the sum, shown abbreviated (K, M, B ...)
constexpr int SumInHundreds = 6; ///< the sum, shown divided by 100
constexpr int SumInMillions = 7; ///< the sum, shown divided by 1,000,000
constexpr int Custom = 8;        ///< whatever the column's CustomGridSummary writes
} // namespace SummaryType

/// Renderer kinds of a grid column (GridColumn::rendererKind).
namespace RendererKind
{
constexpr int Default = 0;
constexpr int Bool = 1;
constexpr int Button = 2;
constexpr int Special = 3;
} // namespace RendererKind

/// How one grid column (a view column) shows one column of the bound data
/// table (its data column). Colours are 0x00BBGGRR.
struct GridColumn
{
    wxString label;
    bool visible = true; ///< hidden columns keep their place
    int width = 0;       ///< pixels
    int dataColumn = -1; ///< -1 shows the row number
    int horizontalAlign = 0;
    int verticalAlign = 0;
    int textColour = 0;
    int backColour = 0xFFFFFF;
    bool defaultAscending = true; ///< direction of the first sort by this column
    int precision = 0;            ///< decimals of float and double cells
    bool includeEmptyInSort = false;
    bool showZero = false; ///< a zero shows as "0" instead of a blank cell
    int rendererKind = RendererKind::Default;
    int summaryType = SummaryType::None;
    CustomGridSummary* customSummary = nullptr; ///< kept only for SummaryType::Custom; not owned
    CustomGridFilter* filter = nullptr;         ///< not owned
    bool sortable = false;                      ///< a click on the header may sort by it
};

/// The colours of one shown cell after its highlight bit is applied, and its strike-through bit.
struct GridCellStyle
{
    int textColour = 0;
    int backColour = 0;
    bool strikethrough = false;
};

/// What a cell's text and colours are read from besides its column: the data
/// row shown, that row's cell with its column type, and the cell's colour and
/// mark bits. While the columns and the number locale stay as they are
/// (GridRowView::GetLooksVersion), two equal sources read as the same text in
/// the same colours.
struct GridCellSource
{
    int dataRow = -1;
    short type = -1;
    CellValue value;
    int textColour = -1;
    int backColour = -1;
    bool highlighted = false;
    bool strikethrough = false;

    bool operator==(const GridCellSource&) const = default;
};

/// The rows a grid shows of one DataTable: which data rows, in which order,
/// with which filters and summaries, and how each cell reads as text and colours.
///
/// A grid never sorts or filters the DataTable itself. The view keeps lists
/// of data-row indices, always in ascending key order; a descending sort reads
/// the shown list backwards. Rebuild (on the grid's worker) reads, under the
/// bound table's lock, only what it needs of each row (the filters' verdict,
/// the sort key, the summed cells), then sorts and sums with the lock released
/// and fills the staging list; CommitRows (on the GUI thread) makes the staging
/// list the shown one. Rebuild skips all work when neither the table's
/// generation (DataTable::GetGeneration), the sort nor a filter changed.
///
/// Threads:
/// - Rebuild runs on one worker at a time; CommitRows and everything else on
///   the GUI thread. Cell reads take the bound table's lock, so they wait while
///   a rebuild collects rows (not while it sorts).
/// - The worker writes only the staging lists and staging summaries; CommitRows
///   publishes both. GetSummaryValue reads the published values.
/// - Setters that change what a rebuild reads (table, columns, visibility,
///   data-column map, Invalidate) wait for a running rebuild to end. Callers
///   must not hold a table's lock while calling them.
/// - The sort column and direction may be set at any time; a rebuild reads
///   each once, at its start. Filter values are handed over by the filters.
/// - The bound table is held through a shared_ptr, so a topic dropped by its
///   last subscriber stays alive until the view lets it go.
/// - A rebuild stops early, publishes nothing and records nothing when the
///   grid is detached (SetViewAttached) or its cancel flag is set.
///
/// Grid coordinates (row, col) are those of the wx grid: swapped when the
/// view is transposed (each data row a grid column).
class GridRowView
{
public:
    /// Reserves `reserve` entries in each row list.
    explicit GridRowView(int reserve = 100);
    virtual ~GridRowView();
    GridRowView(const GridRowView&) = delete;
    GridRowView& operator=(const GridRowView&) = delete;

    // Set-up and settings, GUI thread.
    /// The locale of float and double cells (the engine's number locale); classic until set.
    void SetNumberLocale(const std::locale& locale);
    const std::locale& GetNumberLocale() const { return m_NumberLocale; }
    /// Appends a column; returns its index. A custom summary is dropped unless
    /// the summary type is SummaryType::Custom.
    int AddColumn(GridColumn column);
    /// AddColumn in the argument order every panel declares its columns with.
    int AddColumn(const wxString& label, bool visible, int width, int dataColumn, int horizontalAlign,
                  int verticalAlign, int textColour, int backColour, bool defaultAscending, int precision,
                  bool includeEmptyInSort, bool showZero, int rendererKind, int unused, int summaryType,
                  CustomGridSummary* customSummary, CustomGridFilter* filter, bool sortable);
    /// Removes every column with its summary values; filters and summaries are not deleted.
    void ClearColumns();
    /// Binds a table (or none): its readers' copy (DataTable::ReadersCopy)
    /// when it keeps one, so a rebuild and the cell reads never take the lock
    /// of the table the stream writes. The next rebuild runs whatever the
    /// generations, and rows chosen from a former table are never committed.
    void SetDataTable(std::shared_ptr<DataTable> table);
    /// Binds a topic's table, keeping the topic alive while bound.
    void SetDataTable(const TopicTablePtr& topic);
    /// Binds a table that outlives the view (one of the engine's own tables); not owned.
    void SetDataTable(DataTable& table);
    /// The bound table (a readers' copy for a table that keeps one); valid
    /// while bound. Any thread during a rebuild.
    DataTable* GetDataTable() const { return m_Table.get(); }
    /// Makes the next rebuild run even when nothing seems changed.
    void Invalidate();
    /// Whether a grid shows this view; a detached view never rebuilds.
    void SetViewAttached(bool attached);
    /// The pause switch a rebuild polls before every row it filters, and at
    /// least once per part of rows it reads (owned by the refresh
    /// worker, which must clear it here before it dies); nullptr for none.
    void SetCancelFlag(const std::atomic<bool>* cancel);
    /// Whether a running rebuild must stop now: detached, or the cancel flag set.
    bool IsCancelled() const
    {
        if (!m_ViewAttached.load(std::memory_order_relaxed))
            return true;
        const std::atomic<bool>* cancel = m_Cancel.load(std::memory_order_relaxed);
        return cancel != nullptr && cancel->load(std::memory_order_relaxed);
    }
    /// The sort column (-1 none yet) and direction; the header mark is the grid's business.
    void SetSortColumn(int column, bool ascending);
    int GetSortColumn() const { return m_SortColumn.load(); }
    bool IsAscending() const { return m_Ascending.load(); }
    void SetTransposed(bool transposed)
    {
        m_Transposed = transposed;
        ++m_LooksVersion;
    }
    bool IsTransposed() const { return m_Transposed; }

    // Columns, by view column index. Out of range: the stated default.
    int GetColumnCount() const { return static_cast<int>(m_Columns.size()); }
    /// The column record; nullptr out of range.
    const GridColumn* GetColumn(int column) const;
    /// 30 when transposed or out of range.
    int GetColWidth(int column) const;
    bool IsColumnVisible(int column) const;
    void SetColumnVisible(int column, bool visible);
    /// Ignored without a table, out of range, or for a data column the table does not have.
    void SetColumnDataIndex(int column, int dataColumn);
    /// The type code of the column's data column; -1 when there is none.
    int GetColumnType(int column) const;
    int GetPrecision(int column) const;
    bool IsColumnSortable(int column) const;

    // Summaries.
    /// GUI thread: the summary value committed last (0 before any).
    double GetSummaryValue(int column) const;
    /// Worker, inside a rebuild (custom summaries): the value the next commit publishes.
    void SetSummaryValue(int column, double value);

    // Row lists.
    /// GUI thread: the shown rows, ascending by sort key.
    const std::vector<int>& GetShownRows() const { return m_Rows; }
    /// GUI thread: the shown second sequence of tables that show two (the order book's sides).
    const std::vector<int>& GetShownSecondaryRows() const { return m_SecondaryRows; }
    /// Worker, inside a rebuild: the rows it has chosen.
    const std::vector<int>& GetStagingRows() const { return m_StagingRows; }
    /// The data row shown at a view row: the shown list read forwards when
    /// ascending, backwards when descending; -1 outside the list.
    int ViewRowToDataRow(int viewRow) const;

    // Cells, GUI thread, grid coordinates. Each takes the bound table's lock.
    /// The cell's display text ("" where the grid shows nothing).
    std::string GetCellText(int row, int col) const;
    /// The cell's colours; none for the row-number column and outside the rows.
    std::optional<GridCellStyle> GetCellStyle(int row, int col) const;
    /// What the cell's text and colours are read from into `out` (whose text
    /// buffer is reused); false outside the shown rows.
    bool GetCellSource(int row, int col, GridCellSource& out) const;
    /// A grid row's data row, found once for reading many of its cells'
    /// sources; none outside the shown rows and in a transposed view. Valid
    /// while the caller holds the bound table's lock.
    struct SourceRow
    {
        int dataRow = -1;
        const DataRow* row = nullptr;
    };
    SourceRow GetSourceRow(int row) const;
    /// GetCellSource for column `col` of a row found by GetSourceRow, under
    /// the same hold of the lock.
    bool GetCellSource(const SourceRow& row, int col, GridCellSource& out) const;
    /// Whether GetCellSource for column `col` of `row` would read `source`
    /// now; compared where the cell lies, nothing copied.
    bool IsCellSource(const SourceRow& row, int col, const GridCellSource& source) const;
    /// The text GetCellText gives for a cell of column `col` at view row
    /// `viewRow` read as `source` (view coordinates), made from the copy alone:
    /// a caller copies a row's sources in one short hold of the table's lock
    /// and formats them after releasing it, so a writer never waits for the
    /// formatting. GUI thread.
    std::string TextOfSource(int viewRow, int col, const GridCellSource& source) const;
    /// The colours GetCellStyle gives for a cell of column `col` read as `source`. GUI thread.
    std::optional<GridCellStyle> StyleOfSource(int col, const GridCellSource& source) const;
    /// Changes whenever something every cell's text or colours depend on
    /// besides its source changes: the columns, the number locale, the bound
    /// table, the transposition. GUI thread.
    unsigned GetLooksVersion() const { return m_LooksVersion; }
    /// Writes an edited text back: text columns take it, bool columns read
    /// "Yes" as true and anything else as false; other types are left alone.
    /// False when nothing was written.
    bool SetCellText(int row, int col, const std::string& text);
    /// Typed reads of a shown cell. `out` is untouched when the position has no
    /// row; a cell the row lacks reads as false, 0, 0.0 or "" (a date stays untouched).
    void GetCellValue(int row, int col, bool* out) const;
    void GetCellValue(int row, int col, int* out) const;
    void GetCellValue(int row, int col, double* out) const;
    void GetCellValue(int row, int col, std::string* out) const;
    void GetCellValue(int row, int col, wxDateTime* out) const;

    // The refresh.
    /// Worker: rebuilds the staging rows and summaries. True when they were
    /// rebuilt and should be committed; false when nothing needed doing, the
    /// sort column cannot be used, or the rebuild was cancelled.
    bool Rebuild();
    /// GUI thread: publishes the last rebuild's rows and summaries.
    void CommitRows();
    /// How long the last rebuild that read the rows held the bound table's
    /// lock: in all, and at the longest stretch (it reads the rows in parts).
    struct TableLockHold
    {
        double totalSeconds = 0;
        double longestSeconds = 0;
    };
    TableLockHold GetLastLockHold() const;

protected:
    // Steps of a rebuild, on the worker with the rebuild lock held.
    /// Whether the filter of any column has a new value.
    virtual bool FiltersChanged();
    /// False as soon as a column's filter rejects the data row, `row` being
    /// that row, in hand under the table's lock (filters that keep every row
    /// this rebuild are left out).
    virtual bool RowPassesFilters(int dataRow, const DataRow& row);
    /// Marks every filter's value applied.
    virtual void ApplyFilters();
    /// The summary of every visible numeric column with a summary type, over
    /// the staging rows: from the cells collected with them when the rebuild
    /// collected them, otherwise read under the table's lock. Custom summaries
    /// run under the table's lock.
    virtual void ComputeSummaries();
    /// The rebuild proper, run with the rebuild lock held and the filters'
    /// values fixed. Views that build their rows otherwise override it.
    virtual bool DoRebuild();
    /// The commit proper, run with the rebuild lock held.
    virtual void DoCommitRows();
    /// Worker, inside a rebuild: the lists a rebuild fills.
    std::vector<int>& StagingRows() { return m_StagingRows; }
    std::vector<int>& StagingSecondaryRows() { return m_StagingSecondaryRows; }
    /// The grid coordinates as view row and view column.
    void ToViewPosition(int& row, int& col) const;
    /// GetSourceRow for a view row, whatever the transposition; under the
    /// caller's hold of the bound table's lock.
    SourceRow FindSourceRow(int viewRow) const;
    /// Hands what makes the source of column `col` of `row` to
    /// `take(type, value, textColour, backColour, highlighted, strikethrough)`
    /// (type -1 and a default value where the column alone decides; a cell
    /// not written yet reads as its type's zero); false where there is none.
    template <class Take>
    bool ReadCellSource(const SourceRow& row, int col, Take&& take) const;
    /// The rebuild lock, for views whose own filter state a rebuild reads:
    /// they change it only while holding this. Not while calling a setter
    /// above, which takes the lock itself.
    std::unique_lock<std::mutex> LockRebuild() const { return std::unique_lock<std::mutex>(m_RebuildMutex); }

private:
    /// The row of `table` shown at a view row when `dataColumn` is one of the
    /// table's columns; nullptr otherwise. Use under the table's lock.
    DataRow* ShownRow(DataTable& table, int viewRow, int dataColumn) const;
    /// Reads a cell for GetCellValue; `missing` is written when the row lacks
    /// the cell (none: `out` stays untouched).
    template <typename T, typename Read>
    void ReadCell(int row, int col, T* out, const std::optional<T>& missing, Read read) const;
    /// Collects the rows that pass the filters and `include`, ordered by the key
    /// `extract` gives for the cell of data column `sortColumn` (nullptr where
    /// a row lacks it), into the staging list. False when cancelled.
    template <typename Key, typename Extract, typename Include, typename Less>
    bool CollectSorted(const DataTable& table, int sortColumn, Extract extract, Include include, Less less);
    bool CollectByType(const DataTable& table, int dataColumn, bool includeEmpty);
    /// Under the table's lock: copies the texts of the cells `filters` (filter,
    /// data column) test in the rows from `first` to `end` into the filter
    /// texts, one after another by row, then by filter; returns the rows read.
    int CopyFilterTexts(const DataTable& table, int first, int end,
                        const std::vector<std::pair<CustomGridFilter*, int>>& filters);
    /// The view columns whose built-in summary is computed (visible, numeric, not custom).
    void ChooseSummaryColumns(const DataTable& table);

    std::locale m_NumberLocale = std::locale::classic();
    std::vector<GridColumn> m_Columns;
    std::vector<double> m_StagingSummaries;
    std::vector<double> m_Summaries;
    std::shared_ptr<DataTable> m_Table;

    std::vector<int> m_Rows;
    std::vector<int> m_SecondaryRows;
    std::vector<int> m_StagingRows;
    std::vector<int> m_StagingSecondaryRows;

    std::atomic<int> m_SortColumn{-1};
    std::atomic<bool> m_Ascending{true};
    std::atomic<bool> m_ViewAttached{false};
    std::atomic<const std::atomic<bool>*> m_Cancel{nullptr};
    bool m_Transposed = false;
    unsigned m_LooksVersion = 0;

    // Held by a rebuild throughout, by the commit, and by the setters that
    // change what a rebuild reads; guards everything below it as well.
    mutable std::mutex m_RebuildMutex;
    int m_LastDataColumn = -1;
    bool m_LastAscending = true;
    std::uint64_t m_SeenGeneration = 0;
    bool m_SeenValid = false;                // false: the next rebuild runs whatever the generation
    std::uint64_t m_CollectedGeneration = 0; // the table's generation the rows were collected at
    // A rebuild's summed cells, read with the rows under the table's lock.
    std::vector<int> m_SummaryColumns;         // view columns summed
    std::vector<double> m_SummaryCells;        // by collected row, one per summed column
    std::vector<int> m_StagingSlots;           // by staging row: its collected row
    std::string m_KeyTexts;                    // a text sort's keys, one after another
    std::string m_FilterTexts;                 // a part's cell texts the filters test
    std::vector<std::size_t> m_FilterTextEnds; // where each of them ends
    bool m_SummaryCellsCollected = false;
    TableLockHold m_LockHold;
    std::vector<int> m_TestedFilters; // view columns whose filter a rebuild asks for each row
};
