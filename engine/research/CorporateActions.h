#pragma once

#include <array>
#include <atomic>
#include <locale>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <wx/datetime.h>

class DataTable;
class Servers;

/// The kinds of corporate action the report host lists, each with its
/// table in Research.
enum class CorpActionKind
{
    Rups,
    Warrants,
    Rights,
    CashDividend,
    StockDividend,
    ReverseSplit,
    StockSplit,
};

/// Every kind, in the order a refresh of all of them starts them.
inline constexpr std::array<CorpActionKind, 7> kCorpActionKinds = {
    CorpActionKind::Rups,         CorpActionKind::Warrants,      CorpActionKind::Rights,
    CorpActionKind::CashDividend, CorpActionKind::StockDividend, CorpActionKind::ReverseSplit,
    CorpActionKind::StockSplit};

/// The report host's corporate actions: a GET of the corporate-action base +
/// the kind's path, without the session's cookies. Replies are read into
/// records outside any lock; the records then go into the kind's table one
/// row at a time, each row under one hold of the table's lock. Rows are
/// only added: an id the table holds keeps its values, and nothing is
/// removed.
namespace CorporateActions
{
/// One cell of a record, of the type of its table column.
using Cell = std::variant<int, float, double, std::string, wxDateTime>;
/// One action, its cells in the table's column order; cell 0 is the id.
using Record = std::vector<Cell>;

/// What a reply came to: `result` 1 when it was read (also with no usable
/// item), -1 when it was empty, not JSON or not of the kind's shape.
struct Reply
{
    int result = -1;
    std::vector<Record> records;
};

/// "/announcement?page=1&limit=5000", "/type?actionType=1&page=1&limit=5000", ...
std::string_view Path(CorpActionKind kind);

/// Reads a reply of `kind`. RUPS needs an object with "status" exactly
/// "success" and a "data" array (else 1 and nothing); cash dividends an
/// object with a "data" array, the others an array (else -1). Items
/// without an integer "id" within 32 bits are skipped; a field of another
/// JSON type stays blank. Ratios are "old : new" grouped in `numbers`.
Reply Read(CorpActionKind kind, std::string_view body, const std::locale& numbers);

/// Adds the records whose id `table` does not hold yet; any thread, no
/// lock of `table` held by the caller.
void Commit(DataTable& table, const std::vector<Record>& records);

/// GETs the kind's list and commits it into `table`: 1 or -1 as Read, and
/// -1 for a failed transfer or another status than 200, the table
/// unchanged. Blocks for the transfer: worker threads only; `stop`, when
/// given, ends it once set.
int Load(const Servers& servers, CorpActionKind kind, DataTable& table, const std::locale& numbers,
         const std::atomic<bool>* stop = nullptr);
} // namespace CorporateActions
