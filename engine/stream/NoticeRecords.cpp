// Single values the stream carries for other parts of the terminal: the
// exchange's last notice, the detail texts of looked-up orders, and the ETF
// ladders and order states that the ETF dialogs show.
#include <algorithm>

#include "engine/stream/NoticeRecords.h"

#include "engine/stream/ExchangeNotices.h"
#include "engine/stream/StreamLookup.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "stream/EtfNavRecord.h"
#include "stream/EtfOrderRecord.h"
#include "stream/ExchangeNoticeRecord.h"
#include "stream/OrderDetailRecord.h"

namespace
{
// Only codes 1, 2 and 5 have a letter; every other code, 0 included, shows as a dash, so the
// status cell is never left blank.
std::string EtfOrderStatusText(std::uint8_t code)
{
    switch (code)
    {
    case 1:
        return "O";
    case 2:
        return "M";
    case 5:
        return "C";
    default:
        return "-";
    }
}

// These codes choose both the type text and, in EtfOrderProgress, whether units or volume measure
// the progress, so a new type needs a case in both.
constexpr std::uint8_t BatchOrder = 0;
constexpr std::uint8_t UnderlyingOrder = 1;
constexpr std::uint8_t PrimaryOrder = 2;

std::string EtfOrderTypeText(std::uint8_t code)
{
    switch (code)
    {
    case BatchOrder:
        return "BATCH";
    case UnderlyingOrder:
        return "UNDERLYING";
    case PrimaryOrder:
        return "PRIMARY";
    default:
        return "UNKNOWN";
    }
}

// Unlike the status and the type, a side code other than 0 or 1 gives empty text and not a
// placeholder.
std::string EtfSideText(std::uint8_t code)
{
    return code == 0 ? "B" : code == 1 ? "S" : "";
}

/// How far an order is done, in percent: primary and batch orders count
/// creation units, underlying orders count shares.
double EtfOrderProgress(const EtfOrderRecord& order)
{
    // The test above 0 keeps the division from a zero divisor. The cast comes before the
    // multiplication, so the whole sum runs in floating point and keeps its fraction: 3 of 8 units
    // traded gives 300 / 8 = 37.5.
    if ((order.OrderType == BatchOrder || order.OrderType == PrimaryOrder) && order.OrderedUnits > 0)
        return static_cast<double>(order.TradedUnits) * 100 / static_cast<double>(order.OrderedUnits);
    if (order.OrderType == UnderlyingOrder && order.OrderedVolume > 0)
        return static_cast<double>(order.TradedVolume) * 100 / static_cast<double>(order.OrderedVolume);
    // Reached by an unknown order type and by an order whose ordered amount is zero or negative.
    return 0.0;
}

/// The signed byte of a char field as a small number.
short CharNumber(char c)
{
    // Whether a plain char is signed depends on the platform; going through signed char makes the
    // byte 0xFF read as -1 on each of them.
    return static_cast<short>(static_cast<signed char>(c));
}
} // namespace

void NoticeRecords::ExchangeNotice(std::uint8_t, std::span<const std::uint8_t> record)
{
    // The record is decoded only to check it; one that fails, or whose number is 0 or below,
    // leaves the notice held so far in place.
    const auto notice = ExchangeNoticeRecord::FromBytes(record);
    if (!notice || notice->Number <= 0)
        return;
    // The whole record is kept: the heartbeat reads its kind and text, and
    // copies them under the same lock, so it never sees half of two notices.
    m_Notices.SetNotice(record);
}

void NoticeRecords::OrderDetail(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto detail = OrderDetailRecord::FromBytes(record);
    if (!detail)
        return;
    // The order number travels as two parts, low part first, and the text is filed under both.
    m_Notices.SetOrderDetail(detail->Low, detail->High, detail->Text);
}

