// The e-IPO service on the trading server's fixed path "/tk2/tikoIPO": the
// terms, the offerings dated around today, and each customer's orders, which
// the order requests change after the checks a real service makes (session,
// account, verified PIN, stage, price, lots, limit).
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "sim/SimClock.h"
#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
constexpr const char* kEipoPath = "/tk2/tikoIPO";
constexpr const char* kLogoFolder = "/eipo/";
/// Shares per lot of an offering.
constexpr std::int64_t kLotShares = 100;

/// The fixture with its dates made current (SimWithDates) and each
/// "{origin}" as the simulator's own address.
std::string Completed(const std::string& fixture, const std::string& origin)
{
    return SimWithOrigin(SimWithDates(fixture), origin);
}

std::string Origin(const SimRequest& request)
{
    // Built from the client's own Host header, so that addresses in the reply lead back by the
    // name the client used to get here.
    return "https://" + request.Header("Host");
}

// A string member, or an empty string when it is missing or of another type, so callers meet both
// cases as one. The value must be a JSON object, since FindMember asserts on anything else.
std::string Text(const rapidjson::Value& object, const char* key)
{
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsString() ? SimText(member->value) : std::string();
}

/// An integer member, or `absent` when it is missing or of another type.
std::int64_t Number(const rapidjson::Value& object, const char* key, std::int64_t absent = 0)
{
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsInt64() ? member->value.GetInt64() : absent;
}

// True only for a member that is the JSON literal true; a missing member, 1 or "true" all count as
// false.
bool Flag(const rapidjson::Value& object, const char* key)
{
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsBool() && member->value.GetBool();
}

/// The fixture as a document, dates and addresses completed.
rapidjson::Document Fixture(const SimBroker::State& state, const std::string& origin)
{
    rapidjson::Document fixture;
    fixture.Parse(Completed(state.eipo, origin).c_str());
    return fixture;
}

// Copies the fixture's orders into the broker's state the first time they are needed. Later calls
// return at once, otherwise each request would add the same orders again. It has to run before
// eipoOrders is read, which WithJsonAccount sees to. The dates of seeded orders stay as they were
// completed on that first call, while the offerings are completed anew for each request.
void Seed(SimBroker::State& state)
{
    if (state.eipoSeeded)
        return;
    state.eipoSeeded = true;
    const rapidjson::Document fixture = Fixture(state, "");
    for (const rapidjson::Value& entry : fixture["orders"].GetArray())
    {
        SimEipoOrder order;
        order.id = Text(entry, "orderid");
        order.account = Text(entry, "custid");
        order.stock = Text(entry, "stockid");
        order.time = Text(entry, "ordertime");
        order.price = static_cast<int>(Number(entry, "price"));
        order.lot = static_cast<int>(Number(entry, "lot"));
        order.stage = static_cast<int>(Number(entry, "stage"));
        order.status = Text(entry, "status");
        order.allocated = static_cast<int>(Number(entry, "allocated"));
        order.hasTC = Flag(entry, "hasTC");
        state.eipoOrders.push_back(order);
    }
}

// Finds an offering by its exact code, the first match winning, or gives null. The pointer leads
// into `fixture`, so it must not outlive that document.
const rapidjson::Value* Offering(const rapidjson::Document& fixture, const std::string& code)
{
    for (const rapidjson::Value& offering : fixture["offerings"].GetArray())
        if (Text(offering, "code") == code)
            return &offering;
    return nullptr;
}

/// Rupiah the account's open book-building orders hold.
std::int64_t Outstanding(const SimBroker::State& state, const std::string& account)
{
    // Only open orders of stage 0 count, so cancelling one frees its amount with no other
    // bookkeeping. An order at 500 for 10 lots holds 500 * 10 * 100 = 500,000. The cast comes
    // before the multiplications because 5,000 * 10,000 * 100 is already past a 32-bit int.
    std::int64_t used = 0;
    for (const SimEipoOrder& order : state.eipoOrders)
        if (order.account == account && order.status == "Open" && order.stage == 0)
            used += static_cast<std::int64_t>(order.price) * order.lot * kLotShares;
    return used;
}

