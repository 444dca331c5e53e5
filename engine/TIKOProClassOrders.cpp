// The engine's order-list, conditional, GTC and trailing order operations,
// forwarded to their concerns in engine/accountdata/ and to the order
// requests' kinds.
#include "engine/TIKOProClass.h"

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/ConditionalOrders.h"
#include "engine/accountdata/GtcOrders.h"
#include "engine/accountdata/OrderListData.h"
#include "engine/accountdata/RightsRequests.h"
#include "engine/accountdata/TrailingOrders.h"
#include "engine/requests/RightsOrderRequest.h"
#include "engine/requests/order_threads.h"
#include "transport/HttpTransport.h"

namespace
{
/// Runs a held or ETF order on its own worker and waits for it; its reply
/// also lands in the engine's replies.
template <class Order>
int RunHeldOrder(TIKOProClass& engine, Order& order)
{
    // The template asks only that the order type have these three fields and StartAndWait, so the
    // GTC, trailing and ETF threads need no common base here. Fill them before StartAndWait,
    // because the worker runs inside that call.
    order.m_Cookies = engine.GetSessionCookies();
    order.m_Transfer = engine.GetTransferSettings();
    // The order gets a pointer to the engine's own replies object, so the engine must outlive the
    // run; waiting below keeps that true for the callers' local order objects.
    order.m_Replies = &engine.GetReplies();
    order.StartAndWait();
    // The 1 is fixed and says only that the wait has ended. Whether the order was accepted must be
    // read from the replies, not from this value.
    return 1;
}

/// Runs an exercise or its withdrawal on its own worker and waits for it.
int RunRightsOrder(TIKOProClass& engine, thread_wrapper::rightsorder_thread& order,
                   const std::filesystem::path& logFolder)
{
    // Same preparation as RunHeldOrder, kept apart because a rights order also has a log folder to
    // settle before it starts.
    order.m_Cookies = engine.GetSessionCookies();
    order.m_Transfer = engine.GetTransferSettings();
    order.m_Replies = &engine.GetReplies();
    // An empty path means the caller has no preference, so the order keeps the folder it was
    // constructed with instead of having it overwritten by an empty one.
    if (!logFolder.empty())
        order.m_LogFolder = logFolder;
    order.StartAndWait();
    // As with held orders, a constant that carries no verdict on the request.
    return 1;
}

// Splits a load into the two things the list methods hand out: the table as the return value and
// the code through the pointer.
TopicTablePtr HeldListTable(const HeldOrderList::Load& load, int* result)
{
    // Callers who do not care about the code may pass null; the table is returned in either case,
    // whatever the code says.
    if (result != nullptr)
        *result = load.result;
    return load.table;
}
} // namespace

// Takes a reply that has already been fetched, so no server or session is involved; the account
// says whose orders the text holds.
int TIKOProClass::ProcessOrderList(const std::string& account, const std::string& reply)
{
    return OrderListData::ProcessOrderList(*m_AccountData, account, reply);
}

// Unlike ProcessCondorderList, this is given the servers and the session as well as the account
// data, and its code is passed back unchanged.
int TIKOProClass::ViewOrderConditional(const std::string& account)
{
    return ConditionalOrders::ViewOrderConditional(*m_Servers, *m_Session, *m_AccountData, account);
}

int TIKOProClass::OrderConditional(const std::string& account, const std::string& stockCode,
                                   const std::string& boardCode, const std::string& volume,
                                   const std::string& price, const std::string& bs,
                                   const std::string& condition, const std::string& priceCondition,
                                   const std::string& volCondition, const std::string& timeCondition,
                                   const std::string& status, const std::string& active,
                                   const std::string& expDate)
{
    // The thirteen strings fill the request by position. They all have the same type, so swapping
    // two of them still compiles and sends a wrong order; keep this sequence in step with the
    // request's fields. Of what comes back, only the result code is kept.
    return ConditionalOrders::OrderConditional(*m_Servers, *m_Session,
                                               {account, stockCode, boardCode, volume, price, bs, condition,
                                                priceCondition, volCondition, timeCondition, status, active,
                                                expDate})
        .result;
}

int TIKOProClass::SetActiveConditional(const std::string& account, const std::string& id,
                                       const std::string& active)
{
    // The active flag travels as text and is not checked here, so the caller must already have it
    // in the form the request expects.
    return ConditionalOrders::SetActiveConditional(*m_Servers, *m_Session, account, id, active).result;
}

int TIKOProClass::DeleteConditional(const std::string& account, const std::string& id)
{
    // The id alone picks the order within the account; as above, callers see just the result code.
    return ConditionalOrders::DeleteConditional(*m_Servers, *m_Session, account, id).result;
}

int TIKOProClass::ProcessCondorderList(const std::string& reply)
{
    // Works on a reply in hand and is given the conditional-order table alone, so it cannot touch
    // other account data.
    return ConditionalOrders::ProcessCondorderList(m_AccountData->GetConditionalOrderTable(), reply);
}

std::string TIKOProClass::BuildConditionText(const std::string& condition,
                                             const std::string& priceConditionText,
                                             const std::string& volConditionText,
                                             const std::string& timeCondition, const std::string& priceText,
                                             const std::string& side) const
{
    // Uses no engine state, so it can be called before any session exists. The price and volume
    // conditions come in as display text, not as the codes OrderConditional sends.
    return ConditionalOrders::BuildConditionText(condition, priceConditionText, volConditionText,
                                                 timeCondition, priceText, side);
}

TopicTablePtr TIKOProClass::ProcessGTCOrderList(const std::string& account, int* result)
{
    // GtcOrders::List tells the shared Fetch which kind of held order to load; the trailing list
    // differs from this one in that argument alone.
    return HeldListTable(
        HeldOrderList::Fetch(*m_Servers, *m_Session, *m_AccountData, GtcOrders::List, account, nullptr),
        result);
}

