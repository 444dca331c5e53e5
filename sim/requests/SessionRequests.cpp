/*
 * Answers the login, login check, clock, logout and PIN logout requests, and registers a handler
 * for each with the routes. Login parses a JSON body, checks the password and stores a session
 * under a random id, which it returns as a cookie; the other handlers find the session again
 * through the request. Session and account state is read and changed inside SimBroker::With, so
 * each handler does its lookup and its update in one call. A PIN's verified flag sits on the
 * account rather than on the session, and both a full login and the PIN logout clear it.
 */
#include <algorithm>
#include <chrono>
#include <ctime>
#include <fmt/format.h>

#include <rapidjson/document.h>

#include "sim/SimClock.h"
#include "sim/requests/SimJson.h"
#include "sim/requests/SimRequests.h"
#include "sim/requests/SimSession.h"

namespace
{

// The result is written as the text "true" or "false", not as a JSON boolean. Refusals of a
// well-formed login also go out with status 200, so the outcome is in this member and not in the
// status.
SimReply LoginReply(int status, const char* result, const char* message)
{
    SimJson json;
    json->StartObject();
    json->Key("result");
    json->String(result);
    json->Key("message");
    json->String(message);
    json->EndObject();
    return SimReply{status, json.Take(), "application/json", {}};
}

// A login from a device the user has not trusted: a new device registers
// first; a known one names why it needs the second factor again.
SimReply SecondFactorReply(const std::string& token, const std::string* reason)
{
    SimJson json;
    json->StartObject();
    json->Key("result");
    json->String("false");
    json->Key("message");
    json->String("2FARequired");
    // Exactly one of the two members is written. A null reason stands for a device the user's list
    // does not hold; otherwise the reason is that device's standing, written with its full length.
    if (reason == nullptr)
    {
        json->Key("nextFlow");
        json->String("RegisterNewDevice");
    }
    else
    {
        json->Key("2FAReason");
        json.Text(*reason);
    }
    json->Key("authenticationChallengeToken");
    json.Text(token);
    SimWriteMethods(json);
    json->EndObject();
    return SimReply{200, json.Take(), "application/json", {}};
}

// The body must already be known to be a JSON object, which Login checks first, because FindMember
// may not be called on another kind of value. An absent member and one that is not a string both
// give an empty text.
std::string StringMember(const rapidjson::Document& body, const char* key)
{
    const auto member = body.FindMember(key);
    return member != body.MemberEnd() && member->value.IsString() ? SimText(member->value) : std::string();
}

/// A user id no broker would issue: one with a control character (a NUL
/// among them) is refused before it is looked up.
bool HasControlCharacter(const std::string& text)
{
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // compare below 0x20 and be taken for a control character.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

SimReply Login(SimBroker& broker, const SimRequest& request)
{
    rapidjson::Document body;
    body.Parse(request.body.c_str(), request.body.size());
    // The order of the tests matters: HasMember needs an object, and indexing by a name needs the
    // member to exist. Each test guards the one after it through short-circuiting.
    if (body.HasParseError() || !body.IsObject() || !body.HasMember("user") || !body["user"].IsString() ||
        !body.HasMember("password") || !body["password"].IsString())
        return LoginReply(400, "false", "Bad Request");
    const std::string userId = SimText(body["user"]);
    const std::string password = SimText(body["password"]);
    const std::string deviceId = StringMember(body, "device_id");
    return broker.With(
        [&](SimBroker::State& state)
        {
            // A refused id is turned into the end iterator, so it shares the path of an unknown
            // user. That test must come before the password is read, since the end iterator has no
            // user behind it. Unknown user and wrong password get the same answer.
            const auto found = HasControlCharacter(userId) ? state.users.end() : state.users.find(userId);
            if (found == state.users.end() || found->second.password != password)
                return LoginReply(200, "false", "Invalid User ID or Password");
            const SimUser& user = found->second;

            // Every answer to a correct password opens a session: the password
            // change and the second factor that may follow run inside it.
            SimSession session;
            session.user = user.id;
            SimReply reply;
            const auto device = user.devices.find(deviceId);
            // The first matching case wins. An expired or first-use password is answered before
            // the second factor is considered, so those sessions get neither a challenge token nor
            // the live mark set below. ChangeDue is not tested here: such a user still passes the
            // second factor and only gets another message at the end.
            if (user.passwordState == SimUser::PasswordState::Expired)
                reply = LoginReply(200, "false", "Your password has expired");
            else if (user.passwordState == SimUser::PasswordState::FirstUse)
                reply = LoginReply(200, "false", "firstUse");
            else if (user.secondFactor &&
                     (device == user.devices.end() || device->second.standing != "trusted"))
            {
                // The same token is kept in the session and sent in the reply, so that a later
                // request can be matched to it. The device's details are kept too, because they
                // arrive only in this login's body.
                session.challengeToken = SimRandomHex(24);
                session.deviceId = deviceId;
                session.device.brand = StringMember(body, "device_brand");
                session.device.givenName = StringMember(body, "device_given_name");
                session.device.model = StringMember(body, "device_model");
                session.device.userAgent = StringMember(body, "user_agent");
                session.device.osVersion = StringMember(body, "os_version");
                reply = SecondFactorReply(session.challengeToken,
                                          device == user.devices.end() ? nullptr : &device->second.standing);
            }
            else
            {
                // Only this branch marks the session live. It also withdraws earlier PIN checks on
                // the user's accounts, which affects the user's other sessions as well because the
                // flag is shared through the account.
                session.live = true;
                for (const std::string& account : user.accounts)
                    state.accounts[account].pinVerified = false;
                reply = user.passwordState == SimUser::PasswordState::ChangeDue
                            ? LoginReply(200, "true", "Your password will expire soon, please change it")
                            : LoginReply(200, "true", "Login Success");
            }
            // The session is stored only after the branches have filled it in. The cookie's name
            // must stay the one Logout reads, and its Secure attribute makes clients send it back
            // over HTTPS only.
            const std::string id = SimRandomHex(32);
            state.sessions[id] = session;
            reply.headers.emplace_back("Set-Cookie", "JSESSIONID=" + id + "; Path=/; Secure; HttpOnly");
            return reply;
        });
}

// Without a session the answer is the text "false" with status 200, unlike the clock and PIN
// logout requests, which answer 401. "change" means logged in with a password change due.
SimReply IsLogin(SimBroker& broker, const SimRequest& request)
{
    return broker.With(
        [&](SimBroker::State& state)
        {
            const SimUser* user = state.SessionUser(request);
            if (user == nullptr)
                return TextReply("false");
            return TextReply(user->passwordState == SimUser::PasswordState::ChangeDue ? "change" : "true");
        });
}

/// The exchange's clock (Jakarta, UTC+7, no daylight saving) with milliseconds.
std::string ExchangeTimeText()
{
    using namespace std::chrono;
    // The time is cut to whole milliseconds once, and both the seconds and the fraction come from
    // that one value, so they cannot disagree around a second's turn. For 12:00:05 and 7 ms the
    // fraction is padded to give "12:00:05.007".
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const std::tm parts = SimExchangeTime(time_point_cast<system_clock::duration>(now));
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return fmt::format("{}.{:03}", text, (now.time_since_epoch() % seconds(1)).count());
}

SimReply IdxTime(SimBroker& broker, const SimRequest& request)
{
    return broker.With(
        [&](SimBroker::State& state)
        { return state.SessionUser(request) == nullptr ? kNoSession : TextReply(ExchangeTimeText()); });
}

SimReply Logout(SimBroker& broker, const SimRequest& request)
{
    // The erase count tells whether there was a session to end, so a second logout with the same
    // cookie answers "false".
    return broker.With(
        [&](SimBroker::State& state)
        { return TextReply(state.sessions.erase(request.Cookie("JSESSIONID")) > 0 ? "true" : "false"); });
}

// Clears the PIN checks on the user's accounts and leaves the session itself in place, so the user
// stays logged in.
SimReply LogoutPin(SimBroker& broker, const SimRequest& request)
{
    return broker.With(
        [&](SimBroker::State& state)
        {
            const SimUser* user = state.SessionUser(request);
            if (user == nullptr)
                return kNoSession;
            for (const std::string& account : user->accounts)
                state.accounts[account].pinVerified = false;
            return TextReply("true");
        });
}
} // namespace

// The handlers hold the broker by reference, so it must outlive the routes. The PIN logout is
// registered on the status path, the others on the data path.
void AddSessionRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::DataPath, "login3",
               [&broker](const SimRequest& request) { return Login(broker, request); });
    routes.Add(SimRoutes::DataPath, "isLogin",
               [&broker](const SimRequest& request) { return IsLogin(broker, request); });
    routes.Add(SimRoutes::DataPath, "idxTime",
               [&broker](const SimRequest& request) { return IdxTime(broker, request); });
    routes.Add(SimRoutes::DataPath, "logout",
               [&broker](const SimRequest& request) { return Logout(broker, request); });
    routes.Add(SimRoutes::StatusPath, "logoutPin",
               [&broker](const SimRequest& request) { return LogoutPin(broker, request); });
}
