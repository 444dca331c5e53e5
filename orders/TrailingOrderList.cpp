/*
 * Describes the trailing order list to the generic HeldOrderListPanel as data: a column table and
 * one HeldOrderListKind, with no list behaviour written here. The constructor hands that kind and
 * the moved services to the base class. Kind() ties the parts together, so the column table, the
 * row columns and the cancel function have to describe the same sort of order.
 */
#include "orders/TrailingOrderList.h"

#include <utility>

#include <wx/defs.h>

#include "engine/accountdata/TrailingOrders.h"
#include "ui/core/GridRowView.h"

namespace
{
namespace TrlListCol = TrailingOrderColumn;

constexpr int kTrlLeft = wxALIGN_LEFT;
constexpr int kTrlRight = wxALIGN_RIGHT;
// Chk alone asks for a sum; the other columns pass this value, and so should a new column that is
// not to be totalled.
constexpr int kTrlNoSum = SummaryType::None;

// clang-format off
constexpr HeldOrderGridColumn kTrailingListColumns[] = {
    {"Chk", TrlListCol::Check, 30, kTrlLeft, true, true, true, SummaryType::Sum},
    {"Order ID", TrlListCol::Id, 80, kTrlLeft, true, false, false, kTrlNoSum},
    {"Account", TrlListCol::CustId, 80, kTrlLeft, true, false, false, kTrlNoSum},
    {"B/S", TrlListCol::BS, 30, kTrlLeft, true, false, false, kTrlNoSum},
    {"Stock", TrlListCol::StockCode, 60, kTrlLeft, true, false, false, kTrlNoSum},
    {"Mkt", TrlListCol::Board, 40, kTrlLeft, true, true, true, kTrlNoSum},
    {"Trigger", TrlListCol::TriggerPrice, 60, kTrlRight, false, true, true, kTrlNoSum},
    {"StopPrice", TrlListCol::StopPrice, 60, kTrlRight, false, true, true, kTrlNoSum},
    {"ExecPrice", TrlListCol::ExecutedPrice, 60, kTrlRight, false, true, true, kTrlNoSum},
    {"Vol", TrlListCol::Volume, 60, kTrlRight, false, true, true, kTrlNoSum},
    {"InputUser", TrlListCol::InputUser, 80, kTrlLeft, true, false, false, kTrlNoSum},
    {"DueDate", TrlListCol::DueDate, 80, kTrlLeft, true, false, false, kTrlNoSum},
    {"AutoPriceStep", TrlListCol::AutoPriceStep, 60, kTrlRight, false, true, true, kTrlNoSum},
    {"Status", TrlListCol::Status, 60, kTrlLeft, false, true, true, kTrlNoSum},
    {"Description", TrlListCol::Description, 60, kTrlLeft, false, true, true, kTrlNoSum},
    {"Notes", TrlListCol::Notes, 60, kTrlLeft, false, true, true, kTrlNoSum},
};
// clang-format on
} // namespace

const HeldOrderListKind& TrailingOrderList::Kind()
{
    // Built once, on the first call, and kept until the program ends, so the reference handed to
    // each panel stays valid. The braces fill the members by position, so a value moved or left
    // out lands in another member.
    static const HeldOrderListKind kind{WindowTypeNumber,
                                        {"New Trailing Buy", "New Trailing Sell", 1009, true},
                                        TrailingOrders::List,
                                        HeldOrderRows::kTrailingColumns,
                                        kTrailingListColumns,
                                        50,
                                        true,
                                        &HeldOrderCancel::Trailing};
    return kind;
}

TrailingOrderList::TrailingOrderList(wxWindow* parent, HeldOrderListServices services)
    : HeldOrderListPanel(parent, Kind(), std::move(services))
{
}
