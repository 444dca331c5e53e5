#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/CellValue.h"
#include "tables/ColumnSchema.h"

/// One row of a table: a cell per column plus, per cell, a text colour, a
/// background colour, a highlight bit and a strike-through bit.
///
/// Cells are filled lazily: a row never written has no cells, and the first
/// write extends it to the schema's width with cells typed by their columns.
/// Colours are 0x00BBGGRR ints, -1 meaning the column's default.
/// No lock: a row of a table is read and written under that table's lock.
class DataRow
{
public:
    /// A row bound to no schema: every setter fails.
    DataRow() = default;
    explicit DataRow(const ColumnSchema* schema) : m_Schema(schema) {}

    const ColumnSchema* GetSchema() const { return m_Schema; }

    // Setters by column index: false when unbound, negative or not below the column count.
    // A cell is written in place (the record handlers write dozens per record).
    bool SetBool(int column, bool value) { return Put(column, value); }
    bool SetBoolFromInt(int column, int value) { return Put(column, value != 0); }
    bool SetChar(int column, char value) { return Put(column, value); }
    bool SetShort(int column, short value) { return Put(column, value); }
    bool SetInt(int column, int value) { return Put(column, value); }
    bool SetInt64(int column, std::int64_t value) { return Put(column, value); }
    bool SetFloat(int column, float value) { return Put(column, value); }
    bool SetDouble(int column, double value) { return Put(column, value); }
    bool SetString(int column, std::string_view value)
    {
        if (!PrepareCell(column))
            return false;
        m_Cells[static_cast<std::size_t>(column)].AssignText(value);
        return true;
    }
    bool SetDateTime(int column, const wxDateTime& value);

    // Getters by column index: a missing cell writes 0, 0.0 or an empty text;
    // GetDateTime leaves its out value unchanged.
    void GetShort(int column, short& out) const;
    void GetInt(int column, int& out) const;
    void GetInt64(int column, std::int64_t& out) const;
    void GetFloat(int column, float& out) const;
    void GetDouble(int column, double& out) const;
    void GetString(int column, std::string& out) const;
    void GetDateTime(int column, wxDateTime& out) const;

    // Setters by field key: false for an unknown key or an unbound row.
    bool SetIntByKey(const std::string& key, int value);
    bool SetInt64ByKey(const std::string& key, std::int64_t value);
    bool SetFloatByKey(const std::string& key, float value);
    bool SetDoubleByKey(const std::string& key, double value);
    bool SetBoolByKey(const std::string& key, bool value);
    bool SetStringByKey(const std::string& key, const std::string& value);
    bool SetDateTimeByKey(const std::string& key, const wxDateTime& value);
    /// As SetTextColour on the column of the key.
    bool SetTextColourByKey(const std::string& key, int colour);

    // Getters by field key: an unknown key leaves the out value unchanged.
    void GetIntByKey(const std::string& key, int& out) const;
    void GetDoubleByKey(const std::string& key, double& out) const;
    void GetStringByKey(const std::string& key, std::string& out) const;
    void GetDateTimeByKey(const std::string& key, wxDateTime& out) const;

    // Per-cell attributes: false when unbound or outside the schema.
    bool SetTextColour(int column, int colour) { return SetAttribute(m_TextColours, column, -1, colour); }
    bool SetBackColour(int column, int colour) { return SetAttribute(m_BackColours, column, -1, colour); }
    bool SetHighlight(int column) { return SetAttribute(m_Highlight, column, Bit(0), Bit(1)); }
    bool SetStrikethrough(int column, bool on)
    {
        return SetAttribute(m_Strikethrough, column, Bit(0), Bit(on));
    }
    /// -1 where no colour was set. In line: a grid's compare and paint read
    /// them for every cell in sight.
    int GetTextColour(int column) const { return AttributeAt(m_TextColours, column, -1); }
    int GetBackColour(int column) const { return AttributeAt(m_BackColours, column, -1); }
    bool IsHighlighted(int column) const { return AttributeAt(m_Highlight, column, Bit(0)) != 0; }
    bool IsStrikethrough(int column) const { return AttributeAt(m_Strikethrough, column, Bit(0)) != 0; }
    /// Clears every highlight bit.
    void ClearHighlights();

