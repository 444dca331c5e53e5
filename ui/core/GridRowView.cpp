#include "ui/core/GridRowView.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <wx/datetime.h>

#include "ui/core/CustomGridFilter.h"
#include "ui/core/CustomGridSummary.h"
#include "ui/core/NumberText.h"

namespace
{
const CellValue* CellOf(const DataRow& row, int dataColumn)
{
    return dataColumn < row.GetCellCount() ? &row.GetCell(dataColumn) : nullptr;
}

// A numeric cell as the double its column sums; a ticked check box counts one.
inline double NumericValue(const CellValue& cell, short type)
{
    switch (type)
    {
    case ColumnType::Bool:
        return cell.ToBool() ? 1.0 : 0.0;
    case ColumnType::Short:
        return cell.ToShort();
    case ColumnType::Int:
        return cell.ToInt();
    case ColumnType::Int64:
        return static_cast<double>(cell.ToInt64());
    case ColumnType::Float:
        return cell.ToFloat();
    default:
        return cell.ToDouble();
    }
}

// The same for a row's cell; a cell the row lacks counts as 0.
double NumericValue(const DataRow& row, int dataColumn, short type)
{
    const CellValue* cell = CellOf(row, dataColumn);
    return cell ? NumericValue(*cell, type) : 0.0;
}

// Rows a rebuild reads under the table's lock at one go. A board rebuilds
// every 500 ms, by when the stream and the GUI thread have pushed its rows
// out of the cache: a part of the quote board's 41-column rows costs a few
// microseconds per 16 rows read cold, which is what a quote waits for at
// most, while taking the lock once more costs tens of nanoseconds.
constexpr int RowsPerHold = 16;

// One row of a part a rebuild reads under the table's lock: where its cells are.
struct PartRow
{
    const CellValue* cells;
    int count; // cells the row has
    int position;
    const DataRow* row;
};

// Reads the cells a rebuild sums from the rows of a part, under the table's
// lock: column by column, each with the conversion of its type, so that the
// loads of different rows do not wait for one another.
class SummedCellReader
{
public:
    /// Column `dataColumn` of type `type` is written to out[index] of each row's cells.
    void Add(int dataColumn, short type, std::size_t index)
    {
        m_Cells.push_back(Cell{dataColumn, type, index});
    }

    /// Writes the summed cells of `count` rows, `stride` doubles apart; a cell a row lacks reads 0.
    void Read(const PartRow* rows, std::size_t count, double* out, std::size_t stride) const
    {
        for (const Cell& cell : m_Cells)
        {
            double* first = out + cell.index;
            switch (cell.type)
            {
            case ColumnType::Float:
                ReadColumn(rows, count, first, stride, cell.dataColumn,
                           [](const CellValue& c) { return static_cast<double>(c.ToFloat()); });
                break;
            case ColumnType::Double:
                ReadColumn(rows, count, first, stride, cell.dataColumn,
                           [](const CellValue& c) { return c.ToDouble(); });
                break;
            case ColumnType::Int:
                ReadColumn(rows, count, first, stride, cell.dataColumn,
                           [](const CellValue& c) { return static_cast<double>(c.ToInt()); });
                break;
            default:
                ReadColumn(rows, count, first, stride, cell.dataColumn,
                           [type = cell.type](const CellValue& c) { return NumericValue(c, type); });
                break;
            }
        }
    }

private:
    struct Cell
    {
        int dataColumn;
        short type;
        std::size_t index;
    };

    template <typename Convert>
    static void ReadColumn(const PartRow* rows, std::size_t count, double* out, std::size_t stride,
                           int column, Convert convert)
    {
        for (std::size_t i = 0; i < count; ++i, out += stride)
            *out = column < rows[i].count ? convert(rows[i].cells[column]) : 0.0;
    }

    std::vector<Cell> m_Cells;
};

// A text sort key: where the rebuild copied the cell's text into its text
// buffer, so the lock is not held while texts are allocated or compared.
struct TextKey
{
    std::uint32_t offset;
    std::uint32_t length;
};

std::string_view TextOf(const std::string& texts, TextKey key)
{
    return std::string_view(texts).substr(key.offset, key.length);
}

// Floating keys order NaN after every number: a NaN row is shown, and a plain
// < would break the strict weak order a sort needs.
struct FloatingLess
{
    template <typename T>
    bool operator()(T a, T b) const
    {
        if (std::isnan(a))
            return false;
        if (std::isnan(b))
            return true;
        return a < b;
    }
};

// One collected row: its sort key, its data row and where its summary cells are.
template <typename Key>
struct KeyedRow
{
    Key key;
    int dataRow;
    int slot;
};

constexpr std::int64_t kNoDate = std::numeric_limits<std::int64_t>::min();

template <typename T>
std::string IntegerText(T value, bool showZero)
{
    return value == 0 && !showZero ? std::string() : std::to_string(value);
}
} // namespace

GridRowView::GridRowView(int reserve)
{
    const auto size = static_cast<std::size_t>(std::max(reserve, 0));
    m_Rows.reserve(size);
    m_SecondaryRows.reserve(size);
    m_StagingRows.reserve(size);
    m_StagingSecondaryRows.reserve(size);
}

