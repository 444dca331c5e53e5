// The market-data host's company profiles and their holders of 1 % or more,
// by stock code, from the corporate fixtures. An unknown code gets an empty
// "data" array, as the host answers; the holders need a live session.
#include <string>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"

namespace
{
constexpr const char* kProfilePath = "/api/v1/corporate/profile";
constexpr const char* kStockHolderPath = "/api/v1/corporate/stockholder-aggregate";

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
}
