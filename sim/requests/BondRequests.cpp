// The bond primary offering: the products on offer (the same for every
// session), each trading account's book-building orders, which submitOrder
// and cancelOrder change after the checks the service makes, and the
// customer data and fund-account balance the order form shows. The service
// knows its customer from the session; an account in a body counts only when
// the session's user holds it.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
constexpr const char* kBondPath = "/tk2/ipo-obligasi-corp/";
constexpr const char* kCustInfoPath = "/tk2/dp/getCustInfo";

/// The fixture as a document, its dates made current.
rapidjson::Document BondFixture(const SimBroker::State& state)
{
    rapidjson::Document fixture;
    fixture.Parse(SimWithDates(state.bonds).c_str());
    return fixture;
}

void SeedBonds(SimBroker::State& state)
{
    if (state.bondsSeeded)
        return;
    state.bondsSeeded = true;
    const rapidjson::Document fixture = BondFixture(state);
    for (const rapidjson::Value& entry : fixture["orders"].GetArray())
    {
        SimBondOrder order;
        order.id = SimMemberText(entry, "order_id");
        order.account = SimMemberText(entry, "trading_id");
        order.productId = entry["product_id"].GetInt();
        order.status = SimMemberText(entry, "status");
        order.createdAt = SimMemberText(entry, "created_at");
        for (const rapidjson::Value& bid : entry["bid"].GetArray())
            order.bids.push_back({SimMemberNumber(bid, "range_start"), SimMemberNumber(bid, "range_end"),
                                  SimMemberNumber(bid, "volume")});
        state.bondOrders.push_back(order);
    }
}

const rapidjson::Value* BondProduct(const rapidjson::Document& fixture, const rapidjson::Value& id)
{
    if (!id.IsInt())
        return nullptr;
    for (const rapidjson::Value& product : fixture["products"].GetArray())
        if (product["product_id"].GetInt() == id.GetInt())
            return &product;
    return nullptr;
}

/// The JSON body of a request as an object; its parse error leaves an empty object.
rapidjson::Document BondBody(const SimRequest& request)
{
    rapidjson::Document body;
    body.Parse(request.body.c_str());
    if (body.HasParseError() || !body.IsObject())
        body.SetObject();
    return body;
}

/// The account of the body's "trading_id" when the body's "user_id" is the
/// session's user and the user holds it.
SimAccount* BondOrderAccount(SimBroker::State& state, const SimUser& user, const rapidjson::Document& body)
{
    if (SimMemberText(body, "user_id") != user.id)
        return nullptr;
    return state.AccountOf(user, SimMemberText(body, "trading_id"));
}

bool IsRegularBondAccount(const SimAccount& account)
{
    return account.type != "M" && account.type != "S";
}

void WriteBondOrder(SimJson& json, const SimBondOrder& order)
{
    json->StartObject();
    json->Key("order_id");
    json.Text(order.id);
    json->Key("product_id");
    json->Int(order.productId);
    json->Key("status");
    json.Text(order.status);
    json->Key("created_at");
    json.Text(order.createdAt);
    json->Key("bid");
    json->StartArray();
    for (const SimBondOrder::Bid& bid : order.bids)
    {
        json->StartObject();
        json->Key("range_start");
        json->Double(bid.start);
        json->Key("range_end");
        json->Double(bid.end);
        json->Key("volume");
        json->Double(bid.volume);
        json->EndObject();
    }
    json->EndArray();
    json->EndObject();
}

/// A bid the product takes: one of its coupon ranges, a volume within that
/// range's limits and on its step. A bid of volume 0 is an unused line.
bool BondBidAcceptable(const rapidjson::Value& product, const SimBondOrder::Bid& bid)
{
    for (const rapidjson::Value& range : product["coupon_bid"].GetArray())
    {
        if (SimMemberNumber(range, "range_start") != bid.start ||
            SimMemberNumber(range, "range_end") != bid.end)
            continue;
        const double minimum = SimMemberNumber(range, "minimum_volume");
        const double step = SimMemberNumber(range, "multiple_volume");
        return bid.volume >= minimum && bid.volume <= SimMemberNumber(range, "maximum_volume") && step > 0 &&
               std::fmod(bid.volume - minimum, step) == 0;
    }
    return false;
}

/// An order placed gets its id; anything refused an empty body, as the service answers.
SimReply SubmitBond(SimBroker::State& state, const SimUser& user, const rapidjson::Document& body)
{
    const SimReply refused = JsonReply(200, "");
    const SimAccount* account = BondOrderAccount(state, user, body);
    if (account == nullptr || !IsRegularBondAccount(*account))
        return refused;
    const rapidjson::Document fixture = BondFixture(state);
    const auto id = body.FindMember("product_id");
    const rapidjson::Value* product = id == body.MemberEnd() ? nullptr : BondProduct(fixture, id->value);
    const auto bids = body.FindMember("bid");
    if (product == nullptr || !(*product)["tradable"].GetBool() || bids == body.MemberEnd() ||
        !bids->value.IsArray())
        return refused;
    SimBondOrder order;
    for (const rapidjson::Value& entry : bids->value.GetArray())
    {
        const SimBondOrder::Bid bid{SimMemberNumber(entry, "range_start"),
                                    SimMemberNumber(entry, "range_end"), SimMemberNumber(entry, "volume")};
        if (bid.volume == 0)
            continue;
        if (!BondBidAcceptable(*product, bid))
            return refused;
        order.bids.push_back(bid);
    }
    if (order.bids.empty())
        return refused;
    order.id = fmt::format("OBL-{}", state.nextBondOrder++);
    order.account = account->id;
    order.productId = id->value.GetInt();
    order.status = "Placed";
    order.createdAt = SimLocalTimeText();
    state.bondOrders.push_back(order);
    SimJson json;
    json->StartObject();
    json->Key("order_id");
    json.Text(order.id);
    json->EndObject();
    return JsonReply(200, json.Take());
}