GridRowView::~GridRowView() = default;

void GridRowView::SetNumberLocale(const std::locale& locale)
{
    m_NumberLocale = locale;
    ++m_LooksVersion;
}

int GridRowView::AddColumn(GridColumn column)
{
    std::lock_guard<std::mutex> lock(m_RebuildMutex);
    ++m_LooksVersion;
    if (column.summaryType != SummaryType::Custom)
        column.customSummary = nullptr;
    m_Columns.push_back(std::move(column));
    m_StagingSummaries.push_back(0.0);
    m_Summaries.push_back(0.0);
    return static_cast<int>(m_Columns.size()) - 1;
}

int GridRowView::AddColumn(const wxString& label, bool visible, int width, int dataColumn,
                           int horizontalAlign, int verticalAlign, int textColour, int backColour,
                           bool defaultAscending, int precision, bool includeEmptyInSort, bool showZero,
                           int rendererKind, int /*unused*/, int summaryType,
                           CustomGridSummary* customSummary, CustomGridFilter* filter, bool sortable)
{
    return AddColumn(GridColumn{label, visible, width, dataColumn, horizontalAlign, verticalAlign, textColour,
                                backColour, defaultAscending, precision, includeEmptyInSort, showZero,
                                rendererKind, summaryType, customSummary, filter, sortable});
}

void GridRowView::ClearColumns()
{
    std::lock_guard<std::mutex> lock(m_RebuildMutex);
    ++m_LooksVersion;
    m_Columns.clear();
    m_StagingSummaries.clear();
    m_Summaries.clear();
}

void GridRowView::SetDataTable(std::shared_ptr<DataTable> table)
{
    // A table the stream writes is read through its readers' copy, so that
    // neither the rebuild nor the GUI thread's cell reads ever hold the lock
    // the stream's writer takes; the copy lives as long as its table.
    if (table)
    {
        DataTable& shown = table->ReadersCopy();
        if (&shown != table.get())
            table = std::shared_ptr<DataTable>(std::move(table), &shown);
    }
    std::lock_guard<std::mutex> lock(m_RebuildMutex);
    ++m_LooksVersion;
    m_Table = std::move(table);
    m_SeenValid = false;
    // A rebuild of the former table may already be waiting for its commit:
    // it must not show that table's row numbers against this one.
    m_StagingRows.clear();
    m_StagingSecondaryRows.clear();
    std::fill(m_StagingSummaries.begin(), m_StagingSummaries.end(), 0.0);
}

void GridRowView::SetDataTable(const TopicTablePtr& topic)
{
    SetDataTable(topic ? std::shared_ptr<DataTable>(topic, &topic->Table) : nullptr);
}

void GridRowView::SetDataTable(DataTable& table)
{
    SetDataTable(std::shared_ptr<DataTable>(std::shared_ptr<DataTable>(), &table));
}

void GridRowView::Invalidate()
{
    std::lock_guard<std::mutex> lock(m_RebuildMutex);
    m_SeenValid = false;
}

void GridRowView::SetViewAttached(bool attached)
{
    m_ViewAttached = attached;
}

void GridRowView::SetCancelFlag(const std::atomic<bool>* cancel)
{
    m_Cancel = cancel;
}

void GridRowView::SetSortColumn(int column, bool ascending)
{
    m_SortColumn = column;
    m_Ascending = ascending;
}

const GridColumn* GridRowView::GetColumn(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return nullptr;
    return &m_Columns[static_cast<std::size_t>(column)];
}

int GridRowView::GetColWidth(int column) const
{
    const GridColumn* record = GetColumn(column);
    return record == nullptr || m_Transposed ? 30 : record->width;
}

bool GridRowView::IsColumnVisible(int column) const
{
    const GridColumn* record = GetColumn(column);
    return record != nullptr && record->visible;
}

void GridRowView::SetColumnVisible(int column, bool visible)
{
    std::lock_guard<std::mutex> lock(m_RebuildMutex);
    ++m_LooksVersion;
    if (column >= 0 && column < GetColumnCount())
        m_Columns[static_cast<std::size_t>(column)].visible = visible;
}

void GridRowView::SetColumnDataIndex(int column, int dataColumn)
{
    std::lock_guard<std::mutex> lock(m_RebuildMutex);
    ++m_LooksVersion;
    if (!m_Table || column < 0 || column >= GetColumnCount() || dataColumn < 0 ||
        dataColumn >= m_Table->GetColumnCount())
        return;
    m_Columns[static_cast<std::size_t>(column)].dataColumn = dataColumn;
}

int GridRowView::GetColumnType(int column) const
{
    const GridColumn* record = GetColumn(column);
    if (record == nullptr || !m_Table || record->dataColumn < 0 ||
        record->dataColumn >= m_Table->GetColumnCount())
        return -1;
    return m_Table->GetSchema().GetType(record->dataColumn);
}

int GridRowView::GetPrecision(int column) const
{
    const GridColumn* record = GetColumn(column);
    return record ? record->precision : 0;
}

bool GridRowView::IsColumnSortable(int column) const
{
    const GridColumn* record = GetColumn(column);
    return record != nullptr && record->sortable;
}

