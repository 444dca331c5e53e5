#include "panels/account/core/PortfolioHeader.h"

#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "ui/core/NumberText.h"

HeaderText HeaderNumber(const std::locale& locale, int decimals, double value)
{
    HeaderText shown{FormatNumber(locale, decimals, value), kHeaderZero};
    // The colour follows what the user reads: a value rounded to zero is no loss.
    if (shown.text != FormatNumber(locale, decimals, 0.0))
        shown.colour = value > 0 ? kHeaderPositive : kHeaderNegative;
    return shown;
}

std::array<HeaderText, kPortfolioHeaderFields.size()> InitialPortfolioHeader(const std::locale& locale)
{
    std::array<HeaderText, kPortfolioHeaderFields.size()> values;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const PortfolioHeaderField& field = kPortfolioHeaderFields[i];
        values[i] = field.decimals < 0 ? HeaderText{} : HeaderNumber(locale, field.decimals, 0.0);
    }
    return values;
}

std::optional<std::array<HeaderText, kPortfolioHeaderFields.size()>>
ReadPortfolioHeader(const DataTable& limits, const std::locale& locale)
{
    DataTable::ScopedLock lock(limits);
    const DataRow* row = limits.GetRowCount() > 0 ? limits.GetRow(0) : nullptr;
    if (row == nullptr)
        return std::nullopt;
    std::array<HeaderText, kPortfolioHeaderFields.size()> values;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const PortfolioHeaderField& field = kPortfolioHeaderFields[i];
        if (field.decimals < 0)
        {
            row->GetStringByKey(field.column, values[i].text);
            continue;
        }
        double value = 0;
        row->GetDoubleByKey(field.column, value);
        values[i] = HeaderNumber(locale, field.decimals, value);
    }
    return values;
}
