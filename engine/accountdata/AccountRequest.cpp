/*
 * Builds form bodies, addresses the status path and converts reply numbers with range checks.
 * PostStatus blocks and hands back the reply, while PrepareStatus only fills in a worker that its
 * owner starts later; both take the settings and cookies at the moment of the call. TruncateToInt
 * leans on ToFloat to refuse non-numbers and oversized values.
 */
#include "engine/accountdata/AccountRequest.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "transport/thread_request.h"

std::string AccountRequest::Body(const char* request, const std::string& account, const char* field)
{
    // Only the account is encoded; `request` and `field` must already be fit for a form body.
    return fmt::format("request={}&{}={}", request, field, PercentEncode(account));
}

HttpReply AccountRequest::PostStatus(const Servers& servers, const Session& session, const std::string& body,
                                     const std::atomic<bool>* stop)
{
    const ServerSettings settings = servers.Get();
    return HttpPost(settings.SecureUrl(settings.m_StatusURL), body, session.GetCookies(),
                    servers.GetTransfer(), stop);
}

void AccountRequest::PrepareStatus(thread_wrapper::postrequest_thread& worker, const Servers& servers,
                                   const Session& session)
{
    const ServerSettings settings = servers.Get();
    worker.m_Url = settings.SecureUrl(settings.m_StatusURL);
    worker.m_Cookies = session.GetCookies();
    worker.m_Transfer = servers.GetTransfer();
}

std::optional<float> AccountRequest::ToFloat(const rapidjson::Value& value)
{
    if (!value.IsNumber())
        return std::nullopt;
    const double number = value.GetDouble();
    // Converting a double beyond a float's range is undefined, not infinite.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(number);
}

std::optional<int> AccountRequest::TruncateToInt(const rapidjson::Value& value)
{
    // Whole ints skip the float, which is exact only up to 2^24: 16777217 would come back as
    // 16777216.
    if (value.IsInt())
        return value.GetInt();
    // Read as a float first, as the volume of a trade always was.
    const std::optional<float> number = ToFloat(value);
    if (!number)
        return std::nullopt;
    const double whole = std::trunc(static_cast<double>(*number));
    // The comparison is made in double, which holds both int limits exactly, so 2147483648.0 is
    // refused; as a float, the upper limit itself would round up to that value.
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(whole);
}
