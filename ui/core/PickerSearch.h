#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class DataTable;
class SearchDatabase;

/// The searches behind the pickers' type-ahead, over the first column of a
/// bound table (rows in commit order), a name map and an approximate-search
/// database. Headless: the popups call them and act on the row they return.
///
/// Any thread; each walk of a table holds that table's lock, one table at a
/// time. A null table holds no rows.
namespace PickerSearch
{
/// Search text (name upper-cased, white space removed) -> code.
using NameMap = std::map<std::string, std::string>;

/// One approximate query: the texts whose similarity to `query` reaches
/// `threshold`, in the database's own order. The seam through which the
/// searches reach a database, so a caller can count or record the queries.
using ApproximateQuery = std::function<std::vector<std::string>(const std::string& query, double threshold)>;

/// The overlap-measure query of a database; the database must outlive it.
ApproximateQuery OverlapQuery(const SearchDatabase& database);

/// Where a search's row came from: the list's own search (the picker then
/// may take the row as its value) or the name search (it never does).
struct Result
{
    int row = -1;
    bool fromList = false;
    bool operator==(const Result&) const = default;
};

/// The first-column text of a row (by commit position): empty for a null
/// table, a row beyond the row count, a short row or a first column that is
/// not of the text type.
std::string FirstColumnText(const DataTable* table, int row);

/// The list's own item search: the first row from the top whose first-column
/// text begins with (partial) or equals `text`, ignoring the case of ASCII
/// letters; an empty text
/// matches row 0 of a table that has rows. -1 when none does.
int ItemSearch(const DataTable* table, std::string_view text, bool partial);

/// The list search of the plain pickers: as ItemSearch, but an empty text
/// finds nothing.
int ListSearch(const DataTable* table, std::string_view text, bool partial);

/// The last resort of the name searches: the first map key, in key order,
/// that holds `text` as a case-sensitive byte substring ("" is in every key)
/// and whose code an exact item search finds; that row, or -1.
int NameMapWalk(const DataTable* table, const NameMap& names, std::string_view text);

/// The stock picker's search. The item search first (a hit is fromList);
/// then the query at 0.8, lowered by 0.1f while the new threshold stays
/// above 0.2f (at most six queries) until one gives results; of the first
/// 11 results, those longer than five characters are passed over when the
/// text holds "-", and the first not passed over decides: a map key gives
/// the item search of its code, any other text -1. With no results at any
/// threshold, NameMapWalk.
Result StockSearch(const DataTable* table, const NameMap& names, const ApproximateQuery& query,
                   const std::string& text, bool partial);

/// The broker picker's search. Up to two characters, the item search only
/// (a hit is fromList). Longer, one query at 0.6: the first of its first 11
/// results that is a map key whose code the item search finds; no such
/// result, -1; no results at all, NameMapWalk.
Result BrokerSearch(const DataTable* table, const NameMap& names, const ApproximateQuery& query,
                    const std::string& text, bool partial);
} // namespace PickerSearch
