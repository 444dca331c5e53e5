// Each account's GTC orders, merged from the server's list replies.
#include "engine/accountdata/GtcOrders.h"

#include <cstdint>
#include <optional>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "tables/DataTable.h"

namespace
{
namespace GtcCol = GtcOrderColumn;

// Stands in for a "BS" that is missing or not an integer. It matches neither branch of
// AutoOrderText, so such an order gets no automatic-order words, while SideWord still turns it
// into "SS".
constexpr int kNoGtcSide = -1;

struct GtcStatus
{
    int code;
    HeldOrderList::StatusLook look;
};

// Colours are 0x00BBGGRR, so 0x2525ED is blue 0x25, green 0x25, red 0xED: a red, not a blue.
constexpr GtcStatus kGtcStatuses[] = {
    {1, {"Open", 0xCCCCCC}},
    {2, {"Match", 0x00FF00}},
    {5, {"Withdrawn", 0x2525ED}},
};
constexpr HeldOrderList::StatusLook kGtcUnsubscribed{"Unsubscribed", 0x6F6F6F};

// Searches the table by code and falls back to kGtcUnsubscribed, which is also where the 0 of a
// missing status ends up. The reference is to a constant, so it stays valid after the call.
const HeldOrderList::StatusLook& GtcStatusOf(int code)
{
    for (const GtcStatus& status : kGtcStatuses)
    {
        if (status.code == code)
            return status.look;
    }
    return kGtcUnsubscribed;
}

/// One order object's values, read before the table is locked.
struct GtcLine
{
    std::string id;
    std::string custId;
    int side = kNoGtcSide;
    std::string stock;
    std::string market;
    int sessionId = 0;
    int price = 0;
    std::int64_t oVolume = 0;
    std::int64_t tVolume = 0;
    std::string subscribeTime;
    std::string inputUser;
    int sourceId = 0;
    std::string effectiveDate;
    std::string dueDate;
    // Kept optional because absent and 0 differ: absent leaves the cell alone, while 0 writes an
    // empty text over it.
    std::optional<int> autoPriceStep;
    int status = 0;
    std::string cancelUser;
    std::string execNote;
};

// Copies the values out of the JSON, so the result does not depend on the parsed document. A
// number must be written as an integer: a "Price" of 1500.0 is a double to RapidJSON and reads as
// 0, just as a missing one does.
GtcLine ReadGtcLine(const rapidjson::Value& order)
{
    using namespace HeldOrderList;
    GtcLine line;
    line.id = Text(order, "GTCancelId");
    line.custId = Text(order, "CustId");
    line.side = Int(order, "BS").value_or(kNoGtcSide);
    line.stock = Text(order, "StockCode");
    line.market = Text(order, "MarketCode");
    line.sessionId = Int(order, "SessionId").value_or(0);
    line.price = Int(order, "Price").value_or(0);
    // Volumes are read as 64 bits, since Int would reject anything above 2147483647 and the volume
    // would show as 0.
    line.oVolume = Int64(order, "OVolume").value_or(0);
    line.tVolume = Int64(order, "TVolume").value_or(0);
    line.subscribeTime = Text(order, "SubscribeTime");
    line.inputUser = Text(order, "InputUser");
    line.sourceId = Int(order, "SourceId").value_or(0);
    line.effectiveDate = Text(order, "EffectiveDate");
    line.dueDate = Text(order, "DueDate");
    line.autoPriceStep = Int(order, "AutoPriceStep");
    line.status = Int(order, "SubscribeStatus").value_or(0);
    line.cancelUser = Text(order, "CancelUser");
    line.execNote = Text(order, "ExecNote");
    return line;
}

/// The automatic opposite order in words: a sell after a buy, a buy after a sell.
std::string AutoOrderText(int side, int step)
{
    // Sides 1 and 3 are the sells: side 1 with step 2 gives "Auto Buy 2 Fraction(s) Below". A step
    // of 0 or less falls through both tests to the empty text.
    if ((side == 1 || side == 3) && step >= 1)
        return "Auto Buy " + std::to_string(step) + " Fraction(s) Below";
    if ((side == 0 || side == 2) && step > 0)
        return "Auto Sell " + std::to_string(step) + " Fraction(s) Above";
    return {};
}

void StoreGtcLine(DataTable& table, const GtcLine& line)
{
    // Held until after CommitRow: RowOf requires the lock, and the row it returns may be the
    // table's shared build buffer.
    DataTable::ScopedLock lock(table);
    DataRow* row = &HeldOrderList::RowOf(table, line.id, GtcCol::Id, GtcCol::SubscribeStatus);
    row->SetString(GtcCol::CustId, line.custId);
    row->SetString(GtcCol::BS, HeldOrderList::SideWord(line.side));
    row->SetString(GtcCol::StockCode, line.stock);
    row->SetString(GtcCol::MarketCode, line.market);
    row->SetInt(GtcCol::SessionId, line.sessionId);
    row->SetInt(GtcCol::Price, line.price);
    row->SetInt64(GtcCol::OVolume, line.oVolume);
    row->SetInt64(GtcCol::TVolume, line.tVolume);
    row->SetString(GtcCol::SubscribeTime, line.subscribeTime);
    row->SetString(GtcCol::InputUser, line.inputUser);
    row->SetInt(GtcCol::SourceId, line.sourceId);
    row->SetString(GtcCol::EffectiveDate, line.effectiveDate);
    row->SetString(GtcCol::DueDate, line.dueDate);
    // Without the value the cell is not written, so a stored row keeps the words an earlier reply
    // gave it.
    if (line.autoPriceStep)
        row->SetString(GtcCol::AutoPriceStep, AutoOrderText(line.side, *line.autoPriceStep));
    // Word and colour come from the same entry and are written together, so an order going from
    // Open to Withdrawn changes both.
    const HeldOrderList::StatusLook& status = GtcStatusOf(line.status);
    row->SetString(GtcCol::SubscribeStatus, status.text);
    row->SetTextColour(GtcCol::SubscribeStatus, status.colour);
    row->SetString(GtcCol::CancelUser, line.cancelUser);
    row->SetString(GtcCol::ExecNote, line.execNote);
    // This runs for updated rows too, so each merge clears a check mark set on an order the reply
    // contains.
    row->SetBool(GtcCol::Check, false);
    table.CommitRow();
}
} // namespace

int GtcOrders::MergeList(DataTable& table, const std::string& reply)
{
    // The lock is taken once per order, not for the whole reply, so a reader can see a list that
    // is partly merged but no half-written order.
    return HeldOrderList::ReadLines(reply,
                                    [&table](const rapidjson::Value& order)
                                    {
                                        const GtcLine line = ReadGtcLine(order);
                                        if (!line.id.empty())
                                            StoreGtcLine(table, line);
                                    });
}

// The values follow the member order of HeldOrderList::Kind. The first is a pointer to a member
// function, so the one constant serves whichever AccountData it is applied to.
const HeldOrderList::Kind GtcOrders::List{&AccountData::GetGtcOrderListTables,
                                          TableSchemas::DeclareGtcOrderList, "gtcOrderList", MergeList};
