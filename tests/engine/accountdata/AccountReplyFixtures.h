/*
 * Helpers for the account reply tests: Reply loads a saved reply, and the others read a cell, a
 * colour or a row's position while holding the table's lock, with a fallback value in place of a
 * missing row.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tables/DataTable.h"

namespace account_reply_fixtures
{
/// A reply saved in tests/data/accountdata.
inline std::string Reply(const std::string& name)
{
    std::string path = TICKORA_TEST_DATA_DIR "/accountdata/";
    path += name;
    // Binary mode keeps the line endings of the reply exactly as saved.
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A cell of the row at `position`, read under the table's lock.
inline double DoubleAt(const DataTable& table, int position, int column)
{
    DataTable::ScopedLock lock(table);
    // Stays -999 when there is no row, so a comparison with a real figure fails instead of
    // crashing.
    double value = -999;
    if (const DataRow* row = table.GetRow(position))
        row->GetDouble(column, value);
    return value;
}

inline std::string TextAt(const DataTable& table, int position, int column)
{
    DataTable::ScopedLock lock(table);
    std::string value = "(no row)";
    if (const DataRow* row = table.GetRow(position))
        row->GetString(column, value);
    return value;
}

inline int ColourAt(const DataTable& table, int position, int column)
{
    DataTable::ScopedLock lock(table);
    const DataRow* row = table.GetRow(position);
    return row ? row->GetTextColour(column) : -999;
}

/// The row of a text key's position, or -1.
inline int PositionOf(const DataTable& table, std::string_view key)
{
    // A linear search that compares the key column as text and returns the first match.
    DataTable::ScopedLock lock(table);
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        std::string text;
        table.GetRow(i)->GetString(table.GetKeyColumn(), text);
        if (text == key)
            return i;
    }
    return -1;
}

// Red is in the lowest byte, so Yellow is Red and Green combined.
inline constexpr int Green = 0x00FF00;
inline constexpr int Red = 0x0000FF;
inline constexpr int Yellow = 0x00FFFF;
} // namespace account_reply_fixtures
