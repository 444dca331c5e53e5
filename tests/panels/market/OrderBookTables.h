/*
 * Builds a small book in memory from a list of levels, so that window tests can check exact prices
 * instead of a moving market. Each level becomes one row, and the caller shares ownership of the
 * finished table.
 */
#pragma once
// An order-book topic table with the engine's first five columns, keyed by
// price, for the ladder's window tests.
#include <memory>
#include <vector>

#include "tables/DataTable.h"

namespace order_book_tables
{
// Zero volume and frequency mean the level is missing on that side: {990, 300, 3, 0, 0} is a bid
// only.
struct BookLevel
{
    float price;
    double bidVolume;
    int bidFrequency;
    double offerVolume;
    int offerFrequency;
};

inline std::shared_ptr<DataTable> PriceKeyedBook(const std::vector<BookLevel>& levels)
{
    auto table = std::make_shared<DataTable>();
    table->AddColumn(ColumnType::Float, "PRICE", "Price", false, 60);
    table->AddColumn(ColumnType::Double, "BVOLUME", "BVol", false, 120);
    table->AddColumn(ColumnType::Int, "BFREQUENCY", "BFreq", false, 80);
    table->AddColumn(ColumnType::Double, "OVOLUME", "OVol", false, 120);
    table->AddColumn(ColumnType::Int, "OFREQUENCY", "OFreq", false, 80);
    table->SetKeyColumn(0);
    // Held until the function returns, so each row is begun, filled and committed under one lock.
    DataTable::ScopedLock lock(*table);
    for (const BookLevel& level : levels)
    {
        DataRow* row = table->BeginRow();
        row->SetFloat(0, level.price);
        row->SetDouble(1, level.bidVolume);
        row->SetInt(2, level.bidFrequency);
        row->SetDouble(3, level.offerVolume);
        row->SetInt(4, level.offerFrequency);
        table->CommitRow();
    }
    return table;
}
} // namespace order_book_tables
