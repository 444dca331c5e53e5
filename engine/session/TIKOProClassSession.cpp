// The engine's session: the login reply, the heartbeat reply, the two logout
// requests and the device identity the login describes this computer with.

#include "engine/TIKOProClass.h"

#include <string_view>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/translation.h>

#include "platform/DeviceIdentity.h"
#include "transport/HttpTransport.h"

namespace
{
// A member's text when it is present and a string; anything else counts as empty.
std::string StringMember(const rapidjson::Value& object, const char* name)
{
    // FindMember is used because operator[] on a name the object lacks fails a rapidjson
    // assertion. The caller must pass an object.
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
        return {};
    // The explicit length keeps text after an embedded NUL.
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// Accept replays the value into the writer, which adds no whitespace. It takes any JSON type, so a
// list and an object both work.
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

// An empty reading means "not read": the field keeps its earlier value.
void KeepIfRead(std::string& field, const std::string& value)
{
    if (!value.empty())
        field = value;
}
} // namespace

void TIKOProClass::ReadDeviceIdentity()
{
    // The leading :: is needed: without it the name finds this member, which takes no argument.
    const DeviceIdentity identity = ::ReadDeviceIdentity(DeviceIdFilePath());
    KeepIfRead(m_Session.m_DeviceId, identity.m_DeviceId);
    KeepIfRead(m_Session.m_DeviceBrand, identity.m_Brand);
    KeepIfRead(m_Session.m_DeviceModel, identity.m_Model);
    KeepIfRead(m_Session.m_DeviceGivenName, identity.m_GivenName);
    // Unlike the four above, this is replaced even by an empty reading.
    m_Session.m_OsVersion = identity.m_OsVersion;
}

// Turns the reply into a state number, both stored and returned. 0 covers a plain refusal and an
// unreadable reply; the session message tells them apart.
int TIKOProClass::ProcessLoginV3(const std::string& reply, const std::vector<std::string>& cookies,
                                 const std::string& user, const std::string& sessionId)
{
    // A failed attempt replaces these too: the login dialog's worker keeps the
    // lines of every attempt, so the list stays the one the server last saw.
    {
        std::lock_guard<std::mutex> lock(m_Session.m_Lock);
        m_Session.m_UserId = user;
        m_Session.m_SessionCookies = cookies;
        m_Session.m_SessionId = sessionId;
    }

    rapidjson::Document document;
    document.Parse(reply.c_str(), reply.size());
    // FindMember is valid only on an object, so a reply such as [] must be ruled out here; it then
    // ends in the last branch with state 0.
    const bool isObject = !document.HasParseError() && document.IsObject();
    std::string result;
    std::string message;
    if (isObject)
    {
        result = StringMember(document, "result");
        message = StringMember(document, "message");
        // Kept as JSON text whatever its type; a reply without the member leaves the earlier text.
        if (const auto methods = document.FindMember("availableMethods"); methods != document.MemberEnd())
            m_Session.m_AvailableMethods = CompactJson(methods->value);
    }

    int state = 0;
    // Compared as text: a JSON boolean reads as empty through StringMember and matches neither
    // branch.
    if (result == "false")
    {
        if (message == "2FARequired")
        {
            const std::string reason = StringMember(document, "2FAReason");
            if (StringMember(document, "nextFlow") == "RegisterNewDevice")
            {
                state = 8;
                m_Session.m_SessionMessage = "RegisterNewDevice";
            }
            else
            {
                // The || tests bind before the ?:, so "Expired" gives 8, while a missing or
                // unlisted reason gives 9.
                state = reason == "Untrusted" || reason == "Expired" || reason == "Dormant" ? 8 : 9;
                m_Session.m_SessionMessage = "Verify2FA";
            }
            m_Session.m_AuthChallengeToken = StringMember(document, "authenticationChallengeToken");
            m_Session.m_TwoFactorReason = reason;
        }
        else if (Contains(message, "firstuse") || Contains(message, "firstUse"))
            state = 7;
        else if (Contains(message, "expired"))
            state = 6;
        else
            m_Session.m_SessionMessage = message;
    }
    else if (result == "true")
        state = Contains(message, "change") || Contains(message, "true-expired") ? 5 : 1;
    else
        m_Session.m_SessionMessage = _("Please Check Settings or Internet Connection").utf8_string();

    // Stored last, after the message, token and reason that go with it.
    m_Session.m_SessionState.store(state);
    return state;
}

int TIKOProClass::ParseIsLoginReply(const std::string& reply)
{
    // Searches the raw text, and the order matters: a reply with both "true" and "change" gives 5,
    // not 1. Non-empty text with none of the words leaves state and message as they were.
    if (Contains(reply, "change"))
        m_Session.m_SessionState.store(5);
    else if (Contains(reply, "true"))
        m_Session.m_SessionState.store(1);
    else if (Contains(reply, "false"))
    {
        m_Session.m_SessionState.store(3);
        m_Session.m_SessionMessage = "Your Session has expired. Please re-login";
    }
    else if (reply.empty())
    {
        m_Session.m_SessionState.store(4);
        m_Session.m_SessionMessage = "Please Check Your Network / Internet Connection";
    }
    // Carries no verdict; the outcome is in the session state.
    return 1;
}

int TIKOProClass::Logout()
{
    const ServerSettings servers = GetServerSettings();
    // The reply does not matter: the session is over for this side either way.
    HttpPost(servers.SecureUrl(servers.m_DataURL), "request=logout", GetSessionCookies(),
             GetTransferSettings());
    {
        // Cleared only after the request, which sends these cookies, and the lock is not held
        // during the transfer.
        std::lock_guard<std::mutex> lock(m_Session.m_Lock);
        m_Session.m_SessionCookies.clear();
        m_Session.m_SessionId.clear();
    }
    // The state is read, not reset, by this method.
    return m_Session.m_SessionState.load();
}

// Unlike Logout, the answer counts here, and the cookies and session id stay.
bool TIKOProClass::LogoutPin()
{
    const ServerSettings servers = GetServerSettings();
    const HttpReply reply = HttpPost(servers.SecureUrl(servers.m_StatusURL), "request=logoutPin",
                                     GetSessionCookies(), GetTransferSettings());
    // A transfer error's text or a gateway's error page may well contain "true".
    return reply.completed && reply.status == 200 && Contains(reply.body, "true");
}