double GridRowView::GetSummaryValue(int column) const
{
    if (column < 0 || column >= static_cast<int>(m_Summaries.size()))
        return 0.0;
    return m_Summaries[static_cast<std::size_t>(column)];
}

void GridRowView::SetSummaryValue(int column, double value)
{
    if (column >= 0 && column < static_cast<int>(m_StagingSummaries.size()))
        m_StagingSummaries[static_cast<std::size_t>(column)] = value;
}

int GridRowView::ViewRowToDataRow(int viewRow) const
{
    const int count = static_cast<int>(m_Rows.size());
    if (viewRow < 0 || viewRow >= count)
        return -1;
    const int position = m_Ascending.load() ? viewRow : count - 1 - viewRow;
    return m_Rows[static_cast<std::size_t>(position)];
}

void GridRowView::ToViewPosition(int& row, int& col) const
{
    if (m_Transposed)
        std::swap(row, col);
}

DataRow* GridRowView::ShownRow(DataTable& table, int viewRow, int dataColumn) const
{
    if (dataColumn < 0 || dataColumn >= table.GetColumnCount())
        return nullptr;
    // Null past the table's rows.
    return table.GetRow(ViewRowToDataRow(viewRow));
}

std::string GridRowView::GetCellText(int row, int col) const
{
    // The cell is copied under the table's lock and formatted after it is released.
    GridCellSource source;
    if (!GetCellSource(row, col, source))
        return {};
    ToViewPosition(row, col);
    return TextOfSource(row, col, source);
}

std::string GridRowView::TextOfSource(int viewRow, int col, const GridCellSource& source) const
{
    const GridColumn* column = GetColumn(col);
    if (column == nullptr || source.dataRow < 0)
        return {};
    if (column->dataColumn == -1)
        return std::to_string(viewRow + 1);
    const CellValue& cell = source.value;
    const bool showZero = column->showZero;
    switch (source.type)
    {
    case ColumnType::Text:
    {
        const std::optional<std::string_view> text = cell.GetText();
        return text ? std::string(*text) : cell.ToString();
    }
    case ColumnType::Bool:
        return cell.ToBool() ? "Yes" : "No";
    case ColumnType::Char:
    {
        const char c = cell.ToChar();
        return c == '\0' && !showZero ? std::string() : std::string(1, c);
    }
    case ColumnType::Short:
        return IntegerText(cell.ToShort(), showZero);
    case ColumnType::Int:
        return IntegerText(cell.ToInt(), showZero);
    case ColumnType::Int64:
        return IntegerText(cell.ToInt64(), showZero);
    case ColumnType::Float:
    case ColumnType::Double:
    {
        const double value = cell.ToDouble();
        return value == 0.0 && !showZero ? std::string()
                                         : FormatNumber(m_NumberLocale, column->precision, value);
    }
    case ColumnType::DateTime:
    case ColumnType::Date:
    case ColumnType::Time:
    {
        const wxDateTime when = cell.ToDateTime();
        if (!when.IsValid())
            return {};
        const char* format = source.type == ColumnType::DateTime ? "%d %b %Y %H:%M:%S"
                             : source.type == ColumnType::Date   ? "%d %b %Y"
                                                                 : "%H:%M:%S";
        return when.Format(format).ToStdString();
    }
    default:
        // The row number's column, and a column the table lacks, show nothing.
        return {};
    }
}

std::optional<GridCellStyle> GridRowView::GetCellStyle(int row, int col) const
{
    GridCellSource source;
    if (!GetCellSource(row, col, source))
        return std::nullopt;
    ToViewPosition(row, col);
    return StyleOfSource(col, source);
}

std::optional<GridCellStyle> GridRowView::StyleOfSource(int col, const GridCellSource& source) const
{
    const GridColumn* column = GetColumn(col);
    // No data cell: the row number's column, or one the table lacks.
    if (column == nullptr || source.dataRow < 0 || source.type < 0)
        return std::nullopt;
    GridCellStyle style;
    style.textColour = source.textColour >= 0 ? source.textColour : column->textColour;
    style.backColour = source.backColour >= 0 ? source.backColour : column->backColour;
    // A highlighted cell has just changed: the writers mark it, the grid only swaps the colours.
    if (source.highlighted)
        std::swap(style.textColour, style.backColour);
    style.strikethrough = source.strikethrough;
    return style;
}

bool GridRowView::GetCellSource(int row, int col, GridCellSource& out) const
{
    if (!m_Table)
        return false;
    ToViewPosition(row, col);
    DataTable::ScopedLock lock(*m_Table);
    return GetCellSource(FindSourceRow(row), col, out);
}

GridRowView::SourceRow GridRowView::GetSourceRow(int row) const
{
    if (m_Transposed)
        return {};
    return FindSourceRow(row);
}

GridRowView::SourceRow GridRowView::FindSourceRow(int viewRow) const
{
    if (!m_Table)
        return {};
    DataTable& table = *m_Table;
    const int dataRow = ViewRowToDataRow(viewRow);
    const DataRow* const row = table.GetRow(dataRow);
    if (row == nullptr)
        return {};
    return {dataRow, row};
}

