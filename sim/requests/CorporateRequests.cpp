// The market-data host's company profiles and their holders of 1 % or more,
// by stock code, from the corporate fixtures. An unknown code gets an empty
// "data" array, as the host answers; the holders need a live session. Its
// corporate actions, each kind in the wrapping the host gives it, need none.
#include <map>
#include <string>

#include <fmt/format.h>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"

namespace
{
constexpr const char* kProfilePath = "/api/v1/corporate/profile";
constexpr const char* kStockHolderPath = "/api/v1/corporate/stockholder-aggregate";
constexpr const char* kActionsBase = "/api/v1/corporate/actions";

/// The fixture's events of `kind` and those the control call added since,
/// one per call, dated after the fixture's, as a JSON array.
std::string ActionItems(const SimBroker::State& state, const std::string& kind)
{
    std::string items = state.corpActions.at(kind);
    items.pop_back(); // the closing "]"
    for (int added = 1; added <= state.corpActionsAdded; ++added)
    {
        const std::string day = fmt::format(R"("2026-12-{:02d}T02:00:00.000Z")", added);
        if (items.size() > 1)
            items += ',';
        items +=
            fmt::format(R"({{"id":{},"code":"BBCA","date":{},"record_date":{},"cum_date":{},"ex_date":{},)"
                        R"("rec_date":{},"trading_start":{},"trading_end":{},"maturity_date":{},)"
                        R"("old_ratio":1,"new_ratio":2,"price":100,"proceed_instrument":50}})",
                        990000 + added, day, day, day, day, day, day, day, day);
    }
    items += ']';
    return items;
}

/// A path under the corporate actions' base.
std::string ActionPath(const char* tail)
{
    std::string path = kActionsBase;
    path += tail;
    return path;
}
} // namespace

void AddCorporateRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.AddPath(kProfilePath,
                   [&broker](const SimRequest& request)
                   {
                       return broker.With(
                           [&](SimBroker::State& state)
                           {
                               const auto found = state.companyProfiles.find(request.Param("stock"));
                               if (found == state.companyProfiles.end())
                                   return JsonReply(200, R"({"data":[]})");
                               return JsonReply(200, "{\"data\":[" + found->second + "]}");
                           });
                   });
    routes.AddPath(kStockHolderPath,
                   [&broker](const SimRequest& request)
                   {
                       return broker.With(
                           [&](SimBroker::State& state)
                           {
                               if (state.SessionUser(request) == nullptr)
                                   return kNoSession;
                               const auto found = state.stockHolders.find(request.Param("code"));
                               if (found == state.stockHolders.end())
                                   return JsonReply(200, R"({"data":[]})");
                               return JsonReply(200, "{\"data\":" + found->second + "}");
                           });
                   });
    routes.AddPath(ActionPath("/announcement"),
                   [&broker](const SimRequest&)
                   {
                       return broker.With(
                           [&](SimBroker::State& state)
                           {
                               std::string body = R"({"status":"success","data":)";
                               body += ActionItems(state, "rups");
                               body += '}';
                               return JsonReply(200, body);
                           });
                   });
    routes.AddPath(ActionPath("/dividend"),
                   [&broker](const SimRequest&)
                   {
                       return broker.With(
                           [&](SimBroker::State& state)
                           { return JsonReply(200, "{\"data\":" + ActionItems(state, "cashdiv") + "}"); });
                   });
    routes.AddPath(
        ActionPath("/type"),
        [&broker](const SimRequest& request)
        {
            static const std::map<std::string, std::string> kKinds = {
                {"1", "warrants"}, {"2", "rights"}, {"3", "reverse"}, {"4", "split"}, {"6", "stockdiv"}};
            const auto kind = kKinds.find(request.Param("actionType"));
            if (kind == kKinds.end())
                return SimReply{404, "unknown action type", "text/plain", {}};
            return broker.With([&](SimBroker::State& state)
                               { return JsonReply(200, ActionItems(state, kind->second)); });
        });
}
