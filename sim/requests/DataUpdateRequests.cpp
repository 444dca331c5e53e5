/*
 * Answers two POST paths through one handler that checks the body and the session, then tells
 * whether the session's user still holds a data-update token. The paths differ in a single flag:
 * when it is set, the token is emptied before the reply is built, so that same reply already says
 * false and leaves the token out. Checks and change run under the broker's lock.
 */
#include <rapidjson/document.h>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"

namespace
{

/// The reply both requests share: whether the user is still asked, and the
/// page's token while they are.
std::string DataUpdateReply(const SimUser& user)
{
    SimJson json;
    json->StartObject();
    json->Key("requires_pengkinian");
    json->Bool(!user.dataUpdateToken.empty());
    if (!user.dataUpdateToken.empty())
    {
        json->Key("token");
        json.Text(user.dataUpdateToken);
    }
    json->EndObject();
    return json.Take() + "\n";
}

/// The body must be {"user_id": the session's user, "platform_source": "5"},
/// sent as JSON with the session's cookie.
SimReply DataUpdate(SimBroker& broker, const SimRequest& request, bool reportNoChanges)
{
    if (request.method != "POST" || request.Header("Content-Type") != "application/json")
        return kBadBody;
    rapidjson::Document body;
    body.Parse(request.body.c_str(), request.body.size());
    // The order counts: RapidJSON asserts when operator[] meets a missing member, so each
    // HasMember stands before its lookup. The number 5 is refused, as only the string "5" passes.
    if (body.HasParseError() || !body.IsObject() || !body.HasMember("user_id") ||
        !body["user_id"].IsString() || !body.HasMember("platform_source") ||
        !body["platform_source"].IsString() || SimText(body["platform_source"]) != "5")
        return kBadBody;
    const std::string userId = SimText(body["user_id"]);
    return broker.With(
        [&](SimBroker::State& state)
        {
            const SimUser* sessionUser = state.SessionUser(request);
            if (sessionUser == nullptr)
                return kNoSession;
            if (sessionUser->id != userId)
                return SimReply{403, "Forbidden", "text/plain", {}};
            // sessionUser points to a const user, so the stored record is fetched again by id to
            // get one that can be changed.
            SimUser& user = state.users.at(sessionUser->id);
            if (reportNoChanges)
                user.dataUpdateToken.clear();
            return SimReply{200, DataUpdateReply(user), "application/json", {}};
        });
}
} // namespace

void AddDataUpdateRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.AddPath("/tk2/pengkinian/requires-pengkinian",
                   [&broker](const SimRequest& request) { return DataUpdate(broker, request, false); });
    routes.AddPath("/tk2/pengkinian/report-no-data-changes",
                   [&broker](const SimRequest& request) { return DataUpdate(broker, request, true); });
}
