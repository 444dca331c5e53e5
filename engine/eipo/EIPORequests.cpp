#include "engine/eipo/EIPORequests.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "transport/CacheFileName.h"

namespace
{
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void WriteText(JsonWriter& writer, const std::string& text)
{
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

std::string CustIdObject(const std::string& account, const std::string* orderId)
{
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("custid");
    WriteText(writer, account);
    if (orderId != nullptr)
    {
        writer.Key("orderid");
        WriteText(writer, *orderId);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

HttpReply PostCustId(const Servers& servers, const Session& session, std::string_view name,
                     const std::string& account, const std::atomic<bool>* stop)
{
    return EIPORequests::PostJson(servers.Get(), name, EIPORequests::CustIdBody(account),
                                  session.GetCookies(), servers.GetTransfer(), stop);
}
} // namespace

std::string EIPORequests::Url(const ServerSettings& settings, std::string_view name)
{
    std::string path = ServicePath;
    path += "?request=";
    path += name;
    return settings.SecureUrl(path);
}

std::string EIPORequests::IpoListUrl(const ServerSettings& settings, const std::string& account)
{
    // Encoded although the ids come from the account list: an id is never
    // allowed to add fields of its own to the query.
    return Url(settings, "ipolist") + "&brokerAccountId=" + PercentEncode(account);
}

std::string EIPORequests::CustIdBody(const std::string& account)
{
    return CustIdObject(account, nullptr);
}

std::string EIPORequests::OrderInfoBody(const std::string& account, const std::string& orderId)
{
    return CustIdObject(account, &orderId);
}

std::string EIPORequests::LogoFile(std::string_view url)
{
    const auto end = url.find_first_of("?#");
    const std::string_view path = url.substr(0, end);
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    const std::string_view name = path.substr(slash + 1);
    return IsCacheFileName(name) ? std::string(LogoFolder) + "/" + std::string(name) : std::string();
}

HttpReply EIPORequests::PostJson(const ServerSettings& settings, std::string_view name,
                                 const std::string& body, const CookieList& cookies,
                                 const TransferSettings& transfer, const std::atomic<bool>* stop)
{
    return HttpPostJson(Url(settings, name), body, cookies, transfer, stop);
}

HttpReply EIPORequests::GetOrderList(const Servers& servers, const Session& session,
                                     const std::string& account, const std::atomic<bool>* stop)
{
    return PostCustId(servers, session, "orderlist", account, stop);
}

HttpReply EIPORequests::GetCustLimit(const Servers& servers, const Session& session,
                                     const std::string& account, const std::atomic<bool>* stop)
{
    return PostCustId(servers, session, "cuslimit", account, stop);
}