template <class Take>
bool GridRowView::ReadCellSource(const SourceRow& row, int col, Take&& take) const
{
    const GridColumn* column = GetColumn(col);
    if (column == nullptr || !m_Table || row.dataRow < 0)
        return false;
    const DataTable& table = *m_Table;
    const int dataColumn = column->dataColumn;
    const DataRow* shown = dataColumn >= 0 && dataColumn < table.GetColumnCount() ? row.row : nullptr;
    if (shown == nullptr)
    {
        // The row number, or a column the table lacks: the column alone decides.
        take(-1, CellValue(), -1, -1, false, false);
        return true;
    }
    const short type = table.GetSchema().GetType(dataColumn);
    // The cell itself where it exists: a reference, nothing copied.
    const CellValue* cell = CellOf(*shown, dataColumn);
    CellValue zero;
    take(type, cell != nullptr ? *cell : (zero = DataRow::ZeroValue(type)), shown->GetTextColour(dataColumn),
         shown->GetBackColour(dataColumn), shown->IsHighlighted(dataColumn),
         shown->IsStrikethrough(dataColumn));
    return true;
}

bool GridRowView::GetCellSource(const SourceRow& row, int col, GridCellSource& out) const
{
    return ReadCellSource(row, col,
                          [&](short type, const CellValue& value, int textColour, int backColour,
                              bool highlighted, bool strikethrough)
                          {
                              out.dataRow = row.dataRow;
                              out.type = type;
                              out.value = value;
                              out.textColour = textColour;
                              out.backColour = backColour;
                              out.highlighted = highlighted;
                              out.strikethrough = strikethrough;
                          });
}

bool GridRowView::IsCellSource(const SourceRow& row, int col, const GridCellSource& source) const
{
    bool same = false;
    return ReadCellSource(row, col,
                          [&](short type, const CellValue& value, int textColour, int backColour,
                              bool highlighted, bool strikethrough)
                          {
                              same = source.dataRow == row.dataRow && source.type == type &&
                                     source.textColour == textColour && source.backColour == backColour &&
                                     source.highlighted == highlighted &&
                                     source.strikethrough == strikethrough && source.value == value;
                          }) &&
           same;
}

bool GridRowView::SetCellText(int row, int col, const std::string& text)
{
    ToViewPosition(row, col);
    const GridColumn* column = GetColumn(col);
    if (column == nullptr || !m_Table)
        return false;
    DataTable::ScopedLock lock(*m_Table);
    DataRow* shown = ShownRow(*m_Table, row, column->dataColumn);
    if (shown == nullptr)
        return false;
    switch (m_Table->GetSchema().GetType(column->dataColumn))
    {
    case ColumnType::Text:
        return shown->SetString(column->dataColumn, text);
    case ColumnType::Bool:
        return shown->SetBool(column->dataColumn, text == "Yes");
    default:
        return false;
    }
}

template <typename T, typename Read>
void GridRowView::ReadCell(int row, int col, T* out, const std::optional<T>& missing, Read read) const
{
    ToViewPosition(row, col);
    const GridColumn* column = GetColumn(col);
    if (column == nullptr || !m_Table)
        return;
    DataTable::ScopedLock lock(*m_Table);
    const DataRow* shown = ShownRow(*m_Table, row, column->dataColumn);
    if (shown == nullptr)
        return;
    if (const CellValue* cell = CellOf(*shown, column->dataColumn))
        *out = read(*cell);
    else if (missing)
        *out = *missing;
}

void GridRowView::GetCellValue(int row, int col, bool* out) const
{
    ReadCell<bool>(row, col, out, false, [](const CellValue& c) { return c.ToBool(); });
}

void GridRowView::GetCellValue(int row, int col, int* out) const
{
    ReadCell<int>(row, col, out, 0, [](const CellValue& c) { return c.ToInt(); });
}

void GridRowView::GetCellValue(int row, int col, double* out) const
{
    ReadCell<double>(row, col, out, 0.0, [](const CellValue& c) { return c.ToDouble(); });
}

void GridRowView::GetCellValue(int row, int col, std::string* out) const
{
    ReadCell<std::string>(row, col, out, std::string(), [](const CellValue& c) { return c.ToString(); });
}

void GridRowView::GetCellValue(int row, int col, wxDateTime* out) const
{
    ReadCell<wxDateTime>(row, col, out, std::nullopt, [](const CellValue& c) { return c.ToDateTime(); });
}

bool GridRowView::Rebuild()
{
    std::lock_guard<std::mutex> lock(m_RebuildMutex);
    for (const GridColumn& column : m_Columns)
    {
        if (column.filter != nullptr)
            column.filter->BeginRebuild();
    }
    // Filters whose value keeps every row (an empty text) are not asked for each row.
    m_TestedFilters.clear();
    for (int c = 0; c < GetColumnCount(); ++c)
    {
        const CustomGridFilter* filter = m_Columns[static_cast<std::size_t>(c)].filter;
        if (filter != nullptr && !filter->KeepsEveryRow(*this, c))
            m_TestedFilters.push_back(c);
    }
    m_SummaryCellsCollected = false;
    return DoRebuild();
}

GridRowView::TableLockHold GridRowView::GetLastLockHold() const
{
    std::lock_guard<std::mutex> lock(m_RebuildMutex);
    return m_LockHold;
}

