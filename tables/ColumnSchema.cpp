/*
 * Keeps column records in declaration order beside a map from key to position, so columns can be
 * found by number or by key.
 */
#include "tables/ColumnSchema.h"

void ColumnSchema::AddColumn(short type, const std::string& key, const std::string& label, bool showZero,
                             int width)
{
    if (type == -1 || key.empty())
        return;
    const int index = static_cast<int>(m_Columns.size());
    m_Columns.push_back(DataColumn{type, key, label.empty() ? key : label, showZero, width});
    m_KeyIndex.emplace(key, index);
}

void ColumnSchema::Clear()
{
    m_Columns.clear();
    m_KeyIndex.clear();
}

const std::string& ColumnSchema::GetLabel(int index) const
{
    // The caller gets a reference, so a miss needs a string that outlives the call.
    static const std::string empty;
    const DataColumn* column = GetColumn(index);
    return column ? column->label : empty;
}

int ColumnSchema::GetIndex(const std::string& key) const
{
    const auto it = m_KeyIndex.find(key);
    return it == m_KeyIndex.end() ? -1 : it->second;
}