// The fixture's "limits" object is keyed by account id. An account without an entry gets 0, which
// refuses every book-building order with a positive price.
std::int64_t Limit(const rapidjson::Document& fixture, const std::string& account)
{
    return Number(fixture["limits"], account.c_str());
}

// Writes one order as a JSON object, with most of the fields derived from its stage and status.
// Price and lots go into the offering pair when the stage is 1 and into the book pair otherwise,
// the unused pair being zero. A stage 0 order at 500 for 10 lots gives bookprice 500, booklot 10,
// offeringprice 0, offerlot 0 and orderamount 500000.
void WriteOrder(SimJson& json, const SimEipoOrder& order, bool withExchangeId)
{
    const bool offering = order.stage == 1;
    json->StartObject();
    json->Key("orderid");
    json.Text(order.id);
    json->Key("ordertime");
    json.Text(order.time);
    json->Key("custid");
    json.Text(order.account);
    json->Key("stockid");
    json.Text(order.stock);
    json->Key("offeringprice");
    json->Int(offering ? order.price : 0);
    json->Key("offerlot");
    json->Int(offering ? order.lot : 0);
    json->Key("bookprice");
    json->Int(offering ? 0 : order.price);
    json->Key("booklot");
    json->Int(offering ? 0 : order.lot);
    json->Key("orderamount");
    json->Int64(static_cast<std::int64_t>(order.price) * order.lot * kLotShares);
    for (const char* declaration :
         {"is_affiliated_party", "is_employee", "is_beneficiary", "is_premium", "is_readprospectus"})
    {
        json->Key(declaration);
        // Of the five declarations only the last is written as true. The std::string makes this a
        // comparison of text; two bare char pointers would compare addresses.
        json->Bool(std::string(declaration) == "is_readprospectus");
    }
    json->Key("type_id");
    json->Int(offering ? 2 : 1);
    json->Key("ipo_stage");
    json->Int(order.stage);
    json->Key("ordertypedesc");
    json->String(offering ? "Offering" : "Book Building");
    json->Key("bei_status");
    json->Int(order.status == "Allocated" ? 2 : 1);
    json->Key("orderstatus");
    // Every status other than "Open" and "Allocated" becomes 9. A cancelled order therefore has
    // orderstatus 9 while its bei_status stays 1, "Received".
    json->Int(order.status == "Open" ? 0 : order.status == "Allocated" ? 1 : 9);
    json->Key("statusdesc");
    json.Text(order.status);
    json->Key("transferid");
    json->Int(0);
    json->Key("bei_status_desc");
    json->String(order.status == "Allocated" ? "Allotted" : "Received");
    json->Key("ipo_stage_desc");
    // A stage other than 0 or 1 reads "Closed" here, yet its price and lots still stand in the
    // book fields, because `offering` is true for stage 1 alone.
    json->String(order.stage == 0 ? "Book Building" : order.stage == 1 ? "Offering" : "Closed");
    json->Key("isBookMoney");
    json->Bool(false);
    json->Key("bei_lot");
    // The lots ordered, not the lots granted; those follow in "allocated".
    json->Int(order.lot);
    json->Key("allocated");
    json->Int(order.allocated);
    json->Key("hasTC");
    json->Bool(order.hasTC);
    // Only the single-order reply asks for this. The id is derived, not stored: order "IPO-7"
    // gives "BEI-IPO-7".
    if (withExchangeId)
    {
        json->Key("bei_orderid");
        json.Text("BEI-" + order.id);
    }
    json->EndObject();
}

// Refusals and successes alike go out with status 200, so the client has to read the text. When an
// order id is given it is sent under two keys, and "orderref" is the one the amend, delete and TC
// requests read back.
SimReply Message(const std::string& text, const std::string& orderId = {})
{
    SimJson json;
    json->StartObject();
    json->Key("msg");
    json.Text(text);
    if (!orderId.empty())
    {
        json->Key("orderid");
        json.Text(orderId);
        json->Key("orderref");
        json.Text(orderId);
    }
    json->EndObject();
    return JsonReply(200, json.Take());
}

