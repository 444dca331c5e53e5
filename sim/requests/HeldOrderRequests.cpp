// The orders the broker holds for later days: GTC orders and trailing
// orders, listed on the status path and placed and withdrawn on the order
// path with a JSON body. The commands answer with a bare result code as the
// order requests do; the lists carry one JSON array of order objects per line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "sim/SimClock.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
// HeldOrderCheck refuses more lots than this with 25, and does so before lots are multiplied into
// shares. A Volume may be any 64-bit number, so the product stays small only because of that
// order: 50000 lots are 5000000 shares.
constexpr std::int64_t kHeldMaxLots = 50000;
constexpr std::int64_t kHeldSharesPerLot = 100;
// Seven orders go out as lines of three, three and one.
constexpr std::size_t kOrdersPerLine = 3;

/// The members of a command's JSON body, each of the type the broker
/// expects; one missing or of another type makes the body unusable.
class HeldBody
{
public:
    // The reads latch: the first one that fails marks the whole body unusable, and every read
    // after it gives an empty text or 0. Callers can therefore read all their members in a row and
    // ask Usable() once at the end.
    explicit HeldBody(const std::string& text)
    {
        m_Document.Parse(text.c_str(), text.size());
        // Well-formed JSON that is not an object, such as an array or a bare number, is refused
        // here, since FindMember works on objects only.
        m_Usable = !m_Document.HasParseError() && m_Document.IsObject();
    }

    // Speaks only for the reads made so far, so it has to be asked again after further members are
    // read.
    bool Usable() const { return m_Usable; }

    // Not const, because a failed read changes the state of the body. An empty string in the JSON
    // is still a text and refuses nothing.
    std::string Text(const char* key)
    {
        const rapidjson::Value* value = Find(key);
        if (value == nullptr || !value->IsString())
            return Refuse(std::string());
        return SimText(*value);
    }
    // Takes whole numbers that fit a signed 32-bit int; 5.0 or "5" refuses the body. The result is
    // widened so that callers can calculate with it without overflow.
    std::int64_t Int(const char* key)
    {
        const rapidjson::Value* value = Find(key);
        if (value == nullptr || !value->IsInt())
            return Refuse(std::int64_t{0});
        return value->GetInt();
    }
    // Accepts the full 64-bit range, so the caller must check the bounds before multiplying or
    // narrowing the value.
    std::int64_t Int64(const char* key)
    {
        const rapidjson::Value* value = Find(key);
        if (value == nullptr || !value->IsInt64())
            return Refuse(std::int64_t{0});
        return value->GetInt64();
    }
    // A negative number refuses the body here, and so is answered as a bad body rather than as a
    // bad price.
    std::int64_t Uint(const char* key)
    {
        const rapidjson::Value* value = Find(key);
        if (value == nullptr || !value->IsUint())
            return Refuse(std::int64_t{0});
        return value->GetUint();
    }

private:
    // The pointer leads into m_Document and holds only as long as this body does. Once the body is
    // unusable nothing is found any more, which is what makes a failure stick.
    const rapidjson::Value* Find(const char* key) const
    {
        if (!m_Usable)
            return nullptr;
        const auto member = m_Document.FindMember(key);
        return member == m_Document.MemberEnd() ? nullptr : &member->value;
    }
    template <typename Value>
    Value Refuse(Value value)
    {
        // The flag goes from true to false and never back; the value handed through is only a
        // filler for the caller.
        m_Usable = false;
        return value;
    }

    rapidjson::Document m_Document;
    bool m_Usable = false;
};

// Refusals travel with status 200 as well, so the client must read the code in the text:
// HeldCode(11) sends "11" and a line end.
SimReply HeldCode(int code)
{
    return SimReply{200, std::to_string(code) + "\r\n", "text/plain", {}};
}

