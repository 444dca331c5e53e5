/*
 * Takes new, withdraw and amend commands against an account's money and shares and answers each
 * with a number as plain text. A new order is parsed, checked, paid for and stored, then matched,
 * which fills it whole, leaves it open or withdraws it. Withdrawing and amending share one lookup
 * that lets only open orders through. The account's trading limit ties these steps together: a
 * buy's reserve must be taken out before matching, because filling and cancelling both put money
 * back on that assumption.
 */
#include <charconv>
#include <functional>

#include <rapidjson/document.h>

#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
// Caps the total lots of both new and amended orders, so one order covers at most 5,000,000
// shares.
constexpr std::int64_t kMaxLots = 50000;
constexpr std::int64_t kSharesPerLot = 100;

/// Order commands answer with a bare result code.
SimReply Code(int code)
{
    // Refusals also travel with HTTP status 200, so a client has to read the body: Code(25) sends
    // "25" and a line end.
    return SimReply{200, std::to_string(code) + "\r\n", "text/plain", {}};
}

/// A price in the exchange's range; 0 is a market order.
bool PriceInRange(std::int64_t price)
{
    return price >= 0 && price <= 1000000;
}

/// A limit price in range that is not a multiple of its band's price step.
bool OffPriceStep(std::int64_t price)
{
    // The range test runs before the cast, so the price surely fits an int. With a step of 5, 1003
    // leaves 3 and is off the step; 0 and out-of-range prices give false here.
    return price > 0 && PriceInRange(price) && price % SimTickSize(static_cast<int>(price)) != 0;
}

/// A limit price the exchange accepts; 0 is a market order.
bool ValidPrice(std::int64_t price)
{
    return PriceInRange(price) && !OffPriceStep(price);
}

/// What the exchange says of an order off the price step, as brokers pass it on.
constexpr const char* kOffPriceStepNote = "price not in tick size";

// The whole text must be one number: "12a", " 12", "+12" and an empty text fail, while "-12"
// parses and is left to the callers' range checks.
bool ParseInt(const std::string& text, std::int64_t& value)
{
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end && !text.empty();
}

/// Rupiah a buy order's open balance holds back from the trading limit.
double Reserve(const SimOrder& order, const SimStock& stock)
{
    // A market order has no price of its own, so it is costed at the reference price it will trade
    // at. A limit buy at 1050 for 10 lots holds back 1050 * 1000 = 1,050,000.
    const int price = order.price == 0 ? stock.previous : order.price;
    return static_cast<double>(price) * static_cast<double>(order.balance * kSharesPerLot);
}

/// Orders at or through the reference price trade at once, whole, at that
/// price; others stay open, but fill-and-kill and fill-or-kill ones that
/// cannot trade are withdrawn.
void Match(SimBroker::State& state, SimAccount& account, SimOrder& order)
{
    // The stock pointer is used unchecked because orders are stored only for a stock that was
    // found.
    const SimStock& stock = *state.Stock(order.stock);
    const bool marketable =
        order.price == 0 || (order.side == 0 ? order.price >= stock.previous : order.price <= stock.previous);
    if (!marketable)
    {
        if (order.expiry >= 2)
        {
            // Only buys had money taken out, so a withdrawn sell gives nothing back.
            if (order.side == 0)
                account.tradingLimit += Reserve(order, stock);
            order.status = 5;
        }
        return;
    }
    const std::int64_t shares = order.balance * kSharesPerLot;
    const double value = static_cast<double>(stock.previous) * static_cast<double>(shares);
    SimHolding& holding = account.portfolio[order.stock];
    if (order.side == 0)
    {
        // Returns the whole reserve and charges the real cost. A buy of 10 lots at 1050 against a
        // reference of 1000 held 1,050,000, costs 1,000,000 and gives 50,000 back.
        account.tradingLimit += Reserve(order, stock) - value;
        // Weighted average over old and new shares, so it must be worked out before the share
        // count grows. 1000 shares at 900 plus 1000 at 1000 average 950.
        holding.averagePrice = (holding.averagePrice * static_cast<double>(holding.shares) + value) /
                               static_cast<double>(holding.shares + shares);
        holding.shares += shares;
    }
    else
    {
        holding.shares -= shares;
        account.tradingLimit += value;
    }
    account.trades.push_back(SimTrade{std::to_string(700000 + state.nextTrade++), SimTimeOfDay(), order.stock,
                                      stock.previous, order.balance, order.side});
    // The balance moves to the traded count before it is cleared; the trade record above also
    // needs it while it is still set.
    order.traded += order.balance;
    order.balance = 0;
    order.status = 2;
}