/// A price of the range that sits on the exchange's steps.
bool OnSteps(const SimBroker::State& state, std::int64_t price, std::int64_t from, std::int64_t to)
{
    // Both ends of the range are allowed. The range is tested first, so PriceStep and the
    // narrowing cast only see a price between the bounds. With a range of 400 to 500 and a step of
    // 5, 455 passes, 452 is off the steps and 505 is out of range.
    return price >= from && price <= to && price % state.PriceStep(static_cast<int>(price)) == 0;
}

using JsonBody = std::function<SimReply(SimBroker::State&, SimAccount&, const rapidjson::Document& body,
                                        const rapidjson::Document& fixture)>;

/// Runs `body` for a JSON request of the session's own account ("custid"),
/// under the broker's lock.
SimReply WithJsonAccount(SimBroker& broker, const SimRequest& request, const JsonBody& body)
{
    return broker.With(
        [&](SimBroker::State& state)
        {
            const SimUser* user = state.SessionUser(request);
            if (user == nullptr)
                return kNoSession;
            rapidjson::Document json;
            json.Parse(request.body.c_str());
            if (json.HasParseError() || !json.IsObject())
                return JsonErrorReply(400, "Invalid request body");
            // A missing "custid" turns into empty text and goes through the same lookup. The
            // account is sought for the session's user, not among all accounts, which ties the
            // request to its session.
            SimAccount* account = state.AccountOf(*user, Text(json, "custid"));
            if (account == nullptr)
                return Message("Account not found");
            Seed(state);
            // The fixture is a temporary that lives until `body` returns. Handlers may use
            // pointers from Offering freely during the call but must not store them in the state.
            return body(state, *account, json, Fixture(state, Origin(request)));
        });
}

/// The checks an order request passes before the order is looked at.
std::string Refusal(const SimAccount& account)
{
    // Tested before the PIN, so an account of these types gets this message whether or not its PIN
    // is verified. The list, info and limit requests do not call Refusal, so reading needs no PIN.
    if (account.type == "M" || account.type == "S")
        return "This account type cannot order IPO";
    if (!account.pinVerified)
        return "Please verify your trading PIN first";
    // Empty text means the request may go on; the order handlers test for exactly that.
    return {};
}

// Finds an order by id whatever its status, so a caller that needs an open or allocated one tests
// that itself. An order of another account gives null, just like an unknown id. The pointer leads
// to the stored order, so writing through it changes the state.
SimEipoOrder* OpenOrder(SimBroker::State& state, const SimAccount& account, const std::string& id)
{
    for (SimEipoOrder& order : state.eipoOrders)
        if (order.id == id && order.account == account.id)
            return &order;
    return nullptr;
}

// Places an order after all checks have passed; until the push_back nothing in the state changes,
// so a refused request leaves no trace. The offering in the fixture, not the request, decides the
// stage. In book building the customer names the price and the limit applies, while in the
// offering stage the price comes from the fixture and the limit is not consulted.
SimReply AddOrder(SimBroker::State& state, SimAccount& account, const rapidjson::Document& body,
                  const rapidjson::Document& fixture)
{
    if (const std::string refusal = Refusal(account); !refusal.empty())
        return Message(refusal);
    const rapidjson::Value* offering = Offering(fixture, Text(body, "stockid"));
    if (offering == nullptr)
        return Message("Unknown offering");
    // Number gives 0 for a missing or non-integer lot, which the test below then refuses along
    // with real zeros and negatives.
    const std::int64_t lot = Number(body, "lot");
    if (lot < 1)
        return Message("Lot must be at least 1");
    const std::int64_t status = Number(*offering, "ipostatus");
    const std::int64_t stage = Number(*offering, "ipostage");
    SimEipoOrder order;
    if (status == 2 && stage == 0)
    {
        // The -1 stands for a missing price and falls below any range that starts at zero or more,
        // so no separate test is needed.
        const std::int64_t price = Number(body, "bookprice", -1);
        if (!OnSteps(state, price, Number(*offering, "bpfrom"), Number(*offering, "bpto")))
            return Message("Price outside the book-building range");
        // What open orders already hold is taken off the limit first, and an exact fit passes.
        // With a limit of 1,000,000 and 500,000 outstanding, 10 more lots at 500 need 500,000 and
        // are accepted, while 11 lots need 550,000 and are refused.
        if (price * lot * kLotShares > Limit(fixture, account.id) - Outstanding(state, account.id))
            return Message("Order exceeds your e-IPO limit");
        order.price = static_cast<int>(price);
        order.stage = 0;
    }
    else if (status == 3 && stage == 1)
    {
        // The mere presence of the member is refused, whatever its value, so a client cannot
        // believe that its own price was taken.
        if (body.HasMember("bookprice"))
            return Message("The offering price is fixed");
        order.price = static_cast<int>(Number(*offering, "oprice"));
        order.stage = 1;
    }
    else
    {
        // Any other pair ends here, also a mixed one such as status 2 with stage 1.
        return Message("The offering is not open for orders");
    }
    // The number is taken only after the last check, so refused requests use none up. A counter at
    // 7 gives "IPO-7" and is left at 8.
    order.id = fmt::format("IPO-{}", state.nextEipoOrder++);
    order.account = account.id;
    order.stock = Text(*offering, "code");
    order.lot = static_cast<int>(lot);
    order.status = "Open";
    const std::tm local = SimExchangeNow();
    char time[32];
    // The offset is literal text, not worked out from `local`, so it is right only while
    // SimExchangeNow gives the time of that zone. The result has 24 characters for a four-digit
    // year and fits the buffer with its end mark.
    std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%S+0700", &local);
    order.time = time;
    state.eipoOrders.push_back(order);
    return Message("Order " + order.id + " received", order.id);
}

