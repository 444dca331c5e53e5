/*
 * Fills, reads, resets and copies a row's cells and attributes. Access by key resolves the key
 * through the schema and then goes on to the method by index. A cell write may widen the row to
 * the schema's column count, while a read never does. Colours and marks lie in sequences parallel
 * to the cells but can be longer, since an attribute may be set first; code that touches both has
 * to mind the two lengths.
 */
#include "tables/DataRow.h"

#include <algorithm>

#include <wx/datetime.h>

namespace
{
// Grows only: a sequence already at or past the size keeps its length, and existing entries keep
// their values.
template <typename T>
void ExtendTo(std::vector<T>& sequence, int size, const T& fill)
{
    if (static_cast<int>(sequence.size()) < size)
        sequence.resize(static_cast<std::size_t>(size), fill);
}
} // namespace

CellValue DataRow::ZeroValue(short typeCode)
{
    switch (typeCode)
    {
    case ColumnType::Bool:
        return CellValue(false);
    case ColumnType::Char:
        // The cast picks the constructor and with it the cell's kind; a bare 0 would make an int
        // cell.
        return CellValue(char(0));
    case ColumnType::Short:
        return CellValue(short(0));
    case ColumnType::Int:
        return CellValue(0);
    case ColumnType::Int64:
        return CellValue(std::int64_t(0));
    case ColumnType::Float:
        return CellValue(0.0f);
    case ColumnType::Double:
        return CellValue(0.0);
    default:
        // Text, and the date codes: a date cell is an empty text until a writer
        // stores a date-time, so it reads as invalid and the grids show it blank.
        return CellValue(std::string());
    }
}

void DataRow::ExtendCells()
{
    // The schema is read without a null check because PrepareCell gets here only after InSchema
    // accepted the column. On a fresh row of five columns, SetInt(3, 7) makes five zero cells
    // here, then writes 7 into the fourth.
    const int count = m_Schema->GetColumnCount();
    for (int i = static_cast<int>(m_Cells.size()); i < count; ++i)
        m_Cells.push_back(ZeroValue(m_Schema->GetType(i)));
    // The attribute sequences may already be longer (a colour set before
    // any cell): only the missing entries get their defaults.
    ExtendTo(m_TextColours, count, -1);
    ExtendTo(m_BackColours, count, -1);
    ExtendTo(m_Highlight, count, Bit(0));
    ExtendTo(m_Strikethrough, count, Bit(0));
}

const CellValue& DataRow::NoCell()
{
    // One shared cell serves every miss, so GetCell can return a reference; it is const, so no
    // reader can alter it for the others.
    static const CellValue none;
    return none;
}

void DataRow::GetShort(int column, short& out) const
{
    const CellValue* cell = FindCell(column);
    out = cell ? cell->ToShort() : short(0);
}

void DataRow::GetInt(int column, int& out) const
{
    const CellValue* cell = FindCell(column);
    out = cell ? cell->ToInt() : 0;
}

void DataRow::GetInt64(int column, std::int64_t& out) const
{
    const CellValue* cell = FindCell(column);
    out = cell ? cell->ToInt64() : 0;
}

void DataRow::GetFloat(int column, float& out) const
{
    const CellValue* cell = FindCell(column);
    out = cell ? cell->ToFloat() : 0.0f;
}

void DataRow::GetDouble(int column, double& out) const
{
    const CellValue* cell = FindCell(column);
    out = cell ? cell->ToDouble() : 0.0;
}

void DataRow::GetString(int column, std::string& out) const
{
    const CellValue* cell = FindCell(column);
    // A text is copied into the caller's buffer, which keeps its room.
    if (const std::optional<std::string_view> text = cell ? cell->GetText() : std::nullopt)
        out.assign(*text);
    else
        out = cell ? cell->ToString() : std::string();
}

bool DataRow::SetDateTime(int column, const wxDateTime& value)
{
    if (!PrepareCell(column))
        return false;
    m_Cells[static_cast<std::size_t>(column)].AssignDateTime(value);
    return true;
}

void DataRow::GetDateTime(int column, wxDateTime& out) const
{
    if (const CellValue* cell = FindCell(column))
        out = cell->ToDateTime();
}