void GridRowView::CommitRows()
{
    std::lock_guard<std::mutex> lock(m_RebuildMutex);
    DoCommitRows();
}

void GridRowView::DoCommitRows()
{
    m_Rows = m_StagingRows;
    m_SecondaryRows = m_StagingSecondaryRows;
    m_Summaries = m_StagingSummaries;
}

bool GridRowView::DoRebuild()
{
    // Our own reference: the table stays alive for the whole rebuild whatever
    // its other holders do.
    const std::shared_ptr<DataTable> table = m_Table;
    if (!table)
        return false;
    const bool ascending = m_Ascending.load();
    // No sort column yet (-1) reads as an unknown column: data column 0, empty rows left out.
    const GridColumn* sortColumn = GetColumn(m_SortColumn.load());
    const int dataColumn = sortColumn ? sortColumn->dataColumn : 0;
    const bool includeEmpty = sortColumn != nullptr && sortColumn->includeEmptyInSort;
    if (dataColumn < 0)
        return false;

    // A first look without holding the lock; the collection reads the
    // generation again with the rows. Not the version: a table cleared and
    // refilled (a reconnect) can come back to the version it had.
    if (!FiltersChanged() && dataColumn == m_LastDataColumn && ascending == m_LastAscending && m_SeenValid &&
        m_SeenGeneration == table->GetGeneration())
        return false;
    if (dataColumn >= table->GetColumnCount())
        return false;

    m_StagingRows.clear();
    if (!CollectByType(*table, dataColumn, includeEmpty))
        return false;
    ComputeSummaries();
    // A cancelled rebuild records nothing, so the next one starts afresh
    // instead of trusting a half-built list.
    if (IsCancelled())
        return false;
    m_SeenGeneration = m_CollectedGeneration;
    m_SeenValid = true;
    m_LastAscending = ascending;
    m_LastDataColumn = dataColumn;
    ApplyFilters();
    return true;
}

void GridRowView::ChooseSummaryColumns(const DataTable& table)
{
    m_SummaryColumns.clear();
    for (int c = 0; c < GetColumnCount(); ++c)
    {
        const GridColumn& column = m_Columns[static_cast<std::size_t>(c)];
        if (!column.visible || column.summaryType == SummaryType::None ||
            column.summaryType == SummaryType::Custom || column.dataColumn < 0 ||
            column.dataColumn >= table.GetColumnCount())
            continue;
        const short type = table.GetSchema().GetType(column.dataColumn);
        // Check boxes are summed as the number ticked.
        if ((type >= ColumnType::Short && type <= ColumnType::Double) || type == ColumnType::Bool)
            m_SummaryColumns.push_back(c);
    }
}