// Returns a pointer into the account's own list, so changes made through it stick. A "jsxId" that
// disagrees with the order found by "orderId" gives null, as an unknown id does.
SimOrder* FindOrder(SimAccount& account, const SimRequest& request)
{
    const std::string jsxId = request.Param("jsxId");
    for (SimOrder& order : account.orders)
    {
        if (order.id == request.Param("orderId"))
            return jsxId.empty() || jsxId == order.idxNumber ? &order : nullptr;
    }
    return nullptr;
}

/// The code for an order that can no longer change, or 0 while it is open.
int ClosedOrderCode(const SimOrder& order)
{
    switch (order.status)
    {
    case 1:
        return 0;
    case 2:
        return 15;
    case 5:
        return 14;
    // Orders rejected for their price step, stored with status 0, end up here.
    default:
        return 11;
    }
}

// Leaves `value` untouched on failure, so an optional member keeps the default its caller set.
// `body` must already be known to be an object.
bool IntMember(const rapidjson::Value& body, const char* key, std::int64_t& value)
{
    if (!body.HasMember(key) || !body[key].IsInt64())
        return false;
    value = body[key].GetInt64();
    return true;
}

bool TextMember(const rapidjson::Value& body, const char* key, std::string& value)
{
    if (!body.HasMember(key) || !body[key].IsString())
        return false;
    value = SimText(body[key]);
    return true;
}

// Malformed bodies are refused before the session is looked at; the checks that need the account
// or the stock run inside the callback.
SimReply NewOrder(SimBroker& broker, const SimRequest& request)
{
    rapidjson::Document body;
    body.Parse(request.body.c_str(), request.body.size());
    std::int64_t command = 0, expiry = 0, price = 0, lots = 0, autoOn = 0, autoFractions = 0;
    std::string code, board;
    if (body.HasParseError() || !body.IsObject() || !IntMember(body, "command", command) ||
        !IntMember(body, "expiry", expiry) || !IntMember(body, "price", price) ||
        !IntMember(body, "volumeInLot", lots) || !TextMember(body, "stockCode", code) ||
        !TextMember(body, "boardCode", board))
        return Code(11);
    // The automatic opposite order is optional.
    IntMember(body, "isEnabledAutoBuySell", autoOn);
    // The results are ignored on purpose: a missing or non-integer member stays 0, which reads as
    // switched off.
    IntMember(body, "autoBuySellPriceFrac", autoFractions);
    if (autoOn != 0 && (autoFractions <= 0 || autoFractions > 100))
        return Code(11);

    return WithSessionAccount(broker, request, Code(41), Code(2),
                              [&](SimBroker::State& state, const SimUser& user, SimAccount& account)
                              {
                                  if (!account.pinVerified)
                                      return Code(5);
                                  const SimStock* stock = state.Stock(code);
                                  if (stock == nullptr || (board != "RG" && board != "TN"))
                                      return Code(28);
                                  if (lots <= 0 || lots > kMaxLots)
                                      return Code(25);
                                  // These bounds also make the narrowing casts to int below
                                  // lossless.
                                  if (command < 0 || command > 1 || expiry < 0 || expiry > 3 ||
                                      !PriceInRange(price))
                                      return Code(11);
                                  if (account.IsSyariah() && !stock->syariah)
                                      return Code(29);

                                  SimOrder order;
                                  // Both ids come from the same counter, which moves on only when
                                  // the order is stored, so a refused order uses up no number.
                                  // With the counter at 7 they are 100007 and 9000000007.
                                  order.id = std::to_string(100000 + state.nextOrder);
                                  order.idxNumber = std::to_string(9000000000LL + state.nextOrder);
                                  order.time = SimTimeOfDay();
                                  order.user = user.id;
                                  order.stock = code;
                                  order.board = board;
                                  order.side = static_cast<int>(command);
                                  order.price = static_cast<int>(price);
                                  order.expiry = static_cast<int>(expiry);
                                  order.lots = lots;
                                  order.balance = lots;
                                  order.orderType = price == 0 ? "Market" : "Limit";
                                  // -1 marks an order without the automatic opposite order,
                                  // whatever fraction was sent.
                                  order.autoFractions = autoOn != 0 ? static_cast<int>(autoFractions) : -1;
                                  order.groupId = order.id;
                                  // The broker takes it; the exchange rejects it at once
                                  // and the order list says why.
                                  if (OffPriceStep(price))
                                  {
                                      // This comes before the money and share checks, so a
                                      // rejected order ties up nothing, and the zero balance
                                      // leaves nothing to trade.
                                      order.status = 0;
                                      order.balance = 0;
                                      order.note = kOffPriceStepNote;
                                      ++state.nextOrder;
                                      account.orders.push_back(order);
                                      return Code(0);
                                  }
                                  if (order.side == 0)
                                  {
                                      const double reserve = Reserve(order, *stock);
                                      if (reserve > account.tradingLimit)
                                          return Code(9);
                                      account.tradingLimit -= reserve;
                                  }
                                  else
                                  {
                                      // Holding nothing free and holding too little get different
                                      // codes, 10 and 8.
                                      const std::int64_t available = account.AvailableShares(code);
                                      if (available <= 0)
                                          return Code(10);
                                      if (available < lots * kSharesPerLot)
                                          return Code(8);
                                  }
                                  ++state.nextOrder;
                                  account.orders.push_back(order);
                                  // Matching must work on the stored copy; changes to the local
                                  // `order` would no longer reach the list.
                                  Match(state, account, account.orders.back());
                                  return Code(0);
                              });
}

