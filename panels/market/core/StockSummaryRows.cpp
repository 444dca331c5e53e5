/*
 * Supplies the broker summary's rows, either as an ordinary grid or as two ranked lists side by
 * side. In the split view a rebuild copies the volumes under the table lock, ranks them without it
 * and writes table positions into the staging lists. The split getters go the other way: they turn
 * a grid cell into a table position through the shown lists and read the cell's current content
 * under the lock. The two atomic flags carry a view switch from the GUI thread to the rebuild.
 */
#include "panels/market/core/StockSummaryRows.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <wx/defs.h>

#include "tables/DataTable.h"
#include "ui/core/NumberText.h"

namespace
{
constexpr int kSummaryGrey = 0xCCCCCC;   // (204,204,204)
// The bytes run blue, green, red, so 0x00FFFF is blue 0 with green and red at 255.
constexpr int kSummaryYellow = 0x00FFFF; // (255,255,0)

GridColumn SummaryColumnOf(const char* label, int dataColumn, int align, int textColour, bool ascending,
                           bool includeEmpty, bool showZero, int summary)
{
    GridColumn column;
    column.label = label;
    column.width = 30;
    column.dataColumn = dataColumn;
    column.horizontalAlign = align;
    column.verticalAlign = wxALIGN_CENTRE_VERTICAL;
    column.textColour = textColour;
    column.backColour = 0;
    column.defaultAscending = ascending;
    column.includeEmptyInSort = includeEmpty;
    column.showZero = showZero;
    column.summaryType = summary;
    column.sortable = true;
    return column;
}

// The bounds test lets a row that has not received all its cells take part, with volume 0.
double SummaryCellAsDouble(const DataRow& row, int column)
{
    return column < row.GetCellCount() ? row.GetCell(column).ToDouble() : 0.0;
}

// A volume copied out beside its row's table position, so that ranking needs no table lock.
struct SummaryRankedRow
{
    double volume;
    int index;
};

// Largest first; the later row first among equals.
void RankSummaryRows(std::vector<SummaryRankedRow>& rows)
{
    // Volumes 50, 80, 50 at positions 0, 1, 2 rank as 1, 2, 0. Positions are unique, so no two
    // entries compare equal and the result is the same each time although std::sort is not stable.
    std::sort(rows.begin(), rows.end(),
              [](const SummaryRankedRow& a, const SummaryRankedRow& b)
              { return a.volume != b.volume ? a.volume > b.volume : a.index > b.index; });
}
} // namespace

StockSummaryRows::StockSummaryRows() : GridRowView(kReservedRows)
{
    AddColumn(SummaryColumnOf("Code", kBrokerColumn, wxALIGN_LEFT, kSummaryGrey, true, false, false,
                              SummaryType::None));
    AddColumn(SummaryColumnOf("B Vol", kBuyVolumeColumn, wxALIGN_RIGHT, kSummaryGrey, false, false, true,
                              SummaryType::Sum));
    AddColumn(SummaryColumnOf("S Vol", kSellVolumeColumn, wxALIGN_RIGHT, kSummaryGrey, false, false, true,
                              SummaryType::Sum));
    // Unlike the other three columns, this one asks for empty rows to be included when sorting by
    // it.
    AddColumn(SummaryColumnOf("N Vol", kNetVolumeColumn, wxALIGN_RIGHT, kSummaryYellow, false, true, true,
                              SummaryType::Sum));
}

void StockSummaryRows::SetSplitView(bool split)
{
    m_Split = split;
    // Set for either direction: only RebuildSplit clears the flag, so it simply waits while the
    // normal view is on.
    m_SplitStale = true;
    // The normal view's rebuild must not skip either: its last rows are stale.
    Invalidate();
}

bool StockSummaryRows::DoRebuild()
{
    if (!m_Split.load())
        return GridRowView::DoRebuild();
    return RebuildSplit();
}

bool StockSummaryRows::RebuildSplit()
{
    // Leaving here, before the flag is cleared, keeps a pending switch for the first rebuild that
    // has a table.
    const DataTable* table = GetDataTable();
    if (table == nullptr)
        return false;
    // Cleared before the work starts, so a switch made during the ranking sets it again and is not
    // lost. Each cancelled exit below must therefore set it back, or the next rebuild could be
    // skipped on an unchanged generation.
    const bool stale = m_SplitStale.exchange(false);
    // The generation, not the version: a table cleared and refilled (a
    // reconnect) can come back to the version it had.
    if (!stale && m_SeenGeneration == table->GetGeneration())
        return false;

    std::vector<SummaryRankedRow> buyers;
    std::vector<SummaryRankedRow> sellers;
    std::uint64_t generation = 0;
    {
        DataTable::ScopedLock lock(*table);
        // Read again under the lock so that the number belongs to the rows copied here; the table
        // may have moved on since the check above.
        generation = table->GetGeneration();
        const int count = table->GetRowCount();
        buyers.reserve(static_cast<std::size_t>(count));
        sellers.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            if (IsCancelled())
            {
                m_SplitStale = true;
                return false;
            }
            const DataRow* row = table->GetRow(i);
            if (row == nullptr)
                continue;
            // The table position is stored, not the place in the list, because skipped null rows
            // would make the two differ.
            buyers.push_back({SummaryCellAsDouble(*row, kBuyVolumeColumn), i});
            sellers.push_back({SummaryCellAsDouble(*row, kSellVolumeColumn), i});
        }
    }
    RankSummaryRows(buyers);
    RankSummaryRows(sellers);
    std::vector<int>& buyerRows = StagingRows();
    std::vector<int>& sellerRows = StagingSecondaryRows();
    buyerRows.clear();
    sellerRows.clear();
    for (const SummaryRankedRow& r : buyers)
        buyerRows.push_back(r.index);
    for (const SummaryRankedRow& r : sellers)
        sellerRows.push_back(r.index);
    ComputeSummaries();
    if (IsCancelled())
    {
        m_SplitStale = true;
        return false;
    }
    // Recorded only after a completed pass. Changes made to the table since the copy leave its
    // generation different from this one, so the next rebuild picks them up.
    m_SeenGeneration = generation;
    return true;
}

