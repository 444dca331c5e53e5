#pragma once
// Shared by the ticker's layout and window tests: a rate row as the stream
// writes it, and a look-up of what a ticker picture shows.
#include <string>

#include "engine/stream/MarketColumns.h"
#include "panels/market/core/TickerLayout.h"
#include "tables/DataTable.h"

namespace ticker_test_data
{
inline void PutRate(DataTable& table, const std::string& code, double lastIdr)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(CurrencyColumn::Code, code);
    row->SetDouble(CurrencyColumn::LastIdr, lastIdr);
    table.CommitRow();
}

/// The first item of `picture` that shows `text`; nullptr when none does.
inline const TickerText* FindText(const TickerPicture& picture, const std::string& text)
{
    for (const TickerText& item : picture.Texts)
        if (item.Text == text)
            return &item;
    return nullptr;
}
} // namespace ticker_test_data
