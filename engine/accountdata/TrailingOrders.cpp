// Each account's trailing orders, merged from the server's list replies.
#include "engine/accountdata/TrailingOrders.h"

#include <cstdint>
#include <iterator>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "tables/DataTable.h"

namespace
{
namespace TrailingCol = TrailingOrderColumn;

// Stands in when "BS" is missing or gives no whole number; SideWord then gets -1 in place of a
// side code.
constexpr int kNoTrailingSide = -1;

/// By status code, 0 to 3.
constexpr HeldOrderList::StatusLook kTrailingStatuses[] = {
    {"RMS Rejected", 0x6F6F6F},
    {"Open", 0xCCCCCC},
    {"Executed", 0x00FF00},
    {"Withdrawn", 0x2525ED},
};

/// One order object's values, read before the table is locked.
struct TrailingLine
{
    // Key of the order's row; while it is empty the object is not stored.
    std::string id;
    std::string custId;
    int side = kNoTrailingSide;
    std::string stock;
    std::string board;
    int triggerPrice = 0;
    int stopPrice = 0;
    int executedPrice = 0;
    // 64 bits wide, read with Int64 and stored with SetInt64, where the prices and the step are
    // plain ints.
    std::int64_t volume = 0;
    std::string inputUser;
    std::string sourceId;
    std::string startDate;
    std::string dueDate;
    int autoPriceStep = 0;
    int status = 0;
    std::string description;
    std::string resultNote;
};

// Works on the parsed JSON alone and touches no table, so StoreTrailingLine holds its lock just
// for the writing. A number that cannot be read becomes 0, except the side.
TrailingLine ReadTrailingLine(const rapidjson::Value& order)
{
    using namespace HeldOrderList;
    TrailingLine line;
    line.id = Text(order, "OrderId");
    line.custId = Text(order, "CustId");
    line.side = Int(order, "BS").value_or(kNoTrailingSide);
    line.stock = Text(order, "StockCode");
    line.board = Text(order, "Board");
    line.triggerPrice = Int(order, "TriggerPrice").value_or(0);
    line.stopPrice = Int(order, "StopPrice").value_or(0);
    line.executedPrice = Int(order, "ExecutedPrice").value_or(0);
    line.volume = Int64(order, "Volume").value_or(0);
    line.inputUser = Text(order, "InputUser");
    line.sourceId = Text(order, "SourceId");
    line.startDate = Text(order, "StartDate");
    line.dueDate = Text(order, "DueDate");
    line.autoPriceStep = Int(order, "AutoPriceStep").value_or(0);
    line.status = Int(order, "Status").value_or(0);
    line.description = Text(order, "Description");
    line.resultNote = Text(order, "ResultNote");
    return line;
}

// One hold of the lock spans finding the row, filling it and CommitRow, so other threads taking
// the lock never meet a half-written order. Apart from the status, each cell is overwritten from
// the line: an object with just "OrderId" and "Status" 2 turns the row to Executed but sets its
// prices and volume to 0.
void StoreTrailingLine(DataTable& table, const TrailingLine& line)
{
    DataTable::ScopedLock lock(table);
    // A new order whose status is unknown shows no colour of the row before it.
    DataRow* row = &HeldOrderList::RowOf(table, line.id, TrailingCol::Id, TrailingCol::Status);
    row->SetString(TrailingCol::CustId, line.custId);
    row->SetString(TrailingCol::BS, HeldOrderList::SideWord(line.side));
    row->SetString(TrailingCol::StockCode, line.stock);
    row->SetString(TrailingCol::Board, line.board);
    row->SetInt(TrailingCol::TriggerPrice, line.triggerPrice);
    row->SetInt(TrailingCol::StopPrice, line.stopPrice);
    row->SetInt(TrailingCol::ExecutedPrice, line.executedPrice);
    row->SetInt64(TrailingCol::Volume, line.volume);
    row->SetString(TrailingCol::InputUser, line.inputUser);
    row->SetString(TrailingCol::SourceId, line.sourceId);
    row->SetString(TrailingCol::EffectiveDate, line.startDate);
    row->SetString(TrailingCol::DueDate, line.dueDate);
    row->SetInt(TrailingCol::AutoPriceStep, line.autoPriceStep);
    // Guards the array index: 0 to 3 pick an entry, while -1 or 4 skip both calls, so the word and
    // its colour change together or not at all.
    if (line.status >= 0 && line.status < static_cast<int>(std::size(kTrailingStatuses)))
    {
        row->SetString(TrailingCol::Status, kTrailingStatuses[line.status].text);
        row->SetTextColour(TrailingCol::Status, kTrailingStatuses[line.status].colour);
    }
    row->SetString(TrailingCol::Description, line.description);
    row->SetString(TrailingCol::Notes, line.resultNote);
    // Each merge of an order unticks its row, also when the values are the same as before.
    row->SetBool(TrailingCol::Check, false);
    table.CommitRow();
}
} // namespace

// Each order is stored as soon as ReadLines hands it over, under its own hold of the lock, so
// orders merged before a stopping line stay. No row is removed here: an order absent from the
// reply keeps its row.
int TrailingOrders::MergeList(DataTable& table, const std::string& reply)
{
    return HeldOrderList::ReadLines(reply,
                                    [&table](const rapidjson::Value& order)
                                    {
                                        const TrailingLine line = ReadTrailingLine(order);
                                        if (!line.id.empty())
                                            StoreTrailingLine(table, line);
                                    });
}

// The entries are positional and must follow the order of Kind's members: the getter of the
// per-account tables, the column declaration, the request's name, the merge.
const HeldOrderList::Kind TrailingOrders::List{&AccountData::GetTrailingOrderListTables,
                                               TableSchemas::DeclareTrailingOrderList, "trailingOrderList",
                                               MergeList};