/// An empty body for an order cancelled; the reason as text otherwise.
SimReply CancelBond(SimBroker::State& state, const SimUser& user, const rapidjson::Document& body)
{
    const SimAccount* account = BondOrderAccount(state, user, body);
    if (account == nullptr)
        return TextReply("Akun tidak ditemukan");
    const std::string id = SimMemberText(body, "order_id");
    for (SimBondOrder& order : state.bondOrders)
    {
        if (order.id != id || order.account != account->id)
            continue;
        if (order.status != "Placed")
            return TextReply("Order " + id + " tidak dapat dibatalkan");
        order.status = "Cancelled";
        return TextReply("");
    }
    return TextReply("Order tidak ditemukan");
}

using BondHandler = SimReply (*)(SimBroker::State&, const SimUser&, const rapidjson::Document&);

/// Runs `handler` for the session's user with the request's JSON body, under the broker's lock.
SimReply WithBondSession(SimBroker& broker, const SimRequest& request, BondHandler handler)
{
    return broker.With(
        [&](SimBroker::State& state)
        {
            const SimUser* user = state.SessionUser(request);
            if (user == nullptr)
                return kNoSession;
            SeedBonds(state);
            return handler(state, *user, BondBody(request));
        });
}

SimReply BondProducts(SimBroker::State& state, const SimUser&, const rapidjson::Document&)
{
    SimJson json;
    BondFixture(state)["products"].Accept(*json);
    return JsonReply(200, json.Take());
}

SimReply BondOrders(SimBroker::State& state, const SimUser& user, const rapidjson::Document& body)
{
    const SimAccount* account = BondOrderAccount(state, user, body);
    SimJson json;
    json->StartArray();
    for (const SimBondOrder& order : state.bondOrders)
        if (account != nullptr && order.account == account->id)
            WriteBondOrder(json, order);
    json->EndArray();
    return JsonReply(200, json.Take());
}

/// The customer of "customerNo": the user's name and the account's numbers; [] for another's.
SimReply BondCustomer(SimBroker::State& state, const SimUser& user, const rapidjson::Document& body)
{
    const SimAccount* account = state.AccountOf(user, SimMemberText(body, "customerNo"));
    SimJson json;
    json->StartArray();
    if (account != nullptr)
    {
        const rapidjson::Document fixture = BondFixture(state);
        const auto numbers = fixture["customers"].FindMember(account->id.c_str());
        const rapidjson::Value& entry =
            numbers != fixture["customers"].MemberEnd() ? numbers->value : fixture["customers"];
        json->StartObject();
        json->Key("customerName");
        json.Text(user.name);
        json->Key("sreNumber01");
        json.Text(SimMemberText(entry, "sreNumber01"));
        json->Key("sidNumber");
        json.Text(SimMemberText(entry, "sidNumber"));
        json->EndObject();
    }
    json->EndArray();
    return JsonReply(200, json.Take());
}
} // namespace

void AddBondRequests(SimRoutes& routes, SimBroker& broker)
{
    const std::pair<const char*, BondHandler> service[] = {{"listProduct", BondProducts},
                                                           {"listOrder", BondOrders},
                                                           {"submitOrder", SubmitBond},
                                                           {"cancelOrder", CancelBond}};
    for (const auto& [name, handler] : service)
        routes.AddPath(std::string(kBondPath) + name, [&broker, handler = handler](const SimRequest& request)
                       { return WithBondSession(broker, request, handler); });
    routes.AddPath(kCustInfoPath, [&broker](const SimRequest& request)
                   { return WithBondSession(broker, request, BondCustomer); });
    routes.Add(SimRoutes::StatusPath, "wdInfo3",
               [&broker](const SimRequest& request)
               {
                   return WithSessionAccount(broker, request, kNoSession, kNoAccount,
                                             [&](SimBroker::State& state, const SimUser&, SimAccount& account)
                                             {
                                                 // The balance of the account in the query, asked for by the
                                                 // same customer number.
                                                 SimJson json;
                                                 json->StartObject();
                                                 json->Key("recs");
                                                 json->StartArray();
                                                 if (SimMemberText(BondBody(request), "customerNo") ==
                                                     account.id)
                                                 {
                                                     json->StartObject();
                                                     json->Key("ti");
                                                     json->Int(0);
                                                     json->Key("value");
                                                     json->Int64(SimWithdrawableCash(state, account));
                                                     json->EndObject();
                                                 }
                                                 json->EndArray();
                                                 json->EndObject();
                                                 return JsonReply(200, json.Take());
                                             });
               });
}