int TIKOProClass::NewGTCOrder(const std::string& account, const std::string& pin, unsigned char command,
                              unsigned char expiry, unsigned char sessionId, unsigned int price,
                              std::int64_t volume, unsigned char autoBS, int autoPriceFraction,
                              int effectiveDate, int dueDate, const std::string& market,
                              const std::string& stockCode, const std::string& logNote)
{
    // The order lives on the stack, which works because RunHeldOrder does not return until the
    // worker is done. The calling thread is blocked for that time.
    thread_wrapper::newgtcorderthread order;
    // Positional again: command, expiry and sessionId are neighbours of one type, as are
    // effectiveDate and dueDate, so the compiler will not notice if two of them change places.
    order.SetOrder(GetServerSettings(), GetUserId(), GetLocalIp(),
                   {account, pin, command, expiry, sessionId, price, volume, autoBS, autoPriceFraction,
                    effectiveDate, dueDate, market, stockCode, logNote});
    return RunHeldOrder(*this, order);
}

int TIKOProClass::CancelGTCOrder(const std::string& account, const std::string& pin, const std::string& gtcId)
{
    thread_wrapper::cancelgtcorderthread order;
    // Settings, user and local IP are read from the engine at the time of the call, so a cancel
    // uses the current ones and not those the order was placed with.
    order.SetOrder(GetServerSettings(), GetUserId(), GetLocalIp(), account, pin, gtcId);
    return RunHeldOrder(*this, order);
}

TopicTablePtr TIKOProClass::ProcessTrailingOrderList(const std::string& account, int* result)
{
    // Null result is allowed here too, through HeldListTable.
    return HeldListTable(
        HeldOrderList::Fetch(*m_Servers, *m_Session, *m_AccountData, TrailingOrders::List, account, nullptr),
        result);
}

int TIKOProClass::NewTrailingOrder(const std::string& account, const std::string& pin, std::uint8_t command,
                                   std::uint8_t execPriceType, std::int64_t volume, int dropPrice,
                                   int trailingStep, std::uint8_t priceType, bool autoBuySell,
                                   int autoPriceFraction, int effectiveDate, int dueDate,
                                   const std::string& market, const std::string& stockCode)
{
    thread_wrapper::newtrailingorderthread order;
    // dropPrice and trailingStep are adjacent ints, and so are the fraction and the two dates;
    // keep their order as the request declares it.
    order.SetOrder(GetServerSettings(), GetUserId(), GetLocalIp(),
                   {account, pin, command, execPriceType, volume, dropPrice, trailingStep, priceType,
                    autoBuySell, autoPriceFraction, effectiveDate, dueDate, market, stockCode});
    return RunHeldOrder(*this, order);
}

int TIKOProClass::EtfNewOrder(const std::string& account, const std::string& source,
                              const std::string& command, const std::string& navLimit,
                              const std::string& creation, const std::string& etfCode)
{
    thread_wrapper::etfneworderthread order;
    // ETF orders pass neither user id nor local IP to SetOrder, unlike GTC and trailing orders;
    // the session cookies are still added by RunHeldOrder.
    order.SetOrder(GetServerSettings(), account, source, command, navLimit, creation, etfCode);
    return RunHeldOrder(*this, order);
}

int TIKOProClass::EtfCancelOrder(const std::string& account, const std::string& source,
                                 const std::string& etfOrderId)
{
    thread_wrapper::etfcancelorderthread order;
    // The source must be given again with the id, since the engine remembers nothing about the
    // order placed earlier.
    order.SetOrder(GetServerSettings(), account, source, etfOrderId);
    return RunHeldOrder(*this, order);
}

int TIKOProClass::CancelTrailingOrder(const std::string& account, const std::string& pin,
                                      const std::string& orderId)
{
    thread_wrapper::canceltrailingorderthread order;
    // Takes the same arguments as a GTC cancel, but through its own thread type, so an id from one
    // list must not be passed to the other's cancel.
    order.SetOrder(GetServerSettings(), GetUserId(), GetLocalIp(), account, pin, orderId);
    return RunHeldOrder(*this, order);
}

TopicTablePtr TIKOProClass::RightsList(const std::string& account, int* result)
{
    // LoadList takes the result pointer itself, so HeldListTable is not used and null is left for
    // LoadList to deal with.
    return RightsRequests::LoadList(*m_Servers, *m_Session, *m_AccountData, account, result);
}

int TIKOProClass::RightsAvailable(const std::string& account)
{
    // Only the table to fill is handed over, so the loaded figures are read from the account data
    // afterwards and not from the return value.
    return RightsRequests::LoadAvailable(*m_Servers, *m_Session, m_AccountData->GetRightsAvailableTable(),
                                         account);
}

int TIKOProClass::RightsNew(const std::string& account, const std::string& rightId, int quantity,
                            const std::string& startDate, const std::filesystem::path& logFolder)
{
    thread_wrapper::rightsorder_thread order;
    // SetNew and SetCancel choose what the one thread type will do, so one of them must be called
    // before RunRightsOrder starts it.
    order.SetNew(GetServerSettings(), GetUserId(), account, rightId, quantity, startDate);
    return RunRightsOrder(*this, order, logFolder);
}

int TIKOProClass::RightsCancel(const std::string& account, int requestId,
                               const std::filesystem::path& logFolder)
{
    thread_wrapper::rightsorder_thread order;
    // A withdrawal is identified by the numeric request id, not by the rightId used to place the
    // exercise, and no user id is passed.
    order.SetCancel(GetServerSettings(), account, requestId);
    return RunRightsOrder(*this, order, logFolder);
}