    /// The number of cells written so far (0 or the column count).
    int GetCellCount() const { return static_cast<int>(m_Cells.size()); }
    /// The cells in column order, GetCellCount() of them: a reader that takes
    /// several cells of a row finds them with one look at the row.
    const CellValue* GetCells() const { return m_Cells.data(); }
    /// The cell of a column below GetCellCount(), unchecked, for a writer of
    /// many cells of one row that checked the count once: the row's width
    /// and its cells' types stay as the checked setters would keep them.
    CellValue& CellBelowCount(int column) { return m_Cells[static_cast<std::size_t>(column)]; }
    /// The text colour of a column below GetCellCount(), unchecked: every
    /// attribute sequence is at least as wide as the cells.
    int& TextColourBelowCount(int column) { return m_TextColours[static_cast<std::size_t>(column)]; }
    /// Marks the cell of a column below GetCellCount() as changed, unchecked.
    void SetHighlightBelowCount(int column) { m_Highlight[static_cast<std::size_t>(column)] = 1; }
    /// A cell; a default (bool false) cell outside the row. Bool and char
    /// columns are read through this with ToBool and ToChar.
    const CellValue& GetCell(int column) const
    {
        const CellValue* cell = FindCell(column);
        return cell ? *cell : NoCell();
    }

    /// Gives every existing cell the zero value of its column's type; the
    /// number of cells, the colours and the bits stay as they are.
    void ResetCells();

    /// A table's readers' copy takes a row of the writer's: its cells,
    /// colours and strike-through bits, and its highlight bits besides the
    /// ones this row holds (a mark stays until a reader clears it). The
    /// schema stays this row's (the copy's, with the same columns).
    void TakeForReaders(const DataRow& from);
    /// Every cell, colour and bit of `from`, into this row's buffers; the
    /// schema stays this row's.
    void TakeWhole(const DataRow& from);

    /// The zero value of a fresh cell of a column type code.
    static CellValue ZeroValue(short typeCode);

    // Raw sequences, for tests and for readers that copy whole rows.
    const std::vector<int>& GetTextColours() const { return m_TextColours; }
    const std::vector<int>& GetBackColours() const { return m_BackColours; }
    /// The bits as one byte each, 0 or 1.
    const std::vector<std::uint8_t>& GetHighlightBits() const { return m_Highlight; }
    const std::vector<std::uint8_t>& GetStrikethroughBits() const { return m_Strikethrough; }

private:
    friend class PackedRows; // unpacks into a row's sequences

    template <typename T>
    static T AttributeAt(const std::vector<T>& sequence, int column, T fallback)
    {
        if (column < 0 || column >= static_cast<int>(sequence.size()))
            return fallback;
        return sequence[static_cast<std::size_t>(column)];
    }
    bool InSchema(int column) const
    {
        return m_Schema != nullptr && column >= 0 && column < m_Schema->GetColumnCount();
    }
    /// Makes the row wide enough for a cell write; false outside the schema.
    /// A row never holds more cells or attributes than its schema has
    /// columns (the schema only shrinks through DataTable::Reset, which
    /// drops its rows), so a column below the count written is in it.
    bool PrepareCell(int column)
    {
        if (static_cast<std::size_t>(column) < m_Cells.size()) [[likely]]
            return true;
        if (!InSchema(column))
            return false;
        ExtendCells();
        return true;
    }
    /// Gives the row a typed zero cell and default attributes for every column.
    void ExtendCells();
    /// Sets one entry of an attribute sequence, which first grows to the
    /// schema's width with `fill` on its own (a colour may come before any cell).
    template <typename Sequence, typename T>
    bool SetAttribute(Sequence& sequence, int column, T fill, T value)
    {
        if (static_cast<std::size_t>(column) < sequence.size()) [[likely]]
        {
            sequence[static_cast<std::size_t>(column)] = value;
            return true;
        }
        if (!InSchema(column))
            return false;
        const auto count = static_cast<std::size_t>(m_Schema->GetColumnCount());
        if (sequence.size() < count) [[unlikely]]
            Grow(sequence, count, fill);
        sequence[static_cast<std::size_t>(column)] = value;
        return true;
    }
    /// The growth of an attribute sequence, out of the writers' inline path.
    template <typename Sequence, typename T>
    [[gnu::noinline]] static void Grow(Sequence& sequence, std::size_t count, T fill)
    {
        sequence.resize(count, fill);
    }
    template <typename T>
    bool Put(int column, const T& value)
    {
        if (!PrepareCell(column))
            return false;
        m_Cells[static_cast<std::size_t>(column)].Assign(value);
        return true;
    }
    const CellValue* FindCell(int column) const
    {
        if (column < 0 || column >= static_cast<int>(m_Cells.size()))
            return nullptr;
        return &m_Cells[static_cast<std::size_t>(column)];
    }
    /// The default cell GetCell gives outside the row.
    static const CellValue& NoCell();
    int KeyColumn(const std::string& key) const;

    const ColumnSchema* m_Schema = nullptr;
    std::vector<CellValue> m_Cells;
    std::vector<int> m_TextColours;
    std::vector<int> m_BackColours;
    // A byte a bit: a readers' copy adds a row's marks to its own a row at
    // a time, and a board clears them for every row.
    using Bit = std::uint8_t;
    std::vector<Bit> m_Highlight;
    std::vector<Bit> m_Strikethrough;
};