template <typename Key, typename Extract, typename Include, typename Less>
bool GridRowView::CollectSorted(const DataTable& table, int sortColumn, Extract extract, Include include,
                                Less less)
{
    ChooseSummaryColumns(table);
    const std::size_t summaries = m_SummaryColumns.size();
    SummedCellReader summed;
    for (std::size_t s = 0; s < summaries; ++s)
    {
        const int dataColumn = m_Columns[static_cast<std::size_t>(m_SummaryColumns[s])].dataColumn;
        summed.Add(dataColumn, table.GetSchema().GetType(dataColumn), s);
    }
    // Room for the rows there are now, taken before the lock: only rows
    // added meanwhile cost an allocation under it.
    std::vector<KeyedRow<Key>> keyed(static_cast<std::size_t>(table.GetRowCount()));
    m_SummaryCells.resize(keyed.size() * summaries);
    m_LockHold = {};

    // Only what the sort, the filters and the summaries need is read under
    // the lock, and that in parts of RowsPerHold rows, the lock released
    // between them: the stream's writer waits for one part at most, never
    // for the sort. Rows are only ever appended, so a position keeps its row
    // from one part to the next unless the table is cleared, which the
    // layout tells; a write in between is a change the next rebuild sees,
    // as the generation is the one read with the first part.
    constexpr int Attempts = 3;
    // A view of exactly this class has no row filter of its own: its rows
    // are asked only of the column filters, and not at all without them.
    const bool ownRowFilter = typeid(*this) != typeid(GridRowView);
    const bool askEachRow = !m_TestedFilters.empty() || ownRowFilter;
    std::array<PartRow, RowsPerHold> part;
    // Filters that test only their cell's text get the part's texts copied
    // under the lock and give their verdicts with it released; the rows that
    // pass are read in a second hold. Asking them with the lock held costs
    // the writer far more than reading a part twice.
    std::vector<std::pair<CustomGridFilter*, int>> textFilters;
    bool deferText = !ownRowFilter && !m_TestedFilters.empty();
    for (const int c : m_TestedFilters)
    {
        const GridColumn& column = m_Columns[static_cast<std::size_t>(c)];
        deferText = deferText && column.filter->TestsCellText() && column.dataColumn >= 0;
        textFilters.emplace_back(column.filter, column.dataColumn);
    }
    std::array<bool, RowsPerHold> verdicts{};
    std::size_t kept = 0;
    for (int attempt = 0;; ++attempt)
    {
        if (attempt == Attempts)
            return false; // cleared again and again: the next rebuild tries afresh
        kept = 0;
        m_KeyTexts.clear();
        bool cancelled = false;
        bool relaid = false;
        int count = 0;
        std::uint64_t layout = 0;
        bool started = false;
        // Under the lock, at the start of a hold: the first notes the
        // generation and the rows; a later one only whether they were relaid.
        const auto startHold = [&]
        {
            if (started)
                return table.GetLayout() == layout;
            started = true;
            m_CollectedGeneration = table.GetGeneration();
            layout = table.GetLayout();
            count = table.GetRowCount();
            if (keyed.size() < static_cast<std::size_t>(count))
            {
                keyed.resize(static_cast<std::size_t>(count));
                m_SummaryCells.resize(keyed.size() * summaries);
            }
            return true;
        };
        const auto endHold = [this](std::chrono::steady_clock::time_point held)
        {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - held).count();
            m_LockHold.totalSeconds += seconds;
            m_LockHold.longestSeconds = std::max(m_LockHold.longestSeconds, seconds);
        };
        for (int first = 0; !cancelled && !relaid && (!started || first < count); first += RowsPerHold)
        {
            int textRows = 0;
            if (deferText)
            {
                // A quote waiting for the lock takes it before this part, not after all of them.
                table.LetWaitersIn();
                {
                    DataTable::ScopedLock lock(table);
                    const auto held = std::chrono::steady_clock::now();
                    relaid = !startHold();
                    if (!relaid)
                        textRows =
                            CopyFilterTexts(table, first, std::min(first + RowsPerHold, count), textFilters);
                    endHold(held);
                }
                if (relaid)
                    break;
                // The verdicts, with the lock released.
                std::size_t next = 0;
                std::size_t start = 0;
                for (int i = 0; i < textRows && !(cancelled = IsCancelled()); ++i)
                {
                    bool passes = true;
                    for (const auto& [filter, dataColumn] : textFilters)
                    {
                        const std::size_t end = m_FilterTextEnds[next++];
                        passes = passes && filter->MatchText(
                                               std::string_view(m_FilterTexts).substr(start, end - start));
                        start = end;
                    }
                    verdicts[static_cast<std::size_t>(i)] = passes;
                }
                if (cancelled)
                    break;
            }
            table.LetWaitersIn();
            DataTable::ScopedLock lock(table);
            const auto held = std::chrono::steady_clock::now();
            if (!startHold())
            {
                relaid = true;
                break;
            }
            // Where each row's cells are first, then one pass per thing read:
            // the filters, the sort key, each summed column. The passes are
            // short loops, so the loads of many rows are under way at once
            // instead of one row's after another's.
            int inPart = 0;
            table.VisitRows(first, std::min(first + RowsPerHold, count),
                            [&](int position, const DataRow& row) {
                                part[static_cast<std::size_t>(inPart++)] =
                                    PartRow{row.GetCells(), row.GetCellCount(), position, &row};
                            });
            // A filter may run any code: the pause switch is polled before
            // each row it is asked for, otherwise once for the part.
            int passed = 0;
            if (!askEachRow)
            {
                passed = inPart;
                cancelled = IsCancelled();
            }
            for (int i = 0; askEachRow && i < inPart && !(cancelled = IsCancelled()); ++i)
            {
                const PartRow& entry = part[static_cast<std::size_t>(i)];
                const bool passes = deferText ? i < textRows && verdicts[static_cast<std::size_t>(i)]
                                    : ownRowFilter
                                        ? RowPassesFilters(entry.position, *entry.row)
                                        : GridRowView::RowPassesFilters(entry.position, *entry.row);
                if (passes)
                    part[static_cast<std::size_t>(passed++)] = entry;
            }
            // A filter asked here may run any code, writes to this table
            // included: a table cleared meanwhile means starting over, and the
            // rows that passed are looked at afresh (a write may have moved
            // their cells).
            if (askEachRow && !deferText && !cancelled)
            {
                if (table.GetLayout() != layout)
                {
                    relaid = true;
                    break;
                }
                for (int i = 0; i < passed; ++i)
                {
                    PartRow& entry = part[static_cast<std::size_t>(i)];
                    entry.cells = entry.row->GetCells();
                    entry.count = entry.row->GetCellCount();
                }
            }
            if (!cancelled)
            {
                const std::size_t partStart = kept;
                for (int i = 0; i < passed; ++i)
                {
                    const PartRow& entry = part[static_cast<std::size_t>(i)];
                    const Key key = extract(sortColumn < entry.count ? entry.cells + sortColumn : nullptr);
                    if (!include(key))
                        continue;
                    keyed[kept] = KeyedRow<Key>{key, entry.position, static_cast<int>(kept)};
                    part[kept - partStart] = entry;
                    ++kept;
                }
                summed.Read(part.data(), kept - partStart, m_SummaryCells.data() + partStart * summaries,
                            summaries);
            }
            endHold(held);
        }
        if (cancelled)
            return false;
        if (!relaid)
            break;
    }
    keyed.resize(kept);
    // Stable: equal keys keep data-row order, so a descending view (read
    // backwards) shows them in reverse data-row order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&less](const auto& a, const auto& b) { return less(a.key, b.key); });
    m_StagingRows.resize(keyed.size());
    m_StagingSlots.resize(keyed.size());
    for (std::size_t i = 0; i < keyed.size(); ++i)
    {
        m_StagingRows[i] = keyed[i].dataRow;
        m_StagingSlots[i] = keyed[i].slot;
    }
    m_SummaryCellsCollected = true;
    return !IsCancelled();
}