/// Runs `change` on the open order the request names ("orderId", and
/// "jsxId" when given) in a PIN-verified account of the session; otherwise
/// answers the code that stops it.
SimReply WithOpenOrder(SimBroker& broker, const SimRequest& request,
                       const std::function<SimReply(SimBroker::State&, SimAccount&, SimOrder&)>& change)
{
    return WithSessionAccount(broker, request, Code(41), Code(2),
                              [&](SimBroker::State& state, const SimUser&, SimAccount& account)
                              {
                                  if (!account.pinVerified)
                                      return Code(5);
                                  SimOrder* order = FindOrder(account, request);
                                  if (order == nullptr)
                                      return Code(2);
                                  // Past this point `change` can rely on the order being open,
                                  // which also keeps a reserve from being returned twice.
                                  if (const int closed = ClosedOrderCode(*order); closed != 0)
                                      return Code(closed);
                                  return change(state, account, *order);
                              });
}

SimReply Withdraw(SimBroker& broker, const SimRequest& request)
{
    return WithOpenOrder(broker, request,
                         [](SimBroker::State& state, SimAccount& account, SimOrder& order)
                         {
                             // Gives back the reserve of the untraded balance only; filled lots
                             // have already been paid for.
                             if (order.side == 0)
                                 account.tradingLimit += Reserve(order, *state.Stock(order.stock));
                             order.status = 5;
                             return Code(0);
                         });
}

// "volume" is the new total, including lots already traded: with 3 traded, a volume of 10 leaves a
// balance of 7. A price off the step is refused here and the order stays as it was, whereas a new
// order is stored as rejected.
SimReply Amend(SimBroker& broker, const SimRequest& request)
{
    std::int64_t price = 0, lots = 0;
    if (!ParseInt(request.Param("price"), price) || !ParseInt(request.Param("volume"), lots))
        return Code(11);
    return WithOpenOrder(broker, request,
                         [&](SimBroker::State& state, SimAccount& account, SimOrder& order)
                         {
                             if (lots <= order.traded || lots > kMaxLots)
                                 return Code(25);
                             if (!ValidPrice(price))
                                 return Code(11);
                             const SimStock& stock = *state.Stock(order.stock);
                             // Works on a copy so that a refusal below leaves the open order
                             // unchanged.
                             SimOrder amended = order;
                             amended.price = static_cast<int>(price);
                             amended.lots = lots;
                             amended.balance = lots - order.traded;
                             if (order.side == 0)
                             {
                                 // Only the difference counts: going from a reserve of 1,000,000
                                 // to 1,200,000 needs 200,000 more in the limit, and a cheaper
                                 // order puts money back.
                                 const double freed = Reserve(order, stock);
                                 const double needed = Reserve(amended, stock);
                                 if (needed - freed > account.tradingLimit)
                                     return Code(9);
                                 account.tradingLimit += freed - needed;
                             }
                             else if (account.AvailableShares(order.stock) + order.balance * kSharesPerLot <
                                      amended.balance * kSharesPerLot)
                             {
                                 return Code(8);
                             }
                             // Stored before matching, since the new price may now reach the
                             // reference and trade at once.
                             order = amended;
                             Match(state, account, order);
                             return Code(0);
                         });
}
} // namespace

// The handlers keep a reference to `broker`, so it must outlive `routes`.
void AddOrderRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::OrderPath, "orderAdvanced",
               [&broker](const SimRequest& request) { return NewOrder(broker, request); });
    routes.Add(SimRoutes::OrderPath, "orderWithdraw",
               [&broker](const SimRequest& request) { return Withdraw(broker, request); });
    routes.Add(SimRoutes::OrderPath, "orderAmend",
               [&broker](const SimRequest& request) { return Amend(broker, request); });
}
