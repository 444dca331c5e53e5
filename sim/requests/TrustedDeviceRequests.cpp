/*
 * Lists a user's trusted devices and removes one of them. Both requests go through
 * WithSessionUser, which parses the body, finds the live session by its cookie, matches "userId"
 * against the session's user and only then hands over the broker's state. Removal also needs a
 * verified PIN, and it erases the device from the same map that List reads and that a successful
 * two-factor validation fills.
 */
#include <string>

#include <rapidjson/document.h>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
// Missing and non-text members both come back as empty text, so callers need no separate error
// path: a missing "userId" is compared as "" and a missing "deviceId" is looked up as "".
std::string TextMember(const rapidjson::Document& body, const char* key)
{
    const auto member = body.FindMember(key);
    return member != body.MemberEnd() && member->value.IsString() ? SimText(member->value) : std::string();
}

/// Runs `body` for the live session's user when the request's JSON names
/// that user as "userId"; anything else is refused as the broker would.
template <typename Body>
SimReply WithSessionUser(SimBroker& broker, const SimRequest& request, Body&& body)
{
    rapidjson::Document json;
    json.Parse(request.body.c_str(), request.body.size());
    if (json.HasParseError() || !json.IsObject())
        return JsonErrorReply(400, "Bad Request");
    return broker.With(
        [&](SimBroker::State& state)
        {
            // A session that exists but has not passed its second factor is still refused: live is
            // what Validate in the two-factor requests sets on a right code.
            const auto session = state.sessions.find(request.Cookie("JSESSIONID"));
            if (session == state.sessions.end() || !session->second.live)
                return JsonErrorReply(401, "Invalid Session");
            const auto user = state.users.find(session->second.user);
            if (user == state.users.end())
                return JsonErrorReply(401, "Invalid Session");
            if (TextMember(json, "userId") != user->first)
                return JsonErrorReply(403, "User does not match the session");
            // The user is passed as a mutable reference into the state, so what the body changes,
            // such as an erased device, stays changed for later requests.
            return body(state, user->second, json);
        });
}

SimReply List(const SimUser& user)
{
    SimJson json;
    json->StartObject();
    json->Key("trustedDevices");
    json->StartArray();
    for (const auto& [id, device] : user.devices)
    {
        // Removal answers 404 for these devices too, so a client can remove just the ones it is
        // shown.
        if (device.standing == "Untrusted")
            continue;
        json->StartObject();
        json->Key("deviceId");
        json.Text(id);
        json->Key("deviceBrand");
        json.Text(device.brand);
        json->Key("deviceGivenName");
        json.Text(device.givenName);
        json->Key("deviceModel");
        json.Text(device.model);
        json->Key("userAgent");
        json.Text(device.userAgent);
        json->Key("osVersion");
        json.Text(device.osVersion);
        json->Key("createdAt");
        json->Uint64(device.createdAt);
        json->Key("lastUsedAt");
        json->Uint64(device.lastUsedAt);
        json->EndObject();
    }
    json->EndArray();
    json->EndObject();
    return JsonReply(200, json.Take());
}

/// True when a trading PIN of the user was verified in this session: a
/// removal carries no PIN of its own, so the broker asks for the check first.
bool PinPassed(const SimBroker::State& state, const SimUser& user)
{
    // One verified account is enough. Ids without an account in the state are skipped, and a user
    // with no accounts never passes.
    for (const std::string& id : user.accounts)
    {
        const auto account = state.accounts.find(id);
        if (account != state.accounts.end() && account->second.pinVerified)
            return true;
    }
    return false;
}
} // namespace

void AddTrustedDeviceRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::DataPath, "listTrustedDevice",
               [&broker](const SimRequest& request)
               {
                   return WithSessionUser(broker, request,
                                          [](SimBroker::State&, SimUser& user, const rapidjson::Document&)
                                          { return List(user); });
               });
    routes.Add(SimRoutes::DataPath, "removeTrustedDevice",
               [&broker](const SimRequest& request)
               {
                   return WithSessionUser(
                       broker, request,
                       [](SimBroker::State& state, SimUser& user, const rapidjson::Document& json)
                       {
                           // Checked before the device lookup, so without a PIN the answer is 403
                           // whether or not the device exists.
                           if (!PinPassed(state, user))
                               return JsonErrorReply(403, "PIN verification required");
                           const auto device = user.devices.find(TextMember(json, "deviceId"));
                           if (device == user.devices.end() || device->second.standing == "Untrusted")
                               return JsonErrorReply(404, "Device not found");
                           // The iterator is invalid from here on. Removing the same id again
                           // gives 404, and the device can be registered as trusted anew.
                           user.devices.erase(device);
                           SimJson reply;
                           reply->StartObject();
                           reply->Key("error");
                           reply->Bool(false);
                           reply->EndObject();
                           return JsonReply(200, reply.Take());
                       });
               });
}
