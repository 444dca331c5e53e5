/*
 * Runs the second login step, from the choice to trust a device, through sending a code, to
 * validating it. Each request passes WithChallenge, which finds the session by cookie and compares
 * its challenge token, and the steps then share their progress in that session: trustRequested,
 * codesSent, nextSendAllowed and live. A code must be sent before one can be valid, and trust must
 * be requested before validation, because success clears the token and these requests are then
 * refused. SMS and WhatsApp share the same counters and the same expected code, so a code sent by
 * one can be validated by the other.
 */
#include <algorithm>
#include <chrono>
#include <string>

#include <rapidjson/document.h>

#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{
// Selects nothing but the prefix of the message id in SendCode; the wait and the expected code do
// not depend on it.
enum class Channel
{
    Sms,
    WhatsApp,
};

/// Runs `body` for the session of the request's cookie when the body carries
/// that session's challenge token; a missing or foreign token is refused.
template <typename Body>
SimReply WithChallenge(SimBroker& broker, const SimRequest& request, Body&& body)
{
    rapidjson::Document json;
    json.Parse(request.body.c_str(), request.body.size());
    if (json.HasParseError() || !json.IsObject())
        return JsonErrorReply(400, "Bad Request");
    const auto token = json.FindMember("authenticationChallengeToken");
    const std::string challenge =
        token != json.MemberEnd() && token->value.IsString() ? SimText(token->value) : std::string();
    // Read for each request, though only Validate uses it. A missing or non-text code becomes
    // empty text, which Validate refuses.
    const auto otp = json.FindMember("otp");
    const std::string code =
        otp != json.MemberEnd() && otp->value.IsString() ? SimText(otp->value) : std::string();
    return broker.With(
        [&](SimBroker::State& state)
        {
            const auto session = state.sessions.find(request.Cookie("JSESSIONID"));
            // The test for empty text is needed because Validate clears the session's token:
            // without it, a request with no token would equal the cleared one and pass.
            if (session == state.sessions.end() || challenge.empty() ||
                session->second.challengeToken != challenge)
                return JsonErrorReply(401, "Invalid authentication challenge");
            const auto user = state.users.find(session->second.user);
            if (user == state.users.end())
                return JsonErrorReply(401, "Invalid authentication challenge");
            return body(session->second, user->second, code);
        });
}

// Only notes the wish in the session. The device is stored by Validate, so a login that never gets
// its code right leaves the user's devices unchanged.
SimReply RegisterTrustedDevice(SimBroker& broker, const SimRequest& request)
{
    return WithChallenge(broker, request,
                         [](SimSession& session, const SimUser& user, const std::string&)
                         {
                             const auto device = user.devices.find(session.deviceId);
                             // An unknown device, or one marked "Untrusted", may be registered.
                             // One already trusted gets the error text with status 200, and
                             // trustRequested keeps its value.
                             if (device != user.devices.end() && device->second.standing != "Untrusted")
                                 return JsonErrorReply(200, "This device cannot be registered as trusted");
                             session.trustRequested = true;
                             SimJson json;
                             json->StartObject();
                             SimWriteMethods(json);
                             json->EndObject();
                             return JsonReply(200, json.Take());
                         });
}

