/*
 * Describes the good-till-cancelled order list as data and leaves the behaviour to
 * HeldOrderListPanel. A constant table sets the grid's columns, Kind() joins it with the labels,
 * the request and cancel hooks and the pace, and the constructor passes that description to the
 * base panel.
 */
#include "orders/GTCOrderList.h"

#include <utility>

#include <wx/defs.h>

#include "engine/accountdata/GtcOrders.h"
#include "ui/core/GridRowView.h"

namespace
{
namespace GtcListCol = GtcOrderColumn;

constexpr int kGtcLeft = wxALIGN_LEFT;
constexpr int kGtcRight = wxALIGN_RIGHT;
// Used in each row of the table below, so no column has a total. The rows also pair alignment with
// the flag after it: true for left, false for right.
constexpr int kGtcNoSum = SummaryType::None;

// clang-format off
constexpr HeldOrderGridColumn kGtcListColumns[] = {
    {"Chk", GtcListCol::Check, 30, kGtcLeft, true, true, true, kGtcNoSum},
    {"GTC Order ID", GtcListCol::Id, 80, kGtcLeft, true, false, false, kGtcNoSum},
    {"Account", GtcListCol::CustId, 80, kGtcLeft, true, false, false, kGtcNoSum},
    {"B/S", GtcListCol::BS, 30, kGtcLeft, true, false, false, kGtcNoSum},
    {"Stock", GtcListCol::StockCode, 60, kGtcLeft, true, false, false, kGtcNoSum},
    {"Mkt", GtcListCol::MarketCode, 40, kGtcLeft, true, true, true, kGtcNoSum},
    {"Session", GtcListCol::SessionId, 60, kGtcRight, false, true, true, kGtcNoSum},
    {"Price", GtcListCol::Price, 60, kGtcRight, false, true, true, kGtcNoSum},
    {"OVol", GtcListCol::OVolume, 60, kGtcRight, false, true, true, kGtcNoSum},
    {"TVol", GtcListCol::TVolume, 60, kGtcRight, false, true, true, kGtcNoSum},
    {"InputUser", GtcListCol::InputUser, 80, kGtcLeft, true, false, false, kGtcNoSum},
    {"DueDate", GtcListCol::DueDate, 80, kGtcLeft, true, false, false, kGtcNoSum},
    {"AutoPriceStep", GtcListCol::AutoPriceStep, 60, kGtcRight, false, true, true, kGtcNoSum},
    {"SubscribeStatus", GtcListCol::SubscribeStatus, 60, kGtcRight, false, true, true, kGtcNoSum},
    {"CancelUser", GtcListCol::CancelUser, 60, kGtcRight, false, true, true, kGtcNoSum},
    {"ExecNote", GtcListCol::ExecNote, 60, kGtcRight, false, true, true, kGtcNoSum},
};
// clang-format on
} // namespace

// Built on the first call and then shared, so the returned reference stays valid for the panels
// using it. The values are positional and must follow the field order of HeldOrderListKind. At 100
// ms a row, withdrawing 50 rows takes about 5 seconds.
const HeldOrderListKind& GTCOrderList::Kind()
{
    static const HeldOrderListKind kind{WindowTypeNumber,
                                        {"New GTC Buy", "New GTC Sell", 1008, false},
                                        GtcOrders::List,
                                        HeldOrderRows::kGtcColumns,
                                        kGtcListColumns,
                                        100,
                                        false,
                                        &HeldOrderCancel::Gtc};
    return kind;
}

// Kind() is static, so it can be called here before the base panel exists.
GTCOrderList::GTCOrderList(wxWindow* parent, HeldOrderListServices services)
    : HeldOrderListPanel(parent, Kind(), std::move(services))
{
}
