/*
 * Shows running trades on a fixed number of lines that are written round and round, each new trade
 * replacing the oldest line. DoRebuild turns the table's append count into one running trade
 * number per line, not a table row. GetLineTrade picks the number for a displayed line and RingRow
 * folds it into a table row. GetLineText and GetLineStyle take the table's lock before they call
 * RingRow and keep it while they read the row.
 */
#include "panels/market/core/RunningTradeRing.h"

#include <wx/defs.h>

#include "tables/DataTable.h"
#include "ui/core/NumberText.h"

namespace
{
// The lowest byte is red and the highest blue, so 0x00FFFF is full red and green.
constexpr int kGrey = 0xCCCCCC;   // (204,204,204)
constexpr int kYellow = 0x00FFFF; // (255,255,0)

// One view column. The constructor adds the entries in turn, so an entry's place in the array is
// its view column number, which differs from `dataColumn`.
struct RingColumn
{
    const char* label;
    int dataColumn;
    int align;
    int textColour;
    int precision;
};

// Data columns of the engine's ring: 1 time, 2 code, 3 board, 5 price,
// 6 volume, 7 change, 8 change in percent, 9 to 12 the parties.
constexpr RingColumn kRingColumns[] = {
    {"Time", 1, wxALIGN_LEFT, kGrey, 0},   {"Code", 2, wxALIGN_LEFT, kGrey, 0},
    {"Mkt", 3, wxALIGN_LEFT, kGrey, 0},    {"Prc", 5, wxALIGN_RIGHT, kYellow, 0},
    {"Vol", 6, wxALIGN_RIGHT, kGrey, 0},   {"+/-", 7, wxALIGN_RIGHT, kYellow, 0},
    {"(%)", 8, wxALIGN_RIGHT, kYellow, 2}, {"B", 9, wxALIGN_CENTRE, kGrey, 0},
    {"Buy", 10, wxALIGN_CENTRE, kGrey, 0}, {"Sell", 11, wxALIGN_CENTRE, kGrey, 0},
    {"S", 12, wxALIGN_CENTRE, kGrey, 0},
};

/// The ring's own order: its line number, a short.
constexpr int kLineNumberColumn = 0;
} // namespace

RunningTradeRing::RunningTradeRing() : GridRowView(kRingRows)
{
    for (const RingColumn& entry : kRingColumns)
    {
        GridColumn column;
        column.label = entry.label;
        column.width = 30;
        column.dataColumn = entry.dataColumn;
        column.horizontalAlign = entry.align;
        column.verticalAlign = wxALIGN_CENTRE_VERTICAL;
        column.textColour = entry.textColour;
        column.backColour = 0;
        // Only the change in percent starts out descending.
        column.defaultAscending = entry.dataColumn != 8;
        column.precision = entry.precision;
        column.showZero = true;
        column.sortable = true;
        AddColumn(column);
    }
}

bool RunningTradeRing::DoRebuild()
{
    const DataTable* table = GetDataTable();
    if (table == nullptr)
        return false;
    // -1 is the ring's own order; a view column sorts by its data column.
    const int sortColumn = GetSortColumn();
    const GridColumn* sorted = sortColumn < 0 ? nullptr : GetColumn(sortColumn);
    // A view column that GetColumn does not find becomes -1, which the range check under the lock
    // turns away.
    const int dataColumn = sortColumn < 0 ? kLineNumberColumn : sorted ? sorted->dataColumn : -1;
    const int lines = GetVisibleRows();

    int count = 0;
    {
        // The lock covers only the checks and the copy of the append count; the list below is
        // worked out from that copy.
        DataTable::ScopedLock lock(*table);
        // The generation moves with the version and with a Clear, which sets the version back to 0.
        const std::uint64_t generation = table->GetGeneration();
        if (m_Seen && m_SeenTable == table && m_SeenSortColumn == sortColumn &&
            m_SeenGeneration == generation)
            return false;
        if (dataColumn < 0 || dataColumn >= table->GetColumnCount())
            return false;
        // Stored before the type check, so that a sort on an unsupported column is remembered.
        // Going back to the ring's own order then differs from the column seen last and rebuilds,
        // even if no trade came in between.
        m_SeenSortColumn = sortColumn;
        if (table->GetSchema().GetType(dataColumn) != ColumnType::Short)
            return false;
        count = table->GetAppendCount();
        m_SeenGeneration = generation;
    }

    std::vector<int>& staging = StagingRows();
    staging.clear();
    // No line, no list: the lap arithmetic needs n > 0.
    if (lines > 0)
    {
        const int lap = count / lines;
        const int written = count % lines;
        for (int i = 0; i < lines; ++i)
        {
            if (i < written)
                staging.push_back(lap * lines + i);
            else if (lap > 0)
                staging.push_back((lap - 1) * lines + i);
        }
    }
    // A cancelled rebuild records nothing, so the next one starts afresh.
    if (IsCancelled())
    {
        // The new generation is already stored above; without clearing the flag, the next call
        // could take the unfinished list for a current one.
        m_Seen = false;
        return false;
    }
    m_SeenTable = table;
    m_Seen = true;
    return true;
}