int StockSummaryRows::GetSplitRowCount() const
{
    return static_cast<int>(std::max(GetShownRows().size(), GetShownSecondaryRows().size()));
}

std::string StockSummaryRows::GetSplitLabel(int col)
{
    static const char* const labels[] = {"Buyer", "B Vol", "S Vol", "Seller"};
    return col >= 0 && col < 4 ? labels[col] : "";
}

int StockSummaryRows::SplitDataColumn(int col)
{
    static const int columns[] = {kBrokerColumn, kBuyVolumeColumn, kSellVolumeColumn, kBrokerColumn};
    return col >= 0 && col < 4 ? columns[col] : -1;
}

int StockSummaryRows::SplitDataRow(int row, int col) const
{
    if (col < 0 || col > 3 || row < 0)
        return -1;
    // With buyers 1, 2, 0 and sellers 2, 0, 1, grid row 0 reads table row 1 in columns 0 and 1 and
    // table row 2 in columns 2 and 3.
    const std::vector<int>& list = col < 2 ? GetShownRows() : GetShownSecondaryRows();
    return row < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(row)] : -1;
}

std::string StockSummaryRows::GetSplitCellText(int row, int col) const
{
    const DataTable* table = GetDataTable();
    const int dataRow = SplitDataRow(row, col);
    const int dataColumn = SplitDataColumn(col);
    const GridColumn* column = GetColumn(col);
    if (table == nullptr || dataRow < 0 || column == nullptr)
        return {};
    DataTable::ScopedLock lock(*table);
    // The position dates from the last rebuild and the table may have been cleared or refilled
    // since, so it is checked again under the lock before use.
    if (dataRow >= table->GetRowCount() || dataColumn >= table->GetColumnCount())
        return {};
    const DataRow* shown = table->GetRow(dataRow);
    if (shown == nullptr || dataColumn >= shown->GetCellCount())
        return {};
    const CellValue& cell = shown->GetCell(dataColumn);
    const DataColumn* schemaColumn = table->GetSchema().GetColumn(dataColumn);
    // The table's schema decides this, not the showZero that the constructor gives the grid
    // columns; only the precision below comes from the grid column.
    const bool showZero = schemaColumn != nullptr && schemaColumn->showZero;
    // Enough for the longest 32-bit int: "-2147483648" takes 11 characters and the terminator.
    char text[16];
    switch (table->GetSchema().GetType(dataColumn))
    {
    case ColumnType::Text:
    {
        std::string value;
        shown->GetString(dataColumn, value);
        return value;
    }
    case ColumnType::Char:
        if (!showZero && cell.ToChar() <= 0)
            return {};
        std::snprintf(text, sizeof text, "%c", cell.ToChar());
        return text;
    case ColumnType::Short:
    case ColumnType::Int:
        // Without showZero negative values are blank as well as zero: -5 and 0 show nothing, 7
        // shows "7".
        if (!showZero && cell.ToInt() <= 0)
            return {};
        std::snprintf(text, sizeof text, "%d", cell.ToInt());
        return text;
    case ColumnType::Float:
    case ColumnType::Double:
    {
        const double value = cell.ToDouble();
        // Written as a negation so that NaN, which is not greater than 0, is left blank too.
        if (!showZero && !(value > 0))
            return {};
        return FormatNumber(GetNumberLocale(), column->precision, value);
    }
    default:
        return {};
    }
}

std::optional<GridCellStyle> StockSummaryRows::GetSplitCellStyle(int row, int col) const
{
    // This is the normal view's column at the same position, so the fallback colour is the grey of
    // "Code" for the buyers and the yellow of "N Vol" for the sellers.
    const GridColumn* column = GetColumn(col);
    if ((col != 0 && col != 3) || column == nullptr)
        return std::nullopt;
    const DataTable* table = GetDataTable();
    const int dataRow = SplitDataRow(row, col);
    if (table == nullptr || dataRow < 0)
        return std::nullopt;
    GridCellStyle style{column->textColour, column->backColour, false};
    DataTable::ScopedLock lock(*table);
    if (dataRow >= table->GetRowCount())
        return std::nullopt;
    // The broker column is column 0, so one cell is enough for the colour reads below. A null or
    // empty row keeps the column's colours.
    if (const DataRow* shown = table->GetRow(dataRow); shown != nullptr && shown->GetCellCount() > 0)
    {
        const int text = shown->GetTextColour(kBrokerColumn);
        const int back = shown->GetBackColour(kBrokerColumn);
        // Negative means that no colour is set. Zero is black, a real colour, so it must pass this
        // test.
        if (text >= 0)
            style.textColour = text;
        if (back >= 0)
            style.backColour = back;
    }
    return style;
}
