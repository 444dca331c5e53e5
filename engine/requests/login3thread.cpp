#include "engine/requests/login3thread.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/ClientVersion.h"
#include "engine/requests/JsonTextMember.h"
#include "transport/HttpTransport.h"
#include "transport/WipeSecret.h"

namespace thread_wrapper
{
void login3thread::SetLogin(const std::string& user, const std::string& password, const std::string& deviceId,
                            const std::string& deviceGivenName, const std::string& deviceBrand,
                            const std::string& deviceModel, const std::string& osVersion)
{
    m_User = user;
    // A password pasted from elsewhere often drags a line end or blank along.
    // Assigned in place: a substring temporary would leave a copy behind.
    WipeSecret(m_Password);
    m_Password.assign(password, 0, password.find_last_not_of(" \t\r\n\v\f") + 1);

    // Room for every text escaped at worst (\u00XX), so the writer's buffer
    // never moves and leaves no copy of the password in memory it freed.
    const size_t texts = m_User.size() + m_Password.size() + deviceId.size() + deviceGivenName.size() +
                         deviceBrand.size() + deviceModel.size() + osVersion.size() + m_UserAgent.size();
    rapidjson::StringBuffer buffer(nullptr, 256 + 6 * texts);
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    JsonTextMember(json, "user", m_User);
    JsonTextMember(json, "password", m_Password);
    JsonTextMember(json, "sourceid", ClientSource);
    JsonTextMember(json, "version", ClientVersion);
    JsonTextMember(json, "device_id", deviceId);
    JsonTextMember(json, "device_brand", deviceBrand);
    JsonTextMember(json, "device_model", deviceModel);
    JsonTextMember(json, "device_given_name", deviceGivenName);
    JsonTextMember(json, "user_agent", m_UserAgent);
    JsonTextMember(json, "os_version", osVersion);
    json.EndObject();
    WipeSecret(m_PostFields);
    m_PostFields.assign(buffer.GetString(), buffer.GetSize());
    // The writer's buffer holds the password too and is freed as it is.
    WipeSecret(const_cast<char*>(buffer.GetString()), buffer.GetSize());
}

void login3thread::WipeSecrets() noexcept
{
    jsonrequest_thread::WipeSecrets();
    WipeSecret(m_Password);
}

void login3thread::Run()
{
    HttpRequest request;
    request.method = HttpMethod::JsonPost;
    request.url = m_Url;
    request.body = m_PostFields;
    request.userAgent = m_UserAgent;
    request.captureCookies = true;
    const HttpReply reply = PerformTransfer(request, m_Transfer, &m_Stop);
    WipeSecret(request.body);
    Publish(reply, 1);
    if (reply.completed && m_Code == 200 && !m_Response.empty() && m_Response != "false")
    {
        static constexpr std::string_view kName = "JSESSIONID";
        for (const std::string& line : reply.cookies)
        {
            m_Cookies.push_back(line);
            const size_t at = line.find(kName);
            if (line.size() >= 10 && at != std::string::npos)
            {
                // The name is followed by the tab that separates it from the value.
                const size_t value = at + kName.size() + 1;
                m_JSessionId = value < line.size() ? line.substr(value) : std::string();
            }
        }
    }
    Finish();
}

} // namespace thread_wrapper
