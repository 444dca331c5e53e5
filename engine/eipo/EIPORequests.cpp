/*
 * Builds the URLs and JSON bodies of the e-IPO requests and posts them, blocking until the reply
 * is there. GetOrderList and GetCustLimit share one helper, which reads the settings, cookies and
 * transfer options at the time of the call and passes them to PostJson. The functions keep no
 * state between calls, and replies are returned unread, so judging the status and body is left to
 * the caller.
 */
#include "engine/eipo/EIPORequests.h"

#include "engine/requests/JsonTextObject.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "transport/CacheFileName.h"

namespace
{
HttpReply PostCustId(const Servers& servers, const Session& session, std::string_view name,
                     const std::string& account, const std::atomic<bool>* stop)
{
    return EIPORequests::PostJson(servers.Get(), name, EIPORequests::CustIdBody(account),
                                  session.GetCookies(), servers.GetTransfer(), stop);
}
} // namespace

std::string EIPORequests::Url(const ServerSettings& settings, std::string_view name)
{
    // The name is appended as it stands, without encoding, so it must already be fit for a query;
    // "orderlist" gives "/tk2/tikoIPO?request=orderlist".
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
    return JsonTextObject({{"custid", &account}});
}

std::string EIPORequests::OrderInfoBody(const std::string& account, const std::string& orderId)
{
    return JsonTextObject({{"custid", &account}, {"orderid", &orderId}});
}

std::string EIPORequests::LogoFile(std::string_view url)
{
    // The query and fragment are cut first, because a slash inside them would otherwise pass for
    // the start of the last segment: "/img/a.png?v=1/2" becomes "/img/a.png" and then
    // "eipo/a.png". Without either mark the whole URL is kept.
    return CacheFileOfUrl(url.substr(0, url.find_first_of("?#")), LogoFolder);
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
