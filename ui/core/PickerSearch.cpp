#include "ui/core/PickerSearch.h"

#include <algorithm>
#include <cstddef>

#include "engine/reference/SearchDatabase.h"
#include "tables/DataTable.h"

namespace
{
char PickerFoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Whether a first-column text begins with (partial) or equals the searched
/// text, ignoring the case of ASCII letters: codes and names of the exchange
/// are ASCII, and a fold that does not hang on the C library's locale finds
/// the same row wherever the program runs.
bool PickerTextMatches(std::string_view cell, std::string_view text, bool partial)
{
    if (partial ? cell.size() < text.size() : cell.size() != text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (PickerFoldAscii(cell[i]) != PickerFoldAscii(text[i]))
            return false;
    return true;
}

/// The number of characters of a UTF-8 text.
std::size_t PickerCharacterCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

/// At most this many results of an approximate query are looked at.
constexpr std::size_t PickerExaminedResults = 11;
} // namespace

namespace PickerSearch
{
ApproximateQuery OverlapQuery(const SearchDatabase& database)
{
    return [&database](const std::string& query, double threshold)
    {
        return database.Retrieve(query, SearchDatabase::Overlap, threshold);
    };
}

std::string FirstColumnText(const DataTable* table, int row)
{
    std::string text;
    if (table == nullptr || row < 0 || table->GetSchema().GetType(0) != ColumnType::Text)
        return text;
    DataTable::ScopedLock lock(*table);
    if (row >= table->GetRowCount())
        return text;
    if (const DataRow* data = table->GetRow(row))
        data->GetString(0, text);
    return text;
}

int ItemSearch(const DataTable* table, std::string_view text, bool partial)
{
    if (table == nullptr)
        return -1;
    DataTable::ScopedLock lock(*table);
    const int count = table->GetRowCount();
    if (text.empty())
        return count > 0 ? 0 : -1;
    if (table->GetSchema().GetType(0) != ColumnType::Text)
        return -1;
    for (int row = 0; row < count; ++row)
    {
        const DataRow* data = table->GetRow(row);
        if (data == nullptr)
            continue;
        const std::optional<std::string_view> cell = data->GetCell(0).GetText();
        if (cell && PickerTextMatches(*cell, text, partial))
            return row;
    }
    return -1;
}

int ListSearch(const DataTable* table, std::string_view text, bool partial)
{
    return text.empty() ? -1 : ItemSearch(table, text, partial);
}

int NameMapWalk(const DataTable* table, const NameMap& names, std::string_view text)
{
    for (const auto& [key, code] : names)
    {
        if (key.find(text) == std::string::npos)
            continue;
        const int row = ItemSearch(table, code, false);
        if (row >= 0)
            return row;
    }
    return -1;
}

Result StockSearch(const DataTable* table, const NameMap& names, const ApproximateQuery& query,
                   const std::string& text, bool partial)
{
    const int listRow = ItemSearch(table, text, partial);
    if (listRow >= 0)
        return {listRow, true};

    // The step and the bound are single-precision constants on a double
    // threshold: 0.8 down to about 0.3, six queries at most.
    double threshold = 0.8;
    std::vector<std::string> results = query(text, threshold);
    while (results.empty())
    {
        threshold -= 0.1f;
        if (!(threshold > 0.2f))
            break;
        results = query(text, threshold);
    }
    if (results.empty())
        return {NameMapWalk(table, names, text), false};

    // A code with a dash (rights, warrants) was already tried against the
    // list; only results short enough to be such codes stay in the running.
    const bool dashed = text.find('-') != std::string::npos;
    const std::size_t examined = std::min(results.size(), PickerExaminedResults);
    for (std::size_t i = 0; i < examined; ++i)
    {
        if (dashed && results[i].size() > 5)
            continue;
        const auto found = names.find(results[i]);
        return {found == names.end() ? -1 : ItemSearch(table, found->second, partial), false};
    }
    return {};
}

Result BrokerSearch(const DataTable* table, const NameMap& names, const ApproximateQuery& query,
                    const std::string& text, bool partial)
{
    if (PickerCharacterCount(text) <= 2)
    {
        const int row = ItemSearch(table, text, partial);
        return {row, row >= 0};
    }
    const std::vector<std::string> results = query(text, 0.6);
    if (results.empty())
        return {NameMapWalk(table, names, text), false};
    const std::size_t examined = std::min(results.size(), PickerExaminedResults);
    for (std::size_t i = 0; i < examined; ++i)
    {
        const auto found = names.find(results[i]);
        if (found == names.end())
            continue;
        const int row = ItemSearch(table, found->second, partial);
        if (row >= 0)
            return {row, false};
    }
    return {};
}
} // namespace PickerSearch