int DataRow::KeyColumn(const std::string& key) const
{
    // The setters by key pass a -1 on unchecked: PrepareCell and SetAttribute cast it to a huge
    // unsigned number, which fails their size test, and InSchema then rejects it as negative.
    return m_Schema ? m_Schema->GetIndex(key) : -1;
}

bool DataRow::SetIntByKey(const std::string& key, int value)
{
    return SetInt(KeyColumn(key), value);
}
bool DataRow::SetInt64ByKey(const std::string& key, std::int64_t value)
{
    return SetInt64(KeyColumn(key), value);
}
bool DataRow::SetFloatByKey(const std::string& key, float value)
{
    return SetFloat(KeyColumn(key), value);
}
bool DataRow::SetDoubleByKey(const std::string& key, double value)
{
    return SetDouble(KeyColumn(key), value);
}
bool DataRow::SetBoolByKey(const std::string& key, bool value)
{
    return SetBool(KeyColumn(key), value);
}
bool DataRow::SetStringByKey(const std::string& key, const std::string& value)
{
    return SetString(KeyColumn(key), value);
}
bool DataRow::SetDateTimeByKey(const std::string& key, const wxDateTime& value)
{
    return SetDateTime(KeyColumn(key), value);
}
bool DataRow::SetTextColourByKey(const std::string& key, int colour)
{
    return SetTextColour(KeyColumn(key), colour);
}

void DataRow::GetIntByKey(const std::string& key, int& out) const
{
    const int column = KeyColumn(key);
    // Needed because GetInt would write 0 for column -1, while an unknown key must leave the
    // caller's value alone.
    if (column >= 0)
        GetInt(column, out);
}

void DataRow::GetDoubleByKey(const std::string& key, double& out) const
{
    const int column = KeyColumn(key);
    if (column >= 0)
        GetDouble(column, out);
}

void DataRow::GetStringByKey(const std::string& key, std::string& out) const
{
    const int column = KeyColumn(key);
    if (column >= 0)
        GetString(column, out);
}

void DataRow::GetDateTimeByKey(const std::string& key, wxDateTime& out) const
{
    const int column = KeyColumn(key);
    if (column >= 0)
        GetDateTime(column, out);
}

void DataRow::ClearHighlights()
{
    // Only the bits of existing cells; the sequence keeps its length.
    const std::size_t bits = std::min(m_Highlight.size(), m_Cells.size());
    std::fill(m_Highlight.begin(), m_Highlight.begin() + static_cast<std::ptrdiff_t>(bits), Bit(0));
}

void DataRow::ResetCells()
{
    // This restores the kind as well as the value: SetDouble on an Int column leaves a double
    // cell, which becomes int 0 again here.
    for (std::size_t i = 0; i < m_Cells.size(); ++i)
        m_Cells[i] = ZeroValue(m_Schema ? m_Schema->GetType(static_cast<int>(i)) : ColumnType::Text);
}

void DataRow::TakeForReaders(const DataRow& from)
{
    // Assigned, not rebuilt: a row taken again keeps its buffers, its texts' among them.
    m_Cells = from.m_Cells;
    m_TextColours = from.m_TextColours;
    m_BackColours = from.m_BackColours;
    m_Strikethrough = from.m_Strikethrough;
    // Widened first so that the loop below stays in range; bits this row holds beyond the source's
    // length are kept.
    if (m_Highlight.size() < from.m_Highlight.size())
        m_Highlight.resize(from.m_Highlight.size(), Bit(0));
    // Marks add up: 1,0,0 here and 0,1,0 in the source give 1,1,0.
    for (std::size_t i = 0; i < from.m_Highlight.size(); ++i)
        m_Highlight[i] |= from.m_Highlight[i];
}

void DataRow::TakeWhole(const DataRow& from)
{
    m_Cells = from.m_Cells;
    m_TextColours = from.m_TextColours;
    m_BackColours = from.m_BackColours;
    // Replaced, not merged as in TakeForReaders: a mark that the source lacks is lost here.
    m_Highlight = from.m_Highlight;
    m_Strikethrough = from.m_Strikethrough;
}
