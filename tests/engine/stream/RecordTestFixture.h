#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceData.h"

/// An engine that has not connected (subscriptions are counted and their
/// records dropped), with helpers that put the reference rows record
/// handlers read in place and read back the rows they write.
class RecordTestFixture : public ::testing::Test
{
protected:
    /// The quote row code "." board.
    void SetQuote(const std::string& code, const std::string& board, float previous, float high, float low)
    {
        DataTable& table = m_Engine.GetMarket().GetStockQuoteTable().Table;
        DataTable::ScopedLock lock(table);
        const std::string id = code + "." + board;
        DataRow* row = table.FindRow(id);
        if (!row)
        {
            row = table.BeginRow();
            row->SetStringByKey("ID", id);
        }
        row->SetFloatByKey("PREVIOUS", previous);
        row->SetFloatByKey("HIGH", high);
        row->SetFloatByKey("LOW", low);
        table.CommitRow();
    }

    void ListBroker(const std::string& code, int colour)
    {
        DataTable& table = m_Engine.GetReference().GetBrokerListTable();
        DataTable::ScopedLock lock(table);
        DataRow* row = table.BeginRow();
        row->SetStringByKey("BROKER_CODE", code);
        row->SetIntByKey("BROKER_COLOR", colour);
        table.CommitRow();
    }

    /// A listed stock in a sector, and the sector's colour.
    void ListStock(const std::string& code, short sector, int sectorColour)
    {
        DataTable& table = m_Engine.GetReference().GetStockListTable();
        {
            DataTable::ScopedLock lock(table);
            DataRow* row = table.BeginRow();
            row->SetStringByKey("STOCK_CODE", code);
            row->SetShort(table.GetSchema().GetIndex("SECTOR"), sector);
            table.CommitRow();
        }
        m_Engine.GetReference().SetSector(sector, {"Sector", sectorColour});
    }

    /// A copy of the row, so that no row pointer outlives the table's lock.
    template <typename Find>
    static DataRow Row(DataTable& table, Find find)
    {
        DataTable::ScopedLock lock(table);
        const DataRow* row = find(table);
        EXPECT_NE(row, nullptr);
        return row ? *row : DataRow();
    }

    static DataRow RowAtPrice(DataTable& table, float price)
    {
        return Row(table, [price](DataTable& t) { return t.FindRowByFloat(price); });
    }

    static DataRow RowByNumber(DataTable& table, std::int64_t number)
    {
        return Row(table, [number](DataTable& t) { return t.FindRowByInt64(number); });
    }

    static DataRow RowByKey(DataTable& table, const std::string& key)
    {
        return Row(table, [&key](DataTable& t) { return t.FindRow(key); });
    }

    static double Double(const DataRow& row, int column) { return row.GetCell(column).ToDouble(); }
    static int Int(const DataRow& row, int column) { return row.GetCell(column).ToInt(); }
    static std::string Text(const DataRow& row, int column) { return row.GetCell(column).ToString(); }

    TIKOProClass m_Engine;
};