// Changes an open order in place, keeping its id, time and stage. Each check comes before the
// first write, so a refused amendment leaves price and lots as they were. For an order of stage 1
// only the lots change, and a "newprice" in the body is not read.
SimReply AmendOrder(SimBroker::State& state, SimAccount& account, const rapidjson::Document& body,
                    const rapidjson::Document& fixture)
{
    if (const std::string refusal = Refusal(account); !refusal.empty())
        return Message(refusal);
    SimEipoOrder* order = OpenOrder(state, account, Text(body, "orderref"));
    if (order == nullptr || order->status != "Open")
        return Message("Order cannot be amended");
    const std::int64_t lot = Number(body, "newlot");
    if (lot < 1)
        return Message("Lot must be at least 1");
    if (order->stage == 0)
    {
        // Looked up by the order's own stock, not by anything in the body. If the fixture no
        // longer lists that stock, the request is refused with the price message.
        const rapidjson::Value* offering = Offering(fixture, order->stock);
        const std::int64_t price = Number(body, "newprice", -1);
        if (offering == nullptr ||
            !OnSteps(state, price, Number(*offering, "bpfrom"), Number(*offering, "bpto")))
            return Message("Price outside the book-building range");
        order->price = static_cast<int>(price);
    }
    order->lot = static_cast<int>(lot);
    return Message("Order " + order->id + " amended", order->id);
}

SimReply DeleteOrder(SimBroker::State& state, SimAccount& account, const rapidjson::Document& body,
                     const rapidjson::Document&)
{
    if (const std::string refusal = Refusal(account); !refusal.empty())
        return Message(refusal);
    SimEipoOrder* order = OpenOrder(state, account, Text(body, "orderref"));
    if (order == nullptr || order->status != "Open")
        return Message("Order cannot be cancelled");
    // The order is marked, not removed: it stays in the customer's list, and Outstanding stops
    // counting it. A second cancellation fails the status test above.
    order->status = "Cancelled";
    return Message("Order " + order->id + " cancelled", order->id);
}

// Accepts one request for each allocated order, as hasTC then blocks a repeat. The order handlers
// here never set "Allocated", so the orders they place do not qualify by themselves; the status
// can come in with the seeded ones.
SimReply RequestTC(SimBroker::State& state, SimAccount& account, const rapidjson::Document& body,
                   const rapidjson::Document&)
{
    if (const std::string refusal = Refusal(account); !refusal.empty())
        return Message(refusal);
    SimEipoOrder* order = OpenOrder(state, account, Text(body, "orderref"));
    if (order == nullptr || order->status != "Allocated" || order->hasTC)
        return Message("TC cannot be requested for this order");
    order->hasTC = true;
    return Message("TC requested for " + order->id);
}
} // namespace