void NoticeRecords::EtfNav(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto nav = EtfNavRecord::FromBytes(record);
    if (!nav || nav->EtfCode.empty())
        return;

    // Held until the handler returns, because `topic` points into what the subscriptions own. The
    // table's lock is taken second, here and in EtfOrder; keep that order in both, as opposite
    // orders could deadlock.
    const auto held = m_Subscriptions.Lock();
    TopicTable* topic = m_Subscriptions.FindTopic(held, StreamTopicId::EtfNav, nav->EtfCode);
    // With no topic open for this ETF code the rung is dropped, not stored for a later subscriber.
    if (!topic)
        return;

    namespace Col = EtfNavColumn;
    DataTable& table = topic->Table;
    DataTable::ScopedLock tableLock(table);
    // The unit number is the row's key: a rung sent again overwrites its own row, and a new number
    // adds one.
    DataRow* row = table.FindRowByInt(nav->Unit);
    if (!row)
    {
        row = table.BeginRow();
        row->SetInt(Col::Unit, nav->Unit);
    }
    row->SetInt(Col::UnitSize, nav->UnitSize);
    row->SetInt64(Col::CashComponent, nav->CashComponent);
    row->SetInt64(Col::Volume, nav->Volume);
    row->SetInt64(Col::CurrentValue, nav->CurrentValue);
    row->SetInt64(Col::BuyValue, nav->BuyValue);
    row->SetInt64(Col::SellValue, nav->SellValue);
    row->SetDouble(Col::CurrentNav, nav->CurrentNav);
    row->SetDouble(Col::BuyNav, nav->BuyNav);
    row->SetDouble(Col::SellNav, nav->SellNav);
    row->SetDouble(Col::BuySpread, nav->BuySpread);
    row->SetDouble(Col::SellSpread, nav->SellSpread);
    // Ends the write for a new row and a found one alike, after the last cell and still under the
    // table's lock.
    table.CommitRow();
}

void NoticeRecords::EtfOrder(std::uint8_t, std::span<const std::uint8_t> record)
{
    const auto order = EtfOrderRecord::FromBytes(record);
    // An empty order id could not be stored anyway.
    if (!order || order->CustomerId.empty() || order->OrderId.empty())
        return;

    const auto held = m_Subscriptions.Lock();
    // The topic belongs to the customer, so one table gathers that customer's orders, with a row
    // for each order id.
    TopicTable* topic = m_Subscriptions.FindTopic(held, StreamTopicId::EtfOrders, order->CustomerId);
    if (!topic)
        return;

    namespace Col = EtfOrderColumn;
    DataTable& table = topic->Table;
    DataTable::ScopedLock tableLock(table);
    DataRow* row = table.FindRow(order->OrderId);
    if (!row)
    {
        row = table.BeginRow();
        // The key is written only when the row is begun; a found row already carries it.
        row->SetString(Col::OrderId, order->OrderId);
    }
    row->SetString(Col::OrderStatus, EtfOrderStatusText(order->Status));
    row->SetString(Col::OrderType, EtfOrderTypeText(order->OrderType));
    row->SetShort(Col::OrderOption, CharNumber(order->Option));
    row->SetString(Col::Side, EtfSideText(order->Side));
    row->SetShort(Col::SourceId, CharNumber(order->SourceId));
    row->SetShort(Col::WithdrawSourceId, CharNumber(order->WithdrawSourceId));
    row->SetInt(Col::OrderDate, order->OrderDate);
    row->SetInt(Col::OrderTime, order->OrderTime);
    row->SetInt(Col::LastExecDate, order->LastExecDate);
    row->SetInt(Col::LastExecTime, order->LastExecTime);
    row->SetDouble(Col::Nav, order->Nav);
    row->SetDouble(Col::LastNav, order->LastNav);
    // The sequence here must match the columns from OrderedUnits onwards, since the loop below
    // only counts upwards: the first amount lands in OrderedUnits, the fourth, OrderedVolume, in
    // OrderedUnits + 3. Inserting or moving an amount on one side alone would shift every later
    // value into the wrong column.
    const std::int64_t amounts[] = {order->OrderedUnits,  order->RemainingUnits,  order->TradedUnits,
                                    order->OrderedVolume, order->RemainingVolume, order->TradedVolume,
                                    order->DoneVolume,    order->TradedValue,     order->DoneValue};
    int column = Col::OrderedUnits;
    for (const std::int64_t amount : amounts)
        row->SetDouble(column++, static_cast<double>(amount));
    row->SetString(Col::Reference, order->Reference);
    row->SetString(Col::CustomerId, order->CustomerId);
    row->SetString(Col::BufferAccount, order->BufferAccount);
    row->SetString(Col::TradingAccount, order->TradingAccount);
    row->SetString(Col::EtfCode, order->EtfCode);
    row->SetString(Col::InputUser, order->InputUser);
    row->SetString(Col::WithdrawnBy, order->WithdrawnBy);
    row->SetString(Col::Ip, order->Ip);
    row->SetString(Col::WithdrawIp, order->WithdrawIp);
    // Worked out from the record's own whole numbers, not read back from the cells, and refreshed
    // with every state of the order.
    row->SetDouble(Col::Progress, EtfOrderProgress(*order));
    table.CommitRow();
}