SimReply SendCode(SimBroker& broker, const SimRequest& request, Channel channel)
{
    return WithChallenge(broker, request,
                         [channel](SimSession& session, const SimUser& user, const std::string&)
                         {
                             // One reading serves both the check and the next deadline. The steady
                             // clock keeps the wait right when the system time is changed.
                             const auto now = std::chrono::steady_clock::now();
                             // The first send passes whatever nextSendAllowed holds. A request
                             // exactly at the deadline is allowed as well.
                             if (session.codesSent > 0 && now < session.nextSendAllowed)
                             {
                                 // Asked again too soon: the refusal names the remaining wait,
                                 // and the code sent before still holds.
                                 const auto left =
                                     std::chrono::ceil<std::chrono::seconds>(session.nextSendAllowed - now);
                                 SimJson json;
                                 json->StartObject();
                                 json->Key("error");
                                 json->Bool(true);
                                 json->Key("message");
                                 json->StartObject();
                                 json->Key("message");
                                 json->String("Please wait before requesting a new code");
                                 json->Key("retryAfterSeconds");
                                 // Rounding up keeps a client that waits the stated time from
                                 // being refused again: 29.2 seconds left is reported as 30, and
                                 // 0.2 as 1, never 0.
                                 json->Int64(std::max<std::int64_t>(1, left.count()));
                                 json->EndObject();
                                 json->EndObject();
                                 return JsonReply(429, json.Take());
                             }
                             // Reached only by accepted sends, so refused ones neither count nor
                             // push the deadline back. With a wait of 60 seconds, a send at second
                             // 0 and a refusal at second 20 still allow the next send at second
                             // 60.
                             ++session.codesSent;
                             session.nextSendAllowed = now + std::chrono::seconds(user.otpWaitSeconds);
                             SimJson json;
                             json->StartObject();
                             json->Key("messageId");
                             json.Text((channel == Channel::Sms ? "smsmid-" : "wamid.") + SimRandomHex(16));
                             json->Key("phoneNumber");
                             json.Text(user.otpPhone);
                             json->Key("retryAfterSeconds");
                             json->Int(user.otpWaitSeconds);
                             json->EndObject();
                             return JsonReply(200, json.Take());
                         });
}

SimReply Validate(SimBroker& broker, const SimRequest& request)
{
    return WithChallenge(broker, request,
                         [](SimSession& session, SimUser& user, const std::string& code)
                         {
                             // codesSent keeps the right code from working before a send was
                             // accepted, and the test for empty text keeps a missing code from
                             // matching a user whose otpCode is empty. A wrong code changes
                             // nothing in the session and is answered with 200 and "isValidOTP"
                             // false.
                             const bool valid =
                                 session.codesSent > 0 && !code.empty() && code == user.otpCode;
                             if (valid)
                             {
                                 session.live = true;
                                 session.challengeToken.clear();
                                 if (session.trustRequested)
                                 {
                                     const std::uint64_t now = SimNowMilliseconds();
                                     // Creates the entry when the device is new to the user;
                                     // otherwise this is the existing record, for example an
                                     // "Untrusted" one.
                                     SimDevice& device = user.devices[session.deviceId];
                                     // Must be read before the assignment below overwrites the
                                     // whole record. A device known earlier keeps its first
                                     // creation time; 0 counts as not set and becomes now.
                                     const std::uint64_t created =
                                         device.createdAt != 0 ? device.createdAt : now;
                                     device = session.device;
                                     // Set after the copy, which would otherwise bring in the
                                     // session's own standing. The other checks compare only with
                                     // "Untrusted", so this device is now listed and can be
                                     // removed.
                                     device.standing = "trusted";
                                     device.createdAt = created;
                                     device.lastUsedAt = now;
                                 }
                             }
                             SimJson json;
                             json->StartObject();
                             json->Key("isValidOTP");
                             json->Bool(valid);
                             json->EndObject();
                             return JsonReply(200, json.Take());
                         });
}
} // namespace

void AddTwoFactorRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::DataPath, "registerTrustedDevice",
               [&broker](const SimRequest& request) { return RegisterTrustedDevice(broker, request); });
    routes.Add(SimRoutes::DataPath, "sendTwoFASMS",
               [&broker](const SimRequest& request) { return SendCode(broker, request, Channel::Sms); });
    routes.Add(SimRoutes::DataPath, "sendTwoFAWA",
               [&broker](const SimRequest& request) { return SendCode(broker, request, Channel::WhatsApp); });
    routes.Add(SimRoutes::DataPath, "validateTwoFASMS",
               [&broker](const SimRequest& request) { return Validate(broker, request); });
    routes.Add(SimRoutes::DataPath, "validateTwoFAWA",
               [&broker](const SimRequest& request) { return Validate(broker, request); });
}
