/*
 * Fills the tables behind the board's pickers from the remark table. Build takes one copied
 * snapshot and routes each remark to a list by its type. RebuildSubSectors looks up the sector's
 * code in the list that Build filled, so until Build has run it yields only the "ALL SUBSECTORS"
 * row.
 */
#include "panels/market/core/StockQuoteLists.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/reference/ReferenceColumns.h"

namespace
{
void DeclareList(DataTable& list, std::initializer_list<std::pair<const char*, int>> columns)
{
    for (const auto& [key, width] : columns)
        list.AddColumn(ColumnType::Text, key, key, false, width);
    list.SetKeyColumn(0);
}

/// Adds a row of texts; refused (by the key) when the first is empty or taken.
void AddListRow(DataTable& list, std::initializer_list<std::string> cells)
{
    DataTable::ScopedLock lock(list);
    DataRow* row = list.BeginRow();
    int column = 0;
    // Fewer cells than columns is allowed: the "ALL" rows set only the first column and carry no
    // code.
    for (const std::string& cell : cells)
        row->SetString(column++, cell);
    list.CommitRow();
}

struct Remark
{
    std::string type;
    std::string value;
    std::string description;
};

/// The remarks in row order, copied under the remark table's lock and used
/// after it: a list is a table too, and no two table locks are ever held.
std::vector<Remark> ReadRemarks(const DataTable& remarks)
{
    std::vector<Remark> read;
    DataTable::ScopedLock lock(remarks);
    const int count = remarks.GetRowCount();
    read.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        if (const DataRow* row = remarks.GetRow(i))
            read.push_back({row->GetCell(RemarkColumn::Type).ToString(),
                            row->GetCell(RemarkColumn::Value).ToString(),
                            row->GetCell(RemarkColumn::Description).ToString()});
    return read;
}

// Types are compared as text, so "18" matches but "018" does not.
bool IsNotationType(const std::string& type)
{
    for (int number = 18; number <= 29; ++number)
        if (type == std::to_string(number))
            return true;
    return false;
}
} // namespace

StockQuoteLists::StockQuoteLists()
{
    DeclareList(m_BoardList, {{"BOARD", 200}, {"CODE", 200}});
    DeclareList(m_SectorList, {{"SECT", 200}, {"CODE", 200}});
    DeclareList(m_SubSectorList, {{"SUBSECT", 300}, {"CODE", 300}, {"SUBCODE", 300}});
    // Declared by hand because DeclareList uses one text as both key and label, and the third
    // column here needs two different ones.
    m_NotationList.AddColumn(ColumnType::Text, "TYPE", "TYPE", false, 40);
    m_NotationList.AddColumn(ColumnType::Text, "CODE", "CODE", false, 200);
    m_NotationList.AddColumn(ColumnType::Text, "Desc", "Description", false, 300);
    m_NotationList.SetKeyColumn(0);
}

void StockQuoteLists::Build(const DataTable& remarks)
{
    AddListRow(m_BoardList, {"ALL"});
    AddListRow(m_SectorList, {"ALL SECTORS"});
    for (const auto& [type, value, description] : ReadRemarks(remarks))
    {
        // Sectors and boards are keyed by description, notations by value. Two sectors with the
        // same description therefore keep only the first, while two notations with the same
        // description both stay.
        if (type == "14")
            AddListRow(m_SectorList, {description, value});
        else if (IsNotationType(type))
            AddListRow(m_NotationList, {value, description});
        else if (type == "4")
            AddListRow(m_BoardList, {description, value});
    }
}

void StockQuoteLists::RebuildSubSectors(const DataTable& remarks, const std::string& sector)
{
    m_SubSectorList.Clear();
    AddListRow(m_SubSectorList, {"ALL SUBSECTORS"});
    if (sector == "ALL SECTORS")
        return;
    // The code is copied out so that the sector list's lock ends with the block; the loop below
    // locks the remark table and then the sub-sector list.
    std::string code;
    {
        DataTable::ScopedLock lock(m_SectorList);
        const DataRow* found = m_SectorList.FindRow(sector);
        if (found == nullptr)
            return;
        code = found->GetCell(1).ToString();
    }
    // This is a prefix match: code "A1" takes the values "A1" and "A12" but not "A2". An empty
    // code would take every type-"15" remark.
    for (const auto& [type, value, description] : ReadRemarks(remarks))
        if (type == "15" && value.size() >= code.size() && value.compare(0, code.size(), code) == 0)
            AddListRow(m_SubSectorList, {description});
}