// Registers the e-IPO commands and the logo pictures. The handlers keep a reference to `broker`,
// so it must outlive the routes.
void AddEIPORequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(
        kEipoPath, "tnc",
        [&broker](const SimRequest& request)
        {
            return broker.With(
                [&](SimBroker::State& state)
                {
                    if (state.SessionUser(request) == nullptr)
                        return kNoSession;
                    // The terms need a session but no account. Each "{origin}" in them becomes
                    // empty text.
                    return SimReply{200, Text(Fixture(state, ""), "terms"), "text/html; charset=utf-8", {}};
                });
        });
    routes.Add(kEipoPath, "ipolist",
               [&broker](const SimRequest& request)
               {
                   return WithSessionAccount(broker, request, kNoSession, kNoAccount,
                                             [&](SimBroker::State& state, const SimUser&, SimAccount&)
                                             {
                                                 const rapidjson::Document fixture =
                                                     Fixture(state, Origin(request));
                                                 SimJson json;
                                                 // The offerings are written out just as the
                                                 // completed fixture has them. No order is read here,
                                                 // so this path works without Seed.
                                                 fixture["offerings"].Accept(*json);
                                                 return JsonReply(200, json.Take());
                                             });
               });
    routes.Add(kEipoPath, "orderlist",
               [&broker](const SimRequest& request)
               {
                   return WithJsonAccount(broker, request,
                                          [](SimBroker::State& state, SimAccount& account,
                                             const rapidjson::Document&, const rapidjson::Document&)
                                          {
                                              SimJson json;
                                              json->StartArray();
                                              // Orders of every status are listed, in the order
                                              // they were added; a customer without orders gets an
                                              // empty array.
                                              for (const SimEipoOrder& order : state.eipoOrders)
                                                  if (order.account == account.id)
                                                      WriteOrder(json, order, false);
                                              json->EndArray();
                                              return JsonReply(200, json.Take());
                                          });
               });
    routes.Add(kEipoPath, "orderinfo",
               [&broker](const SimRequest& request)
               {
                   return WithJsonAccount(broker, request,
                                          [](SimBroker::State& state, SimAccount& account,
                                             const rapidjson::Document& body, const rapidjson::Document&)
                                          {
                                              // This request names the order by "orderid", whereas
                                              // those that change an order use "orderref".
                                              const SimEipoOrder* order =
                                                  OpenOrder(state, account, Text(body, "orderid"));
                                              if (order == nullptr)
                                                  return Message("Order not found");
                                              SimJson json;
                                              WriteOrder(json, *order, true);
                                              return JsonReply(200, json.Take());
                                          });
               });
    routes.Add(kEipoPath, "cuslimit",
               [&broker](const SimRequest& request)
               {
                   return WithJsonAccount(broker, request,
                                          [](SimBroker::State& state, SimAccount& account,
                                             const rapidjson::Document&, const rapidjson::Document& fixture)
                                          {
                                              const std::int64_t used = Outstanding(state, account.id);
                                              SimJson json;
                                              json->StartObject();
                                              json->Key("custid");
                                              json.Text(account.id);
                                              // The whole limit: the terminal takes the
                                              // open orders off it itself.
                                              json->Key("booklimit");
                                              json->Double(static_cast<double>(Limit(fixture, account.id)));
                                              json->Key("outstanding");
                                              json->Double(static_cast<double>(used));
                                              json->EndObject();
                                              return JsonReply(200, json.Take());
                                          });
               });
    // One shared signature lets the four handlers sit in a table of plain function pointers;
    // DeleteOrder and RequestTC take the fixture only to match it.
    const std::pair<const char*, SimReply (*)(SimBroker::State&, SimAccount&, const rapidjson::Document&,
                                              const rapidjson::Document&)>
        orders[] = {{"addorder", AddOrder},
                    {"amendorder", AmendOrder},
                    {"delorder", DeleteOrder},
                    {"requesttc", RequestTC}};
    // `handler` is captured by value because the table is gone once this function returns, while
    // the routes go on being called.
    for (const auto& [name, handler] : orders)
        routes.Add(kEipoPath, name,
                   [&broker, handler](const SimRequest& request)
                   { return WithJsonAccount(broker, request, handler); });
    AddPictureRoutes(routes, broker, kLogoFolder, &SimBroker::State::eipoLogos);
}