int GridRowView::CopyFilterTexts(const DataTable& table, int first, int end,
                                 const std::vector<std::pair<CustomGridFilter*, int>>& filters)
{
    m_FilterTexts.clear();
    m_FilterTextEnds.clear();
    std::array<PartRow, RowsPerHold> rows;
    int count = 0;
    table.VisitRows(first, std::min(end, first + RowsPerHold),
                    [&](int position, const DataRow& row) {
                        rows[static_cast<std::size_t>(count++)] =
                            PartRow{row.GetCells(), row.GetCellCount(), position, &row};
                    });
    // The cells are asked for all at once before any is read: the copying
    // below would otherwise wait on memory for one row after another.
    for (int i = 0; i < count; ++i)
    {
        const PartRow& row = rows[static_cast<std::size_t>(i)];
        for (const auto& filter : filters)
            if (filter.second < row.count)
            {
                __builtin_prefetch(row.cells + filter.second);
                __builtin_prefetch(reinterpret_cast<const char*>(row.cells + filter.second + 1) - 1);
            }
    }
    for (int i = 0; i < count; ++i)
    {
        const PartRow& row = rows[static_cast<std::size_t>(i)];
        for (const auto& filter : filters)
        {
            // As DataRow::GetString reads it: a missing cell is empty.
            if (filter.second < row.count)
            {
                const CellValue& cell = row.cells[filter.second];
                if (const std::optional<std::string_view> text = cell.GetText())
                    m_FilterTexts.append(*text);
                else
                    m_FilterTexts.append(cell.ToString());
            }
            m_FilterTextEnds.push_back(m_FilterTexts.size());
        }
    }
    return count;
}

bool GridRowView::CollectByType(const DataTable& table, int dataColumn, bool includeEmpty)
{
    // A cell the row lacks reads as the zero of its type.
    const auto numeric = [](auto zero, auto convert)
    {
        return [zero, convert](const CellValue* cell)
        {
            return cell ? convert(*cell) : zero;
        };
    };
    const auto nonZero = [includeEmpty](auto key)
    {
        return includeEmpty || key != 0;
    };
    const std::less<> less;

    switch (table.GetSchema().GetType(dataColumn))
    {
    case ColumnType::Text:
    {
        // The texts are copied into one buffer kept from rebuild to rebuild:
        // no allocation per row under the lock once it has grown.
        m_KeyTexts.reserve(static_cast<std::size_t>(table.GetRowCount()) * 8);
        std::string& texts = m_KeyTexts;
        return CollectSorted<TextKey>(
            table, dataColumn,
            [&texts](const CellValue* cell)
            {
                const std::size_t offset = texts.size();
                if (const std::optional<std::string_view> text = cell ? cell->GetText() : std::nullopt)
                    texts.append(*text);
                else if (cell != nullptr)
                    texts.append(
                        cell->ToString()); // not a text after all: read as its text, as the grid shows it
                return TextKey{static_cast<std::uint32_t>(offset),
                               static_cast<std::uint32_t>(texts.size() - offset)};
            },
            [includeEmpty](TextKey key) { return includeEmpty || key.length != 0; },
            [&texts](TextKey a, TextKey b) { return TextOf(texts, a) < TextOf(texts, b); });
    }
    case ColumnType::Bool:
        return CollectSorted<bool>(
            table, dataColumn, numeric(false, [](const CellValue& c) { return c.ToBool(); }),
            [](bool) { return true; }, less);
    case ColumnType::Char:
        return CollectSorted<unsigned char>(table, dataColumn,
                                            numeric(static_cast<unsigned char>(0), [](const CellValue& c)
                                                    { return static_cast<unsigned char>(c.ToChar()); }),
                                            nonZero, less);
    case ColumnType::Short:
        // Zero and negative both count as empty here, unlike the wider integers.
        return CollectSorted<short>(
            table, dataColumn, numeric(short(0), [](const CellValue& c) { return c.ToShort(); }),
            [includeEmpty](short key) { return includeEmpty || key > 0; }, less);
    case ColumnType::Int:
        return CollectSorted<int>(table, dataColumn, numeric(0, [](const CellValue& c) { return c.ToInt(); }),
                                  nonZero, less);
    case ColumnType::Int64:
        return CollectSorted<std::int64_t>(
            table, dataColumn, numeric(std::int64_t(0), [](const CellValue& c) { return c.ToInt64(); }),
            nonZero, less);
    case ColumnType::Float:
        return CollectSorted<float>(table, dataColumn,
                                    numeric(0.0f, [](const CellValue& c) { return c.ToFloat(); }), nonZero,
                                    FloatingLess());
    case ColumnType::Double:
        return CollectSorted<double>(table, dataColumn,
                                     numeric(0.0, [](const CellValue& c) { return c.ToDouble(); }), nonZero,
                                     FloatingLess());
    case ColumnType::DateTime:
    case ColumnType::Date:
    case ColumnType::Time:
        // Only real dates enter; include-empty does not apply.
        return CollectSorted<std::int64_t>(
            table, dataColumn,
            numeric(kNoDate,
                    [](const CellValue& c)
                    {
                        const wxDateTime when = c.ToDateTime();
                        return when.IsValid() ? when.GetValue().GetValue() : kNoDate;
                    }),
            [](std::int64_t key) { return key != kNoDate; }, less);
    default:
        // A type no sort is defined for: every row that passes the filters, in data-row order.
        return CollectSorted<int>(
            table, dataColumn, [](const CellValue*) { return 0; }, [](int) { return true; }, less);
    }
}

