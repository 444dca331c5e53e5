#include <algorithm>
#include <charconv>
#include <ctime>

#include "sim/SimClock.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
const SimReply kNoConditionalAccount{200, "Account not found", "text/plain", {}};
/// The commands answer "1" when done and "0" when refused: another user's
/// account, an order id the account does not hold, a field out of place.
const SimReply kConditionalDone = TextReply("1");
const SimReply kConditionalRefused = TextReply("0");

bool ParseConditionalNumber(const std::string& text, std::int64_t& value)
{
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end && !text.empty();
}

/// "0" + reference, comparison, "0" (a price condition); the same with "1",
/// a volume reference and its comparison (price and volume); or "1" and the
/// execution price (a time condition). The equal comparison is no longer taken.
bool ValidCondition(const std::string& code)
{
    const auto digitIn = [&](std::size_t at, char last)
    {
        return code[at] >= '0' && code[at] <= last;
    };
    if (code.size() == 2)
        return code[0] == '1' && digitIn(1, '3');
    if (code.size() != 4 && code.size() != 6)
        return false;
    if (code[0] != '0' || !digitIn(1, '2') || !digitIn(2, '1'))
        return false;
    if (code.size() == 4)
        return code[3] == '0';
    return code[3] == '1' && digitIn(4, '1') && digitIn(5, '1');
}

/// "%m-%d-%Y %H:%M:%S"; hour 24 stands for the end of the day.
bool ValidTime(const std::string& text)
{
    if (text.size() != 19)
        return false;
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        const char expected = at == 2 || at == 5 ? '-' : at == 10 ? ' ' : at == 13 || at == 16 ? ':' : '9';
        if (expected == '9' ? (text[at] < '0' || text[at] > '9') : text[at] != expected)
            return false;
    }
    return true;
}

std::string ConditionalNow()
{
    const std::tm local = SimExchangeNow();
    char text[32];
    std::strftime(text, sizeof text, "%m-%d-%Y %H:%M:%S", &local);
    return text;
}

/// One line per order: [id, created, executed, account, stock, board,
/// volume, price, side, condition, price threshold, volume threshold,
/// status, order sent, active, time condition].
SimReply ConditionalList(const SimAccount& account)
{
    std::string body;
    for (const SimConditionalOrder& order : account.conditionalOrders)
    {
        SimJson json;
        json->StartArray();
        json->Int(order.id);
        json.Text(order.created);
        json.Text(order.executed);
        json.Text(account.id);
        json.Text(order.stock);
        json.Text(order.board);
        json->Int64(order.volume);
        json->Int64(order.price);
        json.Text(order.bs);
        json.Text(order.condition);
        json->Int(order.priceCondition);
        json->Int(order.volumeCondition);
        json.Text(order.status);
        json.Text(order.refId);
        json.Text(order.active);
        json.Text(order.timeCondition);
        json->EndArray();
        body += json.Take() + "\n";
    }
    return TextReply(body);
}

SimReply NewConditional(SimBroker::State& state, const SimRequest& request, SimAccount& account)
{
    SimConditionalOrder order;
    std::int64_t volume = 0, price = 0, priceCondition = 0, volumeCondition = 0;
    order.stock = request.Param("stockCode");
    order.board = request.Param("boardCode");
    order.bs = request.Param("BS");
    order.condition = request.Param("condition");
    order.timeCondition = request.Param("timeCondition");
    order.status = request.Param("status");
    order.active = request.Param("active");
    order.expDate = request.Param("expDate");
    if (state.Stock(order.stock) == nullptr || (order.board != "RG" && order.board != "TN") ||
        !ParseConditionalNumber(request.Param("volume"), volume) || volume <= 0 || volume > 50000 ||
        !ParseConditionalNumber(request.Param("price"), price) || price <= 0 || price > 1000000 ||
        price % state.PriceStep(static_cast<int>(price)) != 0 || (order.bs != "0" && order.bs != "1") ||
        !ValidCondition(order.condition) ||
        !ParseConditionalNumber(request.Param("priceCondition"), priceCondition) ||
        !ParseConditionalNumber(request.Param("volCondition"), volumeCondition) || priceCondition < 0 ||
        priceCondition > 1000000 || volumeCondition < 0 || volumeCondition > 1000000000 ||
        !ValidTime(order.timeCondition) || !ValidTime(order.expDate) || order.status.empty() ||
        (order.active != "0" && order.active != "1"))
        return kConditionalRefused;
    order.id = state.nextConditional++;
    order.created = ConditionalNow();
    order.volume = volume;
    order.price = price;
    order.priceCondition = static_cast<int>(priceCondition);
    order.volumeCondition = static_cast<int>(volumeCondition);
    account.conditionalOrders.push_back(order);
    return kConditionalDone;
}

/// The account's order named by "id", or nullptr.
SimConditionalOrder* FindConditional(SimAccount& account, const SimRequest& request)
{
    std::int64_t id = 0;
    if (!ParseConditionalNumber(request.Param("id"), id))
        return nullptr;
    const auto found = std::find_if(account.conditionalOrders.begin(), account.conditionalOrders.end(),
                                    [id](const SimConditionalOrder& order) { return order.id == id; });
    return found == account.conditionalOrders.end() ? nullptr : &*found;
}

/// Runs a command on the session's account once its PIN was verified.
template <typename Command>
SimReply WithCommandAccount(SimBroker& broker, const SimRequest& request, Command&& command)
{
    return WithSessionAccount(broker, request, kNoSession, kConditionalRefused,
                              [&](SimBroker::State& state, const SimUser&, SimAccount& account) {
                                  return account.pinVerified ? command(state, account) : kConditionalRefused;
                              });
}
} // namespace

void AddConditionalOrderRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::StatusPath, "viewOrderConditional",
               [&broker](const SimRequest& request)
               {
                   return WithSessionAccount(broker, request, kNoSession, kNoConditionalAccount,
                                             [](SimBroker::State&, const SimUser&, SimAccount& account)
                                             { return ConditionalList(account); });
               });
    routes.Add(SimRoutes::OrderPath, "orderConditional",
               [&broker](const SimRequest& request)
               {
                   return WithCommandAccount(broker, request,
                                             [&](SimBroker::State& state, SimAccount& account)
                                             { return NewConditional(state, request, account); });
               });
    routes.Add(SimRoutes::OrderPath, "setActiveConditional",
               [&broker](const SimRequest& request)
               {
                   return WithCommandAccount(broker, request,
                                             [&](SimBroker::State&, SimAccount& account)
                                             {
                                                 SimConditionalOrder* order =
                                                     FindConditional(account, request);
                                                 const std::string active = request.Param("active");
                                                 if (order == nullptr || order->status == "Executed" ||
                                                     (active != "0" && active != "1"))
                                                     return kConditionalRefused;
                                                 order->active = active;
                                                 return kConditionalDone;
                                             });
               });
    routes.Add(SimRoutes::OrderPath, "deleteConditional",
               [&broker](const SimRequest& request)
               {
                   return WithCommandAccount(
                       broker, request,
                       [&](SimBroker::State&, SimAccount& account)
                       {
                           const SimConditionalOrder* order = FindConditional(account, request);
                           if (order == nullptr)
                               return kConditionalRefused;
                           account.conditionalOrders.erase(account.conditionalOrders.begin() +
                                                           (order - account.conditionalOrders.data()));
                           return kConditionalDone;
                       });
               });
}
