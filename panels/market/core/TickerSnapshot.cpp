/*
 * Copies figures out of three tables into one snapshot, skipping a part whose tables have not
 * changed. Read compares generations without a lock, then a helper locks the table, copies its
 * rows and reports the generation they belong to. The caller carries Seen from one call to the
 * next, and it advances only after a part was copied to its end. Seen is plain data, so calls
 * sharing one must not overlap.
 */
#include "panels/market/core/TickerSnapshot.h"

#include <algorithm>

#include "engine/stream/MarketColumns.h"
#include "tables/DataTable.h"

namespace
{
std::int64_t Generation(const DataTable& table)
{
    // Signed, so that generation 0 compares above the -1 that Seen starts with. In an unsigned
    // 64-bit comparison -1 would be the largest value and the first copy would never run.
    return static_cast<std::int64_t>(table.GetGeneration());
}

bool Listed(const std::vector<std::string>& codes, const std::string& code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

TickerIndexFigures ReadFigures(const DataRow* row)
{
    TickerIndexFigures figures;
    // Present stays false for a missing row, which is how LeftBox knows to leave out the close.
    if (row == nullptr)
        return figures;
    figures.Present = true;
    row->GetDouble(IndexColumn::Previous, figures.Previous);
    row->GetDouble(IndexColumn::Close, figures.Close);
    row->GetDouble(IndexColumn::Change, figures.Change);
    row->GetDouble(IndexColumn::ChangePercent, figures.ChangePercent);
    row->GetDouble(IndexColumn::High, figures.High);
    row->GetDouble(IndexColumn::Low, figures.Low);
    row->GetDouble(IndexColumn::Value, figures.Value);
    row->GetDouble(IndexColumn::Frequency, figures.Frequency);
    row->GetDouble(IndexColumn::Volume, figures.Volume);
    figures.ChangeColour = row->GetTextColour(IndexColumn::Change);
    figures.HighColour = row->GetTextColour(IndexColumn::High);
    figures.LowColour = row->GetTextColour(IndexColumn::Low);
    return figures;
}

// The generation is read under the lock that guards the rows, so the copy
// and the generation it is remembered by belong together.
void ReadIndices(const DataTable& table, TickerSnapshot& snapshot, std::int64_t& generation,
                 const std::atomic<bool>& closing)
{
    DataTable::ScopedLock lock(table);
    generation = Generation(table);
    const int count = table.GetRowCount();
    // A negative count cast to size_t would ask for an enormous reserve, hence the floor of 0.
    snapshot.Indices.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int position = 0; position < count && !closing.load(); ++position)
    {
        const DataRow* row = table.GetRow(position);
        if (row == nullptr)
            continue;
        TickerIndexItem item;
        row->GetString(IndexColumn::Code, item.Code);
        row->GetDouble(IndexColumn::Close, item.Close);
        item.CloseColour = row->GetTextColour(IndexColumn::Close);
        row->GetDouble(IndexColumn::Change, item.Change);
        snapshot.Indices.push_back(std::move(item));
    }
    // Looked up while the lock is still held, so both rows match the list just copied. After a
    // stop these lookups still run, but Read discards the result.
    snapshot.Composite = ReadFigures(table.FindRow("COMPOSITE"));
    snapshot.Issi = ReadFigures(table.FindRow("ISSI"));
}

/// Appends an item for each row, in table order, whose code is one of
/// `codes`; `fill` reads the row's figures. Stops early when the ticker closes.
template <class Item, class Fill>
std::int64_t ReadListed(const DataTable& table, int codeColumn, const std::vector<std::string>& codes,
                        std::vector<Item>& items, const std::atomic<bool>& closing, Fill fill)
{
    DataTable::ScopedLock lock(table);
    const int count = table.GetRowCount();
    std::string code;
    for (int position = 0; position < count && !closing.load(); ++position)
    {
        const DataRow* row = table.GetRow(position);
        if (row == nullptr)
            continue;
        row->GetString(codeColumn, code);
        if (!Listed(codes, code))
            continue;
        Item item;
        // Copied rather than moved, because the same string is the buffer for the next row.
        item.Code = code;
        fill(*row, item);
        items.push_back(std::move(item));
    }
    // The return value is computed before the lock's destructor runs, so this generation still
    // belongs to the rows copied above.
    return Generation(table);
}

std::int64_t ReadWorldIndices(const DataTable& table, std::vector<TickerWorldItem>& items,
                              const std::atomic<bool>& closing)
{
    return ReadListed(table, WorldIndexColumn::Code, TickerSnapshot::WorldCodes(), items, closing,
                      [](const DataRow& row, TickerWorldItem& item)
                      {
                          row.GetDouble(WorldIndexColumn::Previous, item.Previous);
                          row.GetDouble(WorldIndexColumn::Close, item.Close);
                          row.GetDouble(WorldIndexColumn::Change, item.Change);
                      });
}

std::int64_t ReadRates(const DataTable& table, std::vector<TickerRateItem>& items,
                       const std::atomic<bool>& closing)
{
    return ReadListed(table, CurrencyColumn::Code, TickerSnapshot::RateCodes(), items, closing,
                      [](const DataRow& row, TickerRateItem& item)
                      { row.GetDouble(CurrencyColumn::LastIdr, item.LastIdr); });
}
} // namespace

const std::vector<std::string>& TickerSnapshot::WorldCodes()
{
    // Built once on the first call, which C++ makes thread-safe, so the returned reference stays
    // valid for callers on other threads.
    static const std::vector<std::string> codes = {"N225", "HSI", "STI",    "KLSE", "KS11",
                                                   "DJIA", "SPX", "DJ.FUT", "GDAXI"};
    return codes;
}

const std::vector<std::string>& TickerSnapshot::RateCodes()
{
    static const std::vector<std::string> codes = {"USDIDR", "EURIDR", "GBPIDR",
                                                   "JPYIDR", "CNYIDR", "SGDIDR"};
    return codes;
}

TickerSnapshot TickerSnapshot::Read(const DataTable& indices, const DataTable& worldIndices,
                                    const DataTable& rates, Seen& seen, const std::atomic<bool>& closing)
{
    TickerSnapshot snapshot;
    if (closing.load())
        return snapshot;

    // Generations only ever rise, so a look without the lock tells whether
    // the rows may have changed; the copy then takes the lock.
    if (Generation(indices) > seen.Index)
    {
        std::int64_t generation = 0;
        ReadIndices(indices, snapshot, generation, closing);
        if (closing.load())
            return TickerSnapshot();
        snapshot.HasIndices = true;
        seen.Index = generation;
    }

    if (closing.load())
        return snapshot;
    // Neither generation falls, so a rise in one cannot be cancelled by the other. With 7 and 4
    // copied, 11 is remembered; rates at 5 make 12, and both tables are read again.
    if (Generation(worldIndices) + Generation(rates) > seen.WorldAndRates)
    {
        // The two locks are taken one after the other, so a table may change in between. If the
        // world indices were copied at 7 and move to 8 while the rates are copied at 5, 12 is
        // stored and the next look finds 13.
        const std::int64_t world = ReadWorldIndices(worldIndices, snapshot.WorldIndices, closing);
        const std::int64_t rate = ReadRates(rates, snapshot.Rates, closing);
        // The index part is complete and its generation already stored in Seen, so dropping it
        // here would lose that change until the table changes again. HasWorldAndRates stays false,
        // so rows already in the other two lists do not count.
        if (closing.load())
            return snapshot.HasIndices ? snapshot : TickerSnapshot();
        snapshot.HasWorldAndRates = true;
        seen.WorldAndRates = world + rate;
    }
    return snapshot;
}
