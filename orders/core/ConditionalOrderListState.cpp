/*
 * Builds the list's own rows from the engine's conditional orders and decides what a click on them
 * sends. Merge copies rows and colours under the engine's lock, reads the current marks under the
 * shown table's lock, then refills the shown table, finding each mark again by id and each colour
 * by index. ToggleOf and BulkValue both rest on IsPending and UsesEqualOperator, and choose
 * between a value to send, a refusal and nothing.
 */
#include "orders/core/ConditionalOrderListState.h"

#include <map>
#include <utility>

#include "engine/accountdata/ConditionalOrders.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tables/KeyedRowCopy.h"
#include "trading/OrderListState.h"

namespace CondCol = ConditionalOrderColumn;

namespace
{
// An engine row as held after the engine's lock is gone: the cells are copied, and no DataRow
// pointer is kept.
struct Copied
{
    KeyedRowCopy::Cells cells;
    int sideColour = -1;
    int statusColour = -1;
};
} // namespace

void ConditionalOrderListState::Merge(DataTable& shown, const DataTable& engine)
{
    std::vector<Copied> rows;
    {
        DataTable::ScopedLock lock(engine);
        const int count = engine.GetRowCount();
        for (int position = 0; position < count; ++position)
        {
            const DataRow* row = engine.GetRow(position);
            if (row == nullptr || row->GetCellCount() == 0)
                continue;
            // Starts at 0, so a row whose Id cell leaves it untouched is skipped together with ids
            // of 0 or below.
            int id = 0;
            row->GetInt(CondCol::Id, id);
            if (id <= 0)
                continue;
            Copied copy;
            copy.cells.assign(row->GetCells(), row->GetCells() + row->GetCellCount());
            copy.sideColour = row->GetTextColour(CondCol::BuySell);
            copy.statusColour = row->GetTextColour(CondCol::Status);
            rows.push_back(std::move(copy));
        }
    }
    // Keyed by the id's text and read before Refill rewrites the rows that hold the marks. If an
    // id occurs twice, the later row's mark wins.
    std::map<std::string, bool> marks;
    {
        DataTable::ScopedLock lock(shown);
        for (int position = 0; position < shown.GetRowCount(); ++position)
            if (const DataRow* row = shown.GetRow(position))
            {
                std::string id;
                row->GetString(CondCol::Id, id);
                marks[id] = row->GetCell(CondCol::Check).ToBool();
            }
    }
    std::vector<KeyedRowCopy::Cells> cells;
    cells.reserve(rows.size());
    // Moves out the cells only; the colours stay in `rows`, which the callback below still reads.
    // One entry is pushed per row in the same order, so both vectors share their indexes.
    for (Copied& row : rows)
    {
        // Only the first sixteen cells are the server's; the mark is the panel's.
        if (row.cells.size() > static_cast<std::size_t>(CondCol::Check))
            row.cells.resize(static_cast<std::size_t>(CondCol::Check));
        cells.push_back(std::move(row.cells));
    }
    KeyedRowCopy::Refill(shown, std::move(cells),
                         [&rows, &marks](DataRow& row, std::size_t index)
                         {
                             std::string id;
                             row.GetString(CondCol::Id, id);
                             // The lookup goes by id and not by position, because orders may have
                             // come, gone or moved since the marks were read.
                             const auto found = marks.find(id);
                             row.SetBool(CondCol::Check, found != marks.end() && found->second);
                             row.SetTextColour(CondCol::BuySell, rows[index].sideColour);
                             row.SetTextColour(CondCol::Status, rows[index].statusColour);
                         });
}

std::string ConditionalOrderListState::ToggleLabel(bool active)
{
    return active ? "Deactivate" : "Activate";
}

bool ConditionalOrderListState::IsPending(const std::string& status)
{
    return status == kPending;
}

bool ConditionalOrderListState::UsesEqualOperator(const std::string& condition)
{
    // The size test keeps index 2 inside the text. "a12" has '2' as its third character and gives
    // true; "a1" is too short and gives false.
    return condition.size() > 2 && condition[2] == '2';
}

ConditionalOrderListState::Toggle ConditionalOrderListState::ToggleOf(const std::string& condition,
                                                                      const std::string& status, bool active)
{
    Toggle toggle;
    // Tested before the status, so an inactive order of this kind is refused even when it is no
    // longer pending. An active one passes on and can still be deactivated.
    if (!active && UsesEqualOperator(condition))
        toggle.refusedEqual = true;
    else if (IsPending(status))
        toggle.active = active ? "0" : "1";
    return toggle;
}

std::optional<std::string> ConditionalOrderListState::BulkValue(bool activate, bool marked, bool active,
                                                                const std::string& status,
                                                                const std::string& condition,
                                                                bool& refusedEqual)
{
    // Cleared on every call, so a caller can reuse one variable over many rows.
    refusedEqual = false;
    if (!marked || active == activate)
        return std::nullopt;
    // Only activation is refused: with `activate` false, a marked, active, pending row of this
    // kind still yields "0".
    if (activate && UsesEqualOperator(condition))
    {
        refusedEqual = true;
        return std::nullopt;
    }
    if (!IsPending(status))
        return std::nullopt;
    return std::string(activate ? "1" : "0");
}

std::vector<bool> ConditionalOrderListState::MarkPendingRows(const std::vector<std::string>& statuses,
                                                             std::vector<bool> marks)
{
    return OrderListState::TickRowsOfStatus(statuses, std::move(marks), kPending);
}

ConditionalOrderListState::BulkTexts ConditionalOrderListState::BulkTextsOf(bool activate)
{
    if (activate)
        return {"Activate Selected", "All Selected Activate Orders have been sent",
                "Activate All Selected Orders"};
    return {"Deactivate Selected", "All Selected Deactivate Orders have been sent",
            "Deactivate All Selected Orders"};
}
