// The session's requests and replies: the login reply, the heartbeat reply, the two logout
// requests and the device identity the login describes this computer with.

#include "engine/session/SessionRequests.h"

#include <algorithm>
#include <string_view>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/translation.h>

#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "platform/DeviceIdentity.h"
#include "transport/HttpTransport.h"
#include "transport/JsonLines.h"

namespace
{
// A member's text when it is present and a string; anything else counts as empty.
std::string StringMember(const rapidjson::Value& object, const char* name)
{
    // The value must be a JSON object, since FindMember may not be used on other types. The
    // explicit length keeps text after an embedded zero character.
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
        return {};
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// Writes the value back as JSON without the spacing it arrived with: [ {"method": "x"} ] becomes
// [{"method":"x"}].
std::string CompactJson(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

} // namespace

void SessionRequests::ReadDeviceIdentity(Session& session)
{
    // The leading :: selects the global function; without it the name would resolve to this
    // namespace's own function, which takes a Session.
    const DeviceIdentity identity = ::ReadDeviceIdentity(DeviceIdFilePath());
    Session::Device device;
    device.m_DeviceId = identity.m_DeviceId;
    device.m_DeviceBrand = identity.m_Brand;
    device.m_DeviceModel = identity.m_Model;
    device.m_DeviceGivenName = identity.m_GivenName;
    device.m_OsVersion = identity.m_OsVersion;
    session.UpdateDevice(device);
}

int SessionRequests::ReadLoginReply(Session& session, const std::string& reply,
                                    const std::vector<std::string>& cookies, const std::string& user,
                                    const std::string& sessionId)
{
    // A failed attempt replaces these too: the login dialog's worker keeps the
    // lines of every attempt, so the list stays the one the server last saw.
    session.Begin(user, cookies, sessionId);

    // Members are read only from a valid JSON object. With anything else, result stays empty and
    // the last branch below reports a settings or connection problem.
    rapidjson::Document document;
    document.Parse(reply.c_str(), reply.size());
    const bool isObject = !document.HasParseError() && document.IsObject();
    std::string result;
    std::string message;
    if (isObject)
    {
        result = StringMember(document, "result");
        message = StringMember(document, "message");
        // The methods are stored whatever the result says; a reply without them leaves the earlier
        // list in the session.
        if (const auto methods = document.FindMember("availableMethods"); methods != document.MemberEnd())
            session.SetAvailableMethods(CompactJson(methods->value));
    }

    SessionState state = SessionState::LoggedOut;
    // The result is compared as text, so a JSON boolean reads as empty and counts as neither
    // "true" nor "false".
    if (result == "false")
    {
        // This is an exact match, while the later tests look for a case-sensitive part of the
        // message. The first-use and expired cases set only the state and leave the session's
        // message unchanged.
        if (message == "2FARequired")
        {
            const std::string reason = StringMember(document, "2FAReason");
            if (StringMember(document, "nextFlow") == "RegisterNewDevice")
            {
                state = SessionState::SecondFactorDevice;
                session.SetMessage("RegisterNewDevice");
            }
            else
            {
                // An "Expired" reason gives SecondFactorDevice (8), whereas a missing or unlisted
                // reason gives SecondFactorDelivery (9).
                state = reason == "Untrusted" || reason == "Expired" || reason == "Dormant"
                            ? SessionState::SecondFactorDevice
                            : SessionState::SecondFactorDelivery;
                session.SetMessage("Verify2FA");
            }
            session.SetChallenge(StringMember(document, "authenticationChallengeToken"), reason);
        }
        else if (Contains(message, "firstuse") || Contains(message, "firstUse"))
            state = SessionState::FirstUse;
        else if (Contains(message, "expired"))
            state = SessionState::PasswordExpired;
        else
            session.SetMessage(message);
    }
    else if (result == "true")
        state = Contains(message, "change") || Contains(message, "true-expired")
                    ? SessionState::PasswordChangeAdvised
                    : SessionState::LoggedIn;
    else
        session.SetMessage(_("Please Check Settings or Internet Connection").utf8_string());

    // The state is published last, so a thread that sees a second-factor state finds its message
    // and challenge already stored.
    session.SetState(state);
    return static_cast<int>(state);
}

int SessionRequests::ReadHeartbeatReply(Session& session, const std::string& reply)
{
    // The order matters because these are substring tests: a reply containing both "true" and
    // "change" must give PasswordChangeAdvised, not LoggedIn. A non-empty reply with none of the
    // three words leaves the state and message untouched.
    if (Contains(reply, "change"))
        session.SetState(SessionState::PasswordChangeAdvised);
    else if (Contains(reply, "true"))
        session.SetState(SessionState::LoggedIn);
    else if (Contains(reply, "false"))
    {
        session.SetState(SessionState::Expired);
        session.SetMessage("Your Session has expired. Please re-login");
    }
    else if (reply.empty())
    {
        session.SetState(SessionState::NoAnswer);
        session.SetMessage("Please Check Your Network / Internet Connection");
    }
    return 1;
}

std::string SessionRequests::RequiresPengkinianToken(const std::string& reply)
{
    std::string token = "false";
    // Returning from the callback skips just that line, so the last line that asks decides. For
    // example, a line with true and "token":"abc" gives "abc", and a later one with true but no
    // token turns it into "true".
    ForEachJsonLine(reply,
                    [&](const rapidjson::Document& line)
                    {
                        if (!line.IsObject())
                            return;
                        const auto asked = line.FindMember("requires_pengkinian");
                        if (asked == line.MemberEnd() || !asked->value.IsBool() || !asked->value.GetBool())
                            return;
                        token = "true";
                        const auto given = line.FindMember("token");
                        if (given != line.MemberEnd() && given->value.IsString())
                            token = StringMember(line, "token");
                    });
    return token;
}

int SessionRequests::Logout(const Servers& config, Session& session)
{
    // Passing the transfer time-out as its own bound leaves it unshortened, and the null stop flag
    // means the caller cannot end the transfer early.
    return Logout(config, session, config.GetTransfer().timeout, nullptr);
}

int SessionRequests::Logout(const Servers& config, Session& session, std::chrono::milliseconds bound,
                            const std::atomic<bool>* stop)
{
    const ServerSettings servers = config.Get();
    TransferSettings transfer = config.GetTransfer();
    // Only this call's copy is shortened: a 30-second time-out with a 2-second bound gives 2
    // seconds here and stays at 30 for other requests.
    transfer.timeout = std::min(transfer.timeout, bound);
    // The reply does not matter: the session is over for this side either way.
    HttpPost(servers.SecureUrl(servers.m_DataURL), "request=logout", session.GetCookies(), transfer, stop);
    // This must follow the request, which still needs the cookies to name the session being ended.
    // The state is not changed, so the number returned is the one held before the logout, unless
    // another thread has set it meanwhile.
    session.ForgetCredentials();
    return static_cast<int>(session.GetState());
}

bool SessionRequests::LogoutPin(const Servers& config, const Session& session)
{
    return LogoutPin(config, session, nullptr);
}

bool SessionRequests::LogoutPin(const Servers& config, const Session& session, const std::atomic<bool>* stop)
{
    // One copy supplies both the host and the path, so a settings change during the call cannot
    // mix old and new values in the address.
    const ServerSettings servers = config.Get();
    // The reply is kept whole because the body counts only once the transfer has completed with
    // status 200. The session is only read, so its cookies and state remain whatever the answer
    // is.
    const HttpReply reply = HttpPost(servers.SecureUrl(servers.m_StatusURL), "request=logoutPin",
                                     session.GetCookies(), config.GetTransfer(), stop);
    // A transfer error's text or a gateway's error page may well contain "true".
    return reply.completed && reply.status == 200 && Contains(reply.body, "true");
}
