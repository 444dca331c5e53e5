/*
 * Turns trading-limit and settlement rows into the texts and colours the portfolio panel shows,
 * and picks the colours of a skin. The header functions walk kPortfolioHeaderFields, so each value
 * sits at the same index as its label, and numbers get their text and colour from HeaderNumber.
 */
#include "panels/account/core/PortfolioHeader.h"

#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "ui/core/NumberText.h"

HeaderText HeaderNumber(const std::locale& locale, int decimals, double value)
{
    // Starts in the zero colour, which stands unless the text differs from that of a formatted 0;
    // 0.4 without decimals reads "0" and stays yellow.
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
        // Negative decimals mark a text field, which starts empty and without a colour.
        values[i] = field.decimals < 0 ? HeaderText{} : HeaderNumber(locale, field.decimals, 0.0);
    }
    return values;
}

std::array<HeaderText, kPortfolioHeaderFields.size()> EmptyPortfolioHeader()
{
    return {};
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
            // Only the text is written, so the colour stays kHeaderNoColour.
            row->GetStringByKey(field.column, values[i].text);
            continue;
        }
        double value = 0;
        row->GetDoubleByKey(field.column, value);
        values[i] = HeaderNumber(locale, field.decimals, value);
    }
    return values;
}

std::array<std::optional<SettlementDay>, kSettlementDays> ReadSettlementDays(const DataTable& days,
                                                                             const std::locale& locale)
{
    std::array<std::optional<SettlementDay>, kSettlementDays> shown;
    DataTable::ScopedLock lock(days);
    for (int i = 0; i < days.GetRowCount(); ++i)
    {
        const DataRow* row = days.GetRow(i);
        // A null row or a missing DAY leaves -1, which the range test below rejects, so the row is
        // not used when null.
        int day = -1;
        if (row != nullptr)
            row->GetIntByKey("DAY", day);
        // The first row of a day wins: with DAY 1, 1 and 5, the second is a repeat and the third
        // is out of range, so only T + 1 is filled.
        if (day < 0 || day >= static_cast<int>(shown.size()) || shown[static_cast<std::size_t>(day)])
            continue;
        SettlementDay column;
        double value = 0;
        row->GetStringByKey("DATE", column.date);
        row->GetDoubleByKey("VALUE", value);
        column.value = HeaderNumber(locale, 0, value);
        shown[static_cast<std::size_t>(day)] = column;
    }
    return shown;
}

// The names are compared exactly, so "dark" gets the default look.
PortfolioLook PortfolioLookOf(const std::string& skin)
{
    if (skin == "Dark")
        return {0x000000, 0xF0F0F0, true};
    if (skin == "Material")
        return {0x000000, 0xFFFFFF, true};
    return {0x101010, 0xC0C0C0, false};
}