bool GridRowView::FiltersChanged()
{
    for (const GridColumn& column : m_Columns)
    {
        if (column.filter != nullptr && column.filter->IsChanged())
            return true;
    }
    return false;
}

bool GridRowView::RowPassesFilters(int dataRow, const DataRow& row)
{
    for (const int c : m_TestedFilters)
    {
        if (!m_Columns[static_cast<std::size_t>(c)].filter->MatchRow(*this, row, dataRow, c))
            return false;
    }
    return true;
}

void GridRowView::ApplyFilters()
{
    for (const GridColumn& column : m_Columns)
    {
        if (column.filter != nullptr)
            column.filter->Apply();
    }
}

void GridRowView::ComputeSummaries()
{
    const DataTable* table = m_Table.get();
    if (table == nullptr)
        return;
    // Cells collected with the rows are summed without the table's lock;
    // rows a view chose otherwise are read under it.
    const bool collected = m_SummaryCellsCollected && m_StagingSlots.size() == m_StagingRows.size();
    if (!collected)
        ChooseSummaryColumns(*table);
    const std::size_t summaries = m_SummaryColumns.size();
    struct Total
    {
        double sum = 0.0;
        double minimum = DBL_MAX;
        double maximum = -DBL_MAX;
        int count = 0;
        void Add(double value)
        {
            sum += value;
            minimum = std::min(minimum, value);
            maximum = std::max(maximum, value);
            ++count;
        }
    };
    // Every column is summed in one pass over the rows, in the staging order
    // (a floating sum depends on it).
    std::vector<Total> totals(summaries);
    if (collected)
    {
        constexpr std::size_t RowsPerCancelCheck = 256;
        for (std::size_t i = 0; i < m_StagingSlots.size(); ++i)
        {
            if (i % RowsPerCancelCheck == 0 && IsCancelled())
                return;
            const double* cells =
                m_SummaryCells.data() + static_cast<std::size_t>(m_StagingSlots[i]) * summaries;
            for (std::size_t s = 0; s < summaries; ++s)
                totals[s].Add(cells[s]);
        }
    }
    else if (summaries > 0)
    {
        std::vector<std::pair<int, short>> summed;
        summed.reserve(summaries);
        for (const int c : m_SummaryColumns)
        {
            const int dataColumn = m_Columns[static_cast<std::size_t>(c)].dataColumn;
            summed.emplace_back(dataColumn, table->GetSchema().GetType(dataColumn));
        }
        DataTable::ScopedLock lock(*table);
        for (const int dataRow : m_StagingRows)
        {
            if (IsCancelled())
                return;
            if (const DataRow* row = table->GetRow(dataRow))
                for (std::size_t s = 0; s < summaries; ++s)
                    totals[s].Add(NumericValue(*row, summed[s].first, summed[s].second));
        }
    }
    for (std::size_t s = 0; s < summaries; ++s)
    {
        const int c = m_SummaryColumns[s];
        const GridColumn& column = m_Columns[static_cast<std::size_t>(c)];
        Total& total = totals[s];
        if (total.count == 0)
            total.minimum = total.maximum = 0.0;

        double& summary = m_StagingSummaries[static_cast<std::size_t>(c)];
        switch (column.summaryType)
        {
        case SummaryType::Sum:
        case SummaryType::CompactSum:
        case SummaryType::SumInHundreds:
        case SummaryType::SumInMillions:
            summary = total.sum;
            break;
        case SummaryType::Minimum:
            summary = total.minimum;
            break;
        case SummaryType::Maximum:
            summary = total.maximum;
            break;
        case SummaryType::Count:
            summary = total.count;
            break;
        case SummaryType::Average:
            summary = total.count > 0 ? total.sum / total.count : 0.0;
            break;
        default:
            break;
        }
    }
    for (int c = 0; c < GetColumnCount(); ++c)
    {
        const GridColumn& column = m_Columns[static_cast<std::size_t>(c)];
        if (!column.visible || column.summaryType != SummaryType::Custom || column.customSummary == nullptr ||
            column.dataColumn < 0 || column.dataColumn >= table->GetColumnCount())
            continue;
        const short type = table->GetSchema().GetType(column.dataColumn);
        if (type < ColumnType::Short || type > ColumnType::Double)
            continue;
        if (IsCancelled())
            return;
        // A column's own summary reads the rows itself, as it always has: under the lock.
        DataTable::ScopedLock lock(*table);
        column.customSummary->Compute(*this, c);
    }
}
