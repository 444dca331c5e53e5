/*
 * Turns a table of trade history into the one the grid shows, with a computed value in place of
 * the fee. DeclareShown has to run on the shown table first, because Fill writes cells by column
 * index. Fill copies the rows out, cuts them before the fee and computes the value while
 * refilling.
 */
#include "panels/account/core/TradeHistoryRows.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tables/KeyedRowCopy.h"

void TradeHistoryRows::DeclareShown(DataTable& shown)
{
    // The engine's history columns with the value in the fee's place.
    shown.Reset();
    // The columns are added in the order of the Column enum, whose values serve as cell indexes; a
    // change to one needs the same change to the other.
    shown.AddColumn(ColumnType::Text, "TRADE_NO", "", false, 80);
    shown.AddColumn(ColumnType::DateTime, "TRANS_DATE", "", false, 60);
    shown.AddColumn(ColumnType::Text, "STOCK", "", false, 60);
    shown.AddColumn(ColumnType::Text, "BUYSELL", "", true, 30);
    shown.AddColumn(ColumnType::Float, "PRICE", "", true, 30);
    shown.AddColumn(ColumnType::Int, "VOLUME", "", true, 30);
    shown.AddColumn(ColumnType::Int, "VOLUME_LOT", "", true, 30);
    shown.AddColumn(ColumnType::Double, "VALUE", "", true, 30);
    shown.SetKeyColumn(TradeNumber);
}

void TradeHistoryRows::Fill(DataTable& shown, const DataTable& history)
{
    std::vector<KeyedRowCopy::Cells> rows = KeyedRowCopy::CopyOut(history);
    // The fee is not shown: its cell would not fit the value's column.
    for (KeyedRowCopy::Cells& cells : rows)
        cells.resize(static_cast<std::size_t>(Value));
    KeyedRowCopy::Refill(shown, std::move(rows),
                         [](DataRow& row, std::size_t)
                         {
                             float price = 0;
                             int shares = 0;
                             row.GetFloat(Price, price);
                             row.GetInt(Volume, shares);
                             // Both factors are widened first, since int times float is computed
                             // in float, where 16777217 shares at price 1 would come out as
                             // 16777216. 500 shares at 1250 give 625000.
                             row.SetDouble(Value, static_cast<double>(shares) * static_cast<double>(price));
                         });
}
