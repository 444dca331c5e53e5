// ETF creation and redemption orders on the order path: form bodies, bare
// result codes. A placed primary order joins its customer's ETF order feed
// (SimMarket::EtfOrders) with its batch and shares, open until withdrawn.
#include <charconv>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "sim/SimClock.h"
#include "sim/SimMarket.h"
#include "sim/requests/SimEtfOrders.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
SimReply EtfCode(int code)
{
    return SimReply{200, std::to_string(code) + "\r\n", "text/plain", {}};
}

/// A whole decimal number, the entire text.
bool WholeNumber(const std::string& text, std::int64_t& value)
{
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && last == end;
}

/// A plain decimal number ("0", "512.5"), the entire text.
bool DecimalNumber(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return !text.empty() && error == std::errc() && last == end && value >= 0;
}

/// The most creation units one order of the listed ETF may hold; 0 for an ETF the broker does not list.
std::int64_t MaxCreationUnits(const SimBroker::State& state, const std::string& etf)
{
    const auto list = state.replies.find("etfInitList");
    if (list == state.replies.end())
        return 0;
    rapidjson::Document doc;
    doc.Parse(list->second.c_str(), list->second.size());
    if (doc.HasParseError() || !doc.IsArray())
        return 0;
    for (const rapidjson::Value& listed : doc.GetArray())
    {
        if (!listed.IsObject() || !listed.HasMember("ETFId") || !listed["ETFId"].IsString() ||
            listed["ETFId"].GetString() != etf)
            continue;
        return listed.HasMember("MaxCU") && listed["MaxCU"].IsInt64() ? listed["MaxCU"].GetInt64() : 0;
    }
    return 0;
}

void Now(int& date, int& time)
{
    const std::tm local = SimExchangeNow();
    date = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    time = local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec;
}

SimReply NewEtfOrder(SimBroker& broker, const SimRequest& request)
{
    return WithSessionAccount(
        broker, request, EtfCode(41), EtfCode(2),
        [&](SimBroker::State& state, const SimUser& user, SimAccount& account)
        {
            const std::string command = request.Param("command");
            std::int64_t units = 0;
            double navLimit = 0;
            if (request.Param("source") != "5" || (command != "0" && command != "1") ||
                request.Param("refId").empty() || !DecimalNumber(request.Param("navLimit"), navLimit))
                return EtfCode(11);
            if (!account.pinVerified)
                return EtfCode(5);
            // Creations and redemptions are an ETF account's business alone.
            if (account.type != "E")
                return EtfCode(2);
            const std::string etf = request.Param("etfCode");
            const std::int64_t maxUnits = MaxCreationUnits(state, etf);
            if (maxUnits <= 0)
                return EtfCode(28);
            if (!WholeNumber(request.Param("creation"), units) || units < 1 || units > maxUnits)
                return EtfCode(25);
            SimEtfOrder order;
            // Appended: g++ 12's optimiser warns falsely on "E" + a temporary.
            order.id = "E";
            order.id += std::to_string(810000 + state.nextEtfOrder++);
            order.etf = etf;
            order.side = command == "1" ? 1 : 0;
            order.units = units;
            order.navLimit = navLimit;
            order.inputUser = user.id;
            Now(order.date, order.time);
            account.etfOrders.push_back(order);
            return EtfCode(0);
        });
}

/// 0 for an open primary order of the account, 2 for an id it did not
/// place, 14 for one already withdrawn.
SimReply CancelEtfOrder(SimBroker& broker, const SimRequest& request)
{
    return WithSessionAccount(broker, request, EtfCode(41), EtfCode(2),
                              [&](SimBroker::State&, const SimUser&, SimAccount& account)
                              {
                                  if (request.Param("source") != "5")
                                      return EtfCode(11);
                                  if (!account.pinVerified)
                                      return EtfCode(5);
                                  const std::string id = request.Param("etfOrderId");
                                  for (SimEtfOrder& order : account.etfOrders)
                                  {
                                      if (order.id != id)
                                          continue;
                                      if (order.withdrawn)
                                          return EtfCode(14);
                                      order.withdrawn = true;
                                      return EtfCode(0);
                                  }
                                  return EtfCode(2);
                              });
}
} // namespace

void AddEtfOrderRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::OrderPath, "etfNewOrder",
               [&broker](const SimRequest& request) { return NewEtfOrder(broker, request); });
    routes.Add(SimRoutes::OrderPath, "etfCancelOrder",
               [&broker](const SimRequest& request) { return CancelEtfOrder(broker, request); });
}

std::vector<SimMarket::PlacedEtfOrder> SimPlacedEtfOrders(SimBroker& broker, const std::string& customerId)
{
    return broker.With(
        [&](SimBroker::State& state)
        {
            std::vector<SimMarket::PlacedEtfOrder> placed;
            // The feed's key is the account's id exactly: never a prefix, or
            // another account's orders would show.
            const auto account = state.accounts.find(customerId);
            if (account == state.accounts.end())
                return placed;
            for (const SimEtfOrder& order : account->second.etfOrders)
                placed.push_back({order.id, order.etf, static_cast<std::uint8_t>(order.side), order.units,
                                  order.navLimit, order.withdrawn, order.inputUser, order.date, order.time});
            return placed;
        });
}