/// A date of the body (yyyymmdd) as the lists show it ("%Y-%m-%d"), or nothing.
std::optional<std::string> HeldDate(std::int64_t value)
{
    // The number is split by its decimal digits: 20250314 gives 2025, then 202503 % 100 = 3, then
    // 14, and is shown as "2025-03-14".
    const int year = static_cast<int>(value / 10000);
    const int month = static_cast<int>(value / 100 % 100);
    const int day = static_cast<int>(value % 100);
    // The 0 of a failed read falls out here too. The upper bound keeps the year at four digits, so
    // the text is ten characters and fits the buffer.
    if (value < 19000101 || value > 99991231 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return std::string(text);
}

// The time comes from the exchange's clock, in the same year-first form as HeldDate, followed by
// the time of day.
std::string HeldNow()
{
    const std::tm local = SimExchangeNow();
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

/// What every held order's body carries besides its own fields: the
/// account the query names, the source of the terminal's orders, the
/// session's user and three texts (PIN, reference, address).
bool HeldIdentity(HeldBody& body, const SimRequest& request, const SimUser& user)
{
    const std::string account = request.Param("brokerAccountId");
    // A missing Id reads as an empty text and could equal an empty query parameter; the Usable()
    // test at the end still refuses that body.
    const bool same =
        body.Text("Id") == account && body.Text("InputUserId") == user.id && body.Int("Source") == 5;
    // These three must be present and be texts, but what they say is not compared with anything.
    // The calls matter for their effect on Usable(), so they cannot be dropped as unused results.
    body.Text("PIN");
    body.Text("Reference");
    body.Text("ClientIP");
    return same && body.Usable();
}

/// What stops a new held order, as the order requests check it; 0 when nothing does.
int HeldOrderCheck(const SimBroker::State& state, const SimAccount& account, const std::string& code,
                   const std::string& board, int side, std::int64_t price, std::int64_t lots)
{
    // The order of the tests decides which code the client sees when several things are wrong: the
    // PIN comes first, then stock and board, lots, price, and last the account's means.
    if (!account.pinVerified)
        return 5;
    const SimStock* stock = state.Stock(code);
    if (stock == nullptr || (board != "RG" && board != "TN"))
        return 28;
    if (lots <= 0 || lots > kHeldMaxLots)
        return 25;
    // The range is tested first, so the narrowing to int and the step lookup see only prices from
    // 1 to 1000000. With a step of 5, a price of 1003 leaves 3 and is refused.
    if (price <= 0 || price > 1000000 || price % state.PriceStep(static_cast<int>(price)) != 0)
        return 11;
    if (account.IsSyariah() && !stock->syariah)
        return 29;
    // Side 0 buys. Ten lots at 1500 cost 1500 * 1000 = 1500000; a limit of exactly that amount
    // passes, a smaller one gives 9. The account is const here, so passing the check reserves
    // neither cash nor shares.
    if (side == 0)
        return static_cast<double>(price) * static_cast<double>(lots * kHeldSharesPerLot) >
                       account.tradingLimit
                   ? 9
                   : 0;
    // A sell with no shares at all gives 10, one with too few gives 8: 250 shares cover two lots,
    // while three lots need 300.
    const std::int64_t available = account.AvailableShares(code);
    if (available <= 0)
        return 10;
    return available < lots * kHeldSharesPerLot ? 8 : 0;
}

/// The session account's orders of one kind, `kOrdersPerLine` to a line,
/// each line one array.
template <typename Order>
SimReply HeldList(SimBroker& broker, const SimRequest& request, std::vector<Order> SimAccount::*orders,
                  void (*write)(SimJson&, const std::string&, const Order&))
{
    return WithSessionAccount(broker, request, kNoSession, kNoAccount,
                              [&](SimBroker::State&, const SimUser&, SimAccount& account)
                              {
                                  const std::vector<Order>& list = account.*orders;
                                  std::string body;
                                  // Runs on across the lines: the inner loop advances it, and the
                                  // outer loop ends once it reaches the size of the list.
                                  std::size_t next = 0;
                                  // The body runs once before the test, so an account without
                                  // orders still gets one line holding an empty array.
                                  do
                                  {
                                      SimJson json;
                                      json->StartArray();
                                      // With four orders the first line ends at min(4, 3) = 3 and
                                      // the second at min(4, 6) = 4; a list of exactly three makes
                                      // a single line.
                                      for (std::size_t end = std::min(list.size(), next + kOrdersPerLine);
                                           next < end; ++next)
                                          write(json, account.id, list[next]);
                                      json->EndArray();
                                      body += json.Take() + "\n";
                                  } while (next < list.size());
                                  return TextReply(body);
                              });
}

/// One order object of a list line, member by member.
class HeldObject
{
public:
    // The constructor opens the JSON object and the destructor closes it. Used as a temporary, it
    // closes at the end of the whole chained statement, after the last member is written.
    explicit HeldObject(SimJson& json) : m_Json(json) { m_Json->StartObject(); }
    ~HeldObject() { m_Json->EndObject(); }
    // A copy would close the same JSON object a second time.
    HeldObject(const HeldObject&) = delete;
    HeldObject& operator=(const HeldObject&) = delete;

    // Returns the object itself so that calls can be chained; members appear in the order of the
    // calls.
    HeldObject& Text(const char* key, const std::string& value)
    {
        m_Json->Key(key);
        m_Json.Text(value);
        return *this;
    }
    HeldObject& Number(const char* key, std::int64_t value)
    {
        m_Json->Key(key);
        m_Json->Int64(value);
        return *this;
    }

private:
    // Borrowed: the writer must outlive this object, whose destructor still writes to it.
    SimJson& m_Json;
};

// BS is 0 for a buy and 1 for a sell, the same numbers as the Command of the request. The volumes
// are in lots, not shares.
void WriteGtc(SimJson& json, const std::string& account, const SimGtcOrder& order)
{
    HeldObject(json)
        .Text("GTCancelId", order.id)
        .Text("CustId", account)
        .Number("BS", order.side)
        .Text("StockCode", order.stock)
        .Text("MarketCode", order.market)
        .Number("SessionId", order.sessionId)
        .Number("Price", order.price)
        .Number("OVolume", order.lots)
        .Number("TVolume", order.traded)
        .Text("SubscribeTime", order.subscribeTime)
        .Text("InputUser", order.inputUser)
        .Number("SourceId", order.sourceId)
        .Text("EffectiveDate", order.effectiveDate)
        .Text("DueDate", order.dueDate)
        .Number("AutoPriceStep", order.autoPriceStep)
        .Number("SubscribeStatus", order.status)
        .Text("CancelUser", order.cancelUser)
        .Text("ExecNote", order.execNote);
}

// Unlike in the GTC list, SourceId is a text here, and the board goes out under "Board" instead of
// "MarketCode".
void WriteTrailing(SimJson& json, const std::string& account, const SimTrailingOrder& order)
{
    HeldObject(json)
        .Text("OrderId", order.id)
        .Text("CustId", account)
        .Number("BS", order.side)
        .Text("StockCode", order.stock)
        .Text("Board", order.board)
        .Number("TriggerPrice", order.triggerPrice)
        .Number("StopPrice", order.stopPrice)
        .Number("ExecutedPrice", order.executedPrice)
        .Number("Volume", order.lots)
        .Text("InputUser", order.inputUser)
        .Text("SourceId", order.sourceId)
        .Text("StartDate", order.startDate)
        .Text("DueDate", order.dueDate)
        .Number("AutoPriceStep", order.autoPriceStep)
        .Number("Status", order.status)
        .Text("Description", order.description)
        .Text("ResultNote", order.resultNote);
}

/// What both kinds of new held order carry, read and judged alike.
struct HeldNewOrder
{
    std::int64_t command = 0;
    std::int64_t autoFractions = 0;
    std::optional<std::string> effective;
    std::optional<std::string> due;
    std::string market;
    std::string stock;

    /// False for a body the broker refuses with 11 (11 also for what follows
    /// in the body: each kind reads its own members after).
    bool Read(HeldBody& body, const char* autoKey, const SimRequest& request, const SimUser& user,
              const SimAccount& account)
    {
        // A failed read leaves 0, which would pass as a valid command, so these values mean
        // nothing until Read has returned true and the body is still usable.
        command = body.Int("Command");
        const std::int64_t autoOn = body.Int(autoKey);
        autoFractions = body.Int("AutoPriceFraction");
        effective = HeldDate(body.Int("EffectiveDate"));
        due = HeldDate(body.Int("DueDate"));
        market = body.Text("Market");
        stock = body.Text("StockCode");
        // HeldIdentity asks Usable() before AccountId is read, so callers have to ask it once
        // more. With the automatic price on, the fraction must be 1 to 100; with it off, exactly
        // 0. The dates are tested for presence before they are dereferenced, and as yyyy-mm-dd
        // texts they compare in calendar order; both may be the same day.
        return HeldIdentity(body, request, user) && body.Text("AccountId") == account.id && command >= 0 &&
               command <= 1 && autoOn >= 0 && autoOn <= 1 &&
               (autoOn == 1 ? autoFractions >= 1 && autoFractions <= 100 : autoFractions == 0) && effective &&
               due && *due >= *effective;
    }
};

// Code 41 answers a request without a session and 2 one without an account. After that the form of
// the body is judged before the order itself, so a malformed body gives 11 even when the PIN is
// not verified.
SimReply NewGtc(SimBroker& broker, const SimRequest& request)
{
    return WithSessionAccount(
        broker, request, HeldCode(41), HeldCode(2),
        [&](SimBroker::State& state, const SimUser& user, SimAccount& account)
        {
            HeldBody body(request.body);
            HeldNewOrder held;
            SimGtcOrder order;
            // The result is kept, not acted on, until the members of this kind are read too; one
            // test then covers them all.
            const bool usable = held.Read(body, "AutoBS", request, user, account);
            const std::int64_t expiry = body.Int("Expiry");
            order.sessionId = static_cast<int>(body.Int("SessionId"));
            const std::int64_t price = body.Uint("Price");
            order.lots = body.Int64("Volume");
            if (!usable || !body.Usable() || expiry < 0 || expiry > 1 || order.sessionId < 1 ||
                order.sessionId > 4)
                return HeldCode(11);
            order.side = static_cast<int>(held.command);
            order.market = held.market;
            order.stock = held.stock;
            // Any code but 0 ends the request before an id is drawn or anything is stored.
            if (const int refused =
                    HeldOrderCheck(state, account, order.stock, order.market, order.side, price, order.lots))
                return HeldCode(refused);
            // Both kinds of held order draw on one counter, and refused orders use up no number.
            // If it stands at 7, a GTC order becomes GTC500007 and a trailing order placed next
            // TRL700008.
            order.id = "GTC" + std::to_string(500000 + state.nextHeldOrder++);
            // Fits an int because HeldOrderCheck has limited the price to 1000000.
            order.price = static_cast<int>(price);
            order.subscribeTime = HeldNow();
            order.inputUser = user.id;
            // Both dates are present here, because Read returned true.
            order.effectiveDate = *held.effective;
            order.dueDate = *held.due;
            order.autoPriceStep = static_cast<int>(held.autoFractions);
            // 1 is the open status that cancelGTCOrder looks for; an order stored with another
            // could not be withdrawn.
            order.status = 1;
            account.gtcOrders.push_back(order);
            return HeldCode(0);
        });
}

/// A trailing order in words, as the broker describes it in its list.
std::string TrailingDescription(const SimTrailingOrder& order, std::int64_t trailingStep)
{
    char percent[32]; // room for any step, not only the ones orders carry
    // The step counts hundredths of a percent: 250 reads "2.50%". The two-digit padding matters
    // for small remainders, as 5 must read "0.05%" and not "0.5%".
    std::snprintf(percent, sizeof percent, "%lld.%02lld%%", static_cast<long long>(trailingStep / 100),
                  static_cast<long long>(trailingStep % 100));
    // A buy also names its trigger price, so side and triggerPrice have to be set before this is
    // called.
    return order.side == 1 ? std::string("Sell ") + percent + " below the highest price"
                           : std::string("Buy ") + percent + " above the lowest price below " +
                                 std::to_string(order.triggerPrice);
}

SimReply NewTrailing(SimBroker& broker, const SimRequest& request)
{
    return WithSessionAccount(
        broker, request, HeldCode(41), HeldCode(2),
        [&](SimBroker::State& state, const SimUser& user, SimAccount& account)
        {
            HeldBody body(request.body);
            HeldNewOrder held;
            SimTrailingOrder order;
            const bool usable = held.Read(body, "isEnabledAutoBuySell", request, user, account);
            const std::int64_t execPriceType = body.Int("ExecPriceType");
            order.lots = body.Int64("Volume");
            const std::int64_t dropPrice = body.Int("DropPrice");
            const std::int64_t trailingStep = body.Int("TrailingStep");
            const std::int64_t priceType = body.Int("PriceType");
            // The step runs from 0.01% to 100%. A sell must send a DropPrice of 0, since only a
            // buy names a price.
            if (!usable || !body.Usable() || execPriceType < 0 || execPriceType > 5 || priceType < 0 ||
                priceType > 5 || trailingStep < 1 || trailingStep > 10000 ||
                (held.command == 1 && dropPrice != 0))
                return HeldCode(11);
            order.board = held.market;
            order.stock = held.stock;
            order.side = static_cast<int>(held.command);
            // May be null for an unknown code. The price then falls back to 1 just to get through
            // the call below, where the missing stock is refused before any price is looked at.
            const SimStock* stock = state.Stock(order.stock);
            // A sell holds no price of its own; its check takes the reference.
            const std::int64_t price = held.command == 0 ? dropPrice : stock != nullptr ? stock->previous : 1;
            if (const int refused =
                    HeldOrderCheck(state, account, order.stock, order.board, order.side, price, order.lots))
                return HeldCode(refused);
            order.id = "TRL" + std::to_string(700000 + state.nextHeldOrder++);
            // The DropPrice for a buy, the stock's previous price for a sell.
            order.triggerPrice = static_cast<int>(price);
            // Multiplies before dividing, as whole-number division the other way round would lose
            // the fraction. A sell at 1015 with a step of 250 gives 1015 * 9750 / 10000 = 989. A
            // buy keeps its price as it is.
            const std::int64_t stop = order.side == 1 ? price * (10000 - trailingStep) / 10000 : price;
            // Rounds down to a price the exchange's steps allow: with a step of 5, 989 becomes
            // 985. The step is looked up for the stop itself, as it can differ from that of the
            // trigger.
            order.stopPrice = static_cast<int>(stop - stop % state.PriceStep(static_cast<int>(stop)));
            order.inputUser = user.id;
            order.startDate = *held.effective;
            order.dueDate = *held.due;
            order.autoPriceStep = static_cast<int>(held.autoFractions);
            order.status = 1;
            // Comes after side and triggerPrice are filled in, because the text is made from them.
            order.description = TrailingDescription(order, trailingStep);
            account.trailingOrders.push_back(order);
            return HeldCode(0);
        });
}

/// Withdraws the open order of the account named by the body's `idKey`:
/// 2 for an id the account does not hold, 14 for one no longer open.
template <typename Order>
SimReply CancelHeld(SimBroker& broker, const SimRequest& request, std::vector<Order> SimAccount::*orders,
                    const char* idKey, int openStatus,
                    const std::function<void(Order&, const SimUser&)>& withdraw)
{
    return WithSessionAccount(broker, request, HeldCode(41), HeldCode(2),
                              [&](SimBroker::State&, const SimUser& user, SimAccount& account)
                              {
                                  HeldBody body(request.body);
                                  const std::string id = body.Text(idKey);
                                  // This also catches a missing id, as the failed read above has
                                  // already made the body unusable.
                                  if (!HeldIdentity(body, request, user))
                                      return HeldCode(11);
                                  if (!account.pinVerified)
                                      return HeldCode(5);
                                  for (Order& order : account.*orders)
                                  {
                                      if (order.id != id)
                                          continue;
                                      // An order withdrawn once no longer has the open status, so
                                      // repeating the request gives 14 and changes nothing.
                                      if (order.status != openStatus)
                                          return HeldCode(14);
                                      // The order is changed in place and stays in the account's
                                      // list, where it goes on being shown with its new status.
                                      withdraw(order, user);
                                      return HeldCode(0);
                                  }
                                  return HeldCode(2);
                              });
}
} // namespace

// The handlers keep a reference to the broker, so it must outlive the routes.
void AddHeldOrderRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::StatusPath, "gtcOrderList",
               [&broker](const SimRequest& request)
               { return HeldList<SimGtcOrder>(broker, request, &SimAccount::gtcOrders, WriteGtc); });
    routes.Add(
        SimRoutes::StatusPath, "trailingOrderList",
        [&broker](const SimRequest& request)
        { return HeldList<SimTrailingOrder>(broker, request, &SimAccount::trailingOrders, WriteTrailing); });
    routes.Add(SimRoutes::OrderPath, "newGTCOrder",
               [&broker](const SimRequest& request) { return NewGtc(broker, request); });
    routes.Add(SimRoutes::OrderPath, "newTrailingOrder",
               [&broker](const SimRequest& request) { return NewTrailing(broker, request); });
    routes.Add(SimRoutes::OrderPath, "cancelGTCOrder",
               [&broker](const SimRequest& request)
               {
                   // The order type is spelled out because it cannot be deduced from a lambda
                   // passed as a std::function.
                   return CancelHeld<SimGtcOrder>(broker, request, &SimAccount::gtcOrders, "GTCId", 1,
                                                  [](SimGtcOrder& order, const SimUser& user)
                                                  {
                                                      // A withdrawn GTC order has status 5, a withdrawn
                                                      // trailing order 3; the two kinds agree only on 1
                                                      // for open.
                                                      order.status = 5;
                                                      order.cancelUser = user.id;
                                                  });
               });
    routes.Add(SimRoutes::OrderPath, "cancelTrailingOrder",
               [&broker](const SimRequest& request)
               {
                   return CancelHeld<SimTrailingOrder>(broker, request, &SimAccount::trailingOrders,
                                                       "OrderId", 1,
                                                       [](SimTrailingOrder& order, const SimUser& user)
                                                       {
                                                           order.status = 3;
                                                           // A trailing order's list entry has no member for
                                                           // the cancelling user, so the name goes out in its
                                                           // ResultNote.
                                                           order.resultNote = "Withdrawn by " + user.id;
                                                       });
               });
}
