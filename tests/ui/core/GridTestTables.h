// Tables the grid tests show: a quote table as the stream fills it, and
// helpers to fill rows of any type.
#pragma once

#include <memory>
#include <string>

#include "tables/DataTable.h"
#include "tables/TopicTable.h"
#include "ui/core/GridRowView.h"

namespace QuoteColumn
{
constexpr int Code = 0;   // text, the key
constexpr int Last = 1;   // float
constexpr int Change = 2; // short
constexpr int Volume = 3; // double
constexpr int Freq = 4;   // int
constexpr int Time = 5;   // date-time
constexpr int Halted = 6; // bool
} // namespace QuoteColumn

inline void DeclareQuoteColumns(DataTable& table)
{
    table.AddColumn(ColumnType::Text, "CODE", "Code", false, 60);
    table.AddColumn(ColumnType::Float, "LAST", "Last", false, 60);
    table.AddColumn(ColumnType::Short, "CHG", "Chg", false, 40);
    table.AddColumn(ColumnType::Double, "VOLUME", "Volume", false, 80);
    table.AddColumn(ColumnType::Int, "FREQ", "Freq", false, 50);
    table.AddColumn(ColumnType::DateTime, "TIME", "Time", false, 80);
    table.AddColumn(ColumnType::Bool, "HALTED", "Halted", false, 40);
    table.SetKeyColumn(QuoteColumn::Code);
}

inline std::shared_ptr<DataTable> MakeQuoteTable()
{
    auto table = std::make_shared<DataTable>();
    DeclareQuoteColumns(*table);
    return table;
}

/// A subscribed quote topic, as the engine holds it.
inline TopicTablePtr MakeQuoteTopic(const std::string& key)
{
    auto topic = std::make_shared<TopicTable>();
    topic->Key = key;
    DeclareQuoteColumns(topic->Table);
    return topic;
}

/// Inserts or updates a quote the way the stream does: in place when the key exists.
inline void PutQuote(DataTable& table, const std::string& code, float last, short change = 0,
                     double volume = 0, int freq = 0)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRow(code);
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetString(QuoteColumn::Code, code);
    }
    row->SetFloat(QuoteColumn::Last, last);
    row->SetShort(QuoteColumn::Change, change);
    row->SetDouble(QuoteColumn::Volume, volume);
    row->SetInt(QuoteColumn::Freq, freq);
    table.CommitRow();
}

/// Three blue chips, in this row order: BBCA, TLKM, ASII.
inline std::shared_ptr<DataTable> MakeThreeQuotes()
{
    auto table = MakeQuoteTable();
    PutQuote(*table, "BBCA", 9875, 25, 1500, 10);
    PutQuote(*table, "TLKM", 3950, -10, 800, 30);
    PutQuote(*table, "ASII", 5125, 0, 0, 20);
    return table;
}

/// Writes a cell of whatever kind the value holds.
inline void SetCell(DataRow& row, int column, const CellValue& value)
{
    switch (value.GetKind())
    {
    case CellValue::KindBool:
        row.SetBool(column, value.ToBool());
        break;
    case CellValue::KindChar:
        row.SetChar(column, value.ToChar());
        break;
    case CellValue::KindShort:
        row.SetShort(column, value.ToShort());
        break;
    case CellValue::KindInt:
        row.SetInt(column, value.ToInt());
        break;
    case CellValue::KindInt64:
        row.SetInt64(column, value.ToInt64());
        break;
    case CellValue::KindFloat:
        row.SetFloat(column, value.ToFloat());
        break;
    case CellValue::KindDouble:
        row.SetDouble(column, value.ToDouble());
        break;
    case CellValue::KindDateTime:
        row.SetDateTime(column, value.ToDateTime());
        break;
    default:
        row.SetString(column, value.ToString());
        break;
    }
}

/// A column showing data column `dataColumn`, with everything else left at its default.
inline GridColumn ShowColumn(int dataColumn, const char* label = "", int precision = 0)
{
    GridColumn column;
    column.label = label;
    column.dataColumn = dataColumn;
    column.precision = precision;
    column.sortable = true;
    return column;
}
