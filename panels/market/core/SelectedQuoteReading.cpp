/*
 * Copies what the quote box needs out of the engine's tables into plain values. Each read takes
 * the table's lock, finds the row by key and copies its cells before the lock goes at the end of
 * the scope. The figures are laid out for FormatQuoteLabels, while the notation texts and the
 * remark lookup are the inputs of BuildQuoteNotations.
 */
#include "panels/market/core/SelectedQuoteReading.h"

#include "tables/DataTable.h"

namespace
{

// Columns of the engine's quote table.
enum QuoteColumn
{
    // These are positions in the engine's row, so they must move with its layout; the gaps are
    // columns the box does not read.
    kPrevious = 4,
    kOpen = 5,
    kClose = 6,
    kHigh = 7,
    kLow = 8,
    kChange = 13,
    kChangePercent = 14,
    kVolume = 17,
    kValue = 18,
    kIep = 41,
    kIev = 42,
    kIbp = 44,
    kIbv = 45,
    kIop = 46,
    kIov = 47,
};

// Columns of the stock list and of the remark table.
constexpr int kRemarks2 = 11;
constexpr int kStockType = 12;
constexpr int kDescription = 3;

// The result of GetDouble is ignored: a cell it cannot read leaves the 0 in place.
double Number(const DataRow& row, int column)
{
    double value = 0;
    row.GetDouble(column, value);
    return value;
}

} // namespace

std::optional<QuoteFigures> ReadQuoteFigures(const DataTable& quotes, std::string_view rowKey)
{
    // Taken before FindRow and held until return, because the row pointer is used for all the
    // reads below.
    DataTable::ScopedLock lock(quotes);
    const DataRow* row = quotes.FindRow(rowKey);
    if (row == nullptr)
        return std::nullopt;
    QuoteFigures f;
    f.previous = Number(*row, kPrevious);
    f.open = Number(*row, kOpen);
    f.close = Number(*row, kClose);
    f.high = Number(*row, kHigh);
    f.low = Number(*row, kLow);
    f.change = Number(*row, kChange);
    f.changePercent = Number(*row, kChangePercent);
    f.volume = Number(*row, kVolume);
    f.value = Number(*row, kValue);
    f.iep = Number(*row, kIep);
    f.iev = Number(*row, kIev);
    f.bidPrice = Number(*row, kIbp);
    f.bidVolume = Number(*row, kIbv);
    f.offerPrice = Number(*row, kIop);
    f.offerVolume = Number(*row, kIov);
    // Read under the same lock as the numbers, so a figure and its colour belong to the same tick.
    // Columns whose label colour is fixed or computed are not asked.
    f.openColour = row->GetTextColour(kOpen);
    f.closeColour = row->GetTextColour(kClose);
    f.highColour = row->GetTextColour(kHigh);
    f.lowColour = row->GetTextColour(kLow);
    f.changeColour = row->GetTextColour(kChange);
    f.iepColour = row->GetTextColour(kIep);
    f.bidPriceColour = row->GetTextColour(kIbp);
    f.offerPriceColour = row->GetTextColour(kIop);
    return f;
}

std::optional<StockNotationTexts> ReadStockNotationTexts(const DataTable& stocks, std::string_view code)
{
    DataTable::ScopedLock lock(stocks);
    const DataRow* row = stocks.FindRow(code);
    if (row == nullptr)
        return std::nullopt;
    StockNotationTexts texts;
    // A text that is not filled stays empty, and empty remarks make BuildQuoteNotations return an
    // incomplete result.
    row->GetString(kRemarks2, texts.remarks);
    row->GetString(kStockType, texts.stockType);
    return texts;
}

RemarkLookup RemarkTableLookup(const DataTable& remarks)
{
    // The table is captured by reference and searched anew on each call, so rows added after the
    // lookup was made are found.
    return [&remarks](const std::string& key) -> std::optional<std::string>
    {
        DataTable::ScopedLock lock(remarks);
        const DataRow* row = remarks.FindRow(key);
        if (row == nullptr)
            return std::nullopt;
        // An empty description is returned as an empty string, not as nothing: the caller still
        // shows the code of such a remark.
        std::string description;
        row->GetString(kDescription, description);
        return description;
    };
}