std::optional<int> RunningTradeRing::GetLineTrade(int line) const
{
    const std::vector<int>& shown = GetShownRows();
    const int count = static_cast<int>(shown.size());
    if (line < 0 || line >= count)
        return std::nullopt;
    return shown[static_cast<std::size_t>(IsAscending() ? line : count - 1 - line)];
}

int RunningTradeRing::RingRow(const DataTable& table, int line) const
{
    const std::optional<int> trade = GetLineTrade(line);
    if (!trade || *trade < 0)
        return -1;
    // Trade numbers keep growing past the ring's size, so the remainder finds the row: trade
    // kRingRows + 3 sits in row 3. A row the table does not have yet gives -1.
    const int ringRow = *trade % kRingRows;
    return ringRow < table.GetRowCount() ? ringRow : -1;
}

std::string RunningTradeRing::GetLineText(int line, int col) const
{
    const DataTable* table = GetDataTable();
    const GridColumn* column = GetColumn(col);
    if (table == nullptr || column == nullptr || col >= kColumnCount)
        return {};
    // Held until the text is built, because `row` and `cell` refer to the table's own data.
    DataTable::ScopedLock lock(*table);
    const int ringRow = RingRow(*table, line);
    const DataRow* row = ringRow < 0 ? nullptr : table->GetRow(ringRow);
    if (row == nullptr)
        return {};
    const int dataColumn = column->dataColumn;
    const CellValue& cell = row->GetCell(dataColumn);
    switch (table->GetSchema().GetType(dataColumn))
    {
    case ColumnType::Text:
    {
        std::string text;
        row->GetString(dataColumn, text);
        return text;
    }
    case ColumnType::Char:
        return std::string(1, cell.ToChar());
    case ColumnType::Short:
        return std::to_string(cell.ToShort());
    case ColumnType::Int:
        return std::to_string(cell.ToInt());
    case ColumnType::Float:
    case ColumnType::Double:
        // The column's precision matters only here; whole numbers are written plainly.
        return FormatNumber(GetNumberLocale(), column->precision, cell.ToDouble());
    default:
        return {};
    }
}

std::optional<GridCellStyle> RunningTradeRing::GetLineStyle(int line, int col) const
{
    const DataTable* table = GetDataTable();
    const GridColumn* column = GetColumn(col);
    if (table == nullptr || column == nullptr || col >= kColumnCount || col == kBoard)
        return std::nullopt;
    DataTable::ScopedLock lock(*table);
    const int ringRow = RingRow(*table, line);
    const DataRow* row = ringRow < 0 ? nullptr : table->GetRow(ringRow);
    if (row == nullptr)
        return std::nullopt;
    GridCellStyle style;
    style.backColour = column->backColour;
    if (col == kTime || col == kCode)
    {
        const int lines = GetVisibleRows();
        // Guards the two divisions by `lines` that follow.
        if (lines <= 0)
            return std::nullopt;
        const int count = table->GetAppendCount();
        const int lap = count / lines;
        const int position = count % lines;
        const bool evenLap = lap % 2 == 0;
        style.textColour =
            (evenLap && line < position) || (!evenLap && line >= position) ? kEvenLapColour : kOddLapColour;
        style.strikethrough = row->IsStrikethrough(column->dataColumn);
        return style;
    }
    const int own = row->GetTextColour(column->dataColumn);
    // A negative colour means the cell sets none; white is then used, not the column's own text
    // colour.
    style.textColour = own >= 0 ? own : kWhite;
    return style;
}
