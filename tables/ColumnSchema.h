#pragma once

#include <map>
#include <string>
#include <vector>

/// Column type codes used in every table declaration.
namespace ColumnType
{
constexpr short Text = 0;
constexpr short Bool = 1;
constexpr short Char = 2;
constexpr short Short = 3;
constexpr short Int = 4;
constexpr short Int64 = 5;
constexpr short Float = 6;  ///< prices
constexpr short Double = 7; ///< volumes, values, amounts
constexpr short DateTime = 8;
constexpr short Date = 9;
constexpr short Time = 10;
} // namespace ColumnType

/// One column of a table: its type code, field key, label, show-zero flag and width.
struct DataColumn
{
    short type = ColumnType::Text;
    std::string key;
    std::string label;     ///< equals the key when declared empty
    bool showZero = false; ///< grids print a zero or empty value instead of a blank cell
    int width = 0;         ///< preferred width in pixels
};

/// The ordered columns of a table and the map from field key to column index.
/// Built once before the table holds rows; read-only afterwards (no lock).
class ColumnSchema
{
public:
    /// Appends a column. Ignored for type -1 or an empty key. A key that is
    /// already mapped keeps its old index: the record is appended but no key
    /// lookup reaches it and the column count does not grow.
    void AddColumn(short type, const std::string& key, const std::string& label, bool showZero, int width);
    /// Removes every column and key.
    void Clear();

    /// The number of distinct keys, which is the number of addressable columns.
    int GetColumnCount() const { return static_cast<int>(m_KeyIndex.size()); }
    /// The number of column records, duplicates included.
    int GetRecordCount() const { return static_cast<int>(m_Columns.size()); }
    /// The record of a column; nullptr outside the schema.
    const DataColumn* GetColumn(int index) const
    {
        if (index < 0 || index >= static_cast<int>(m_Columns.size()))
            return nullptr;
        return &m_Columns[static_cast<std::size_t>(index)];
    }
    /// The column's label, or an empty text outside the schema.
    const std::string& GetLabel(int index) const;
    /// The column's type code, or -1 outside the schema.
    short GetType(int index) const
    {
        const DataColumn* column = GetColumn(index);
        return column ? column->type : short(-1);
    }
    /// The index of a key, or -1 when the schema does not hold it.
    int GetIndex(const std::string& key) const;

private:
    std::vector<DataColumn> m_Columns;
    std::map<std::string, int> m_KeyIndex;
};
