#pragma once

#include <string>

#include "panels/market/core/TextFilterRowView.h"

/// The currency board's rows: the rates of one base currency, exactly as
/// the table spells it. The "Last" column follows the base: "IDR" shows the
/// rupiah rate, "USD" the dollar rate; another base keeps the column as it
/// is. Threads as TextFilterRowView.
class CurrencyRowView : public TextFilterRowView
{
public:
    /// The view column that shows the rate.
    static constexpr int LastColumn = 2;

    explicit CurrencyRowView(int reserve = 2000);

    /// The base rows are filtered by from the next rebuild on; moves the
    /// "Last" column for "IDR" and "USD". Needs the table and the columns.
    void SetBase(const std::string& base);
    std::string GetBase() const { return GetFilterText(); }

protected:
    /// Whether the row's base equals the filter. Inside a rebuild, under the table's lock.
    bool RowPassesFilters(int dataRow, const DataRow& row) override;
};
