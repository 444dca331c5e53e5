#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "transport/HttpTransport.h"

class Servers;
class Session;
struct ServerSettings;

/// The broker's e-IPO service on the trading server: its addresses, the
/// bodies the client writes itself and the blocking forms of the two
/// requests the engine answers for callers (order list, customer limit).
///
/// Every request goes to the fixed path "/tk2/tikoIPO" with its name in the
/// query; the service paths of the settings play no part. Bodies are compact
/// JSON with their keys in a fixed order, written by RapidJSON so that any
/// text is escaped.
namespace EIPORequests
{
/// The service's path; its requests add "?request=<name>".
inline constexpr const char* ServicePath = "/tk2/tikoIPO";
/// Where downloaded logos are kept, relative to the working directory.
inline constexpr const char* LogoFolder = "eipo";

/// "https://{server}:{securePort}/tk2/tikoIPO?request=<name>".
std::string Url(const ServerSettings& settings, std::string_view name);
/// The offering list's address, which carries the account in its query:
/// Url("ipolist") + "&brokerAccountId=" + the account percent-encoded.
std::string IpoListUrl(const ServerSettings& settings, const std::string& account);

/// {"custid":account}: the order list's and the customer limit's body.
std::string CustIdBody(const std::string& account);
/// {"custid":account,"orderid":orderId}: the body asking for one order.
std::string OrderInfoBody(const std::string& account, const std::string& orderId);

/// The local file of the logo at `url`: "eipo/" + the URL's last path
/// segment without its query or fragment; empty when the URL holds no "/"
/// or that segment is no plain file name (IsCacheFileName), so a name from
/// the list never leaves the folder.
std::string LogoFile(std::string_view url);

/// A JSON POST of `body` to the request `name` with the given cookies.
/// Blocks for the transfer; `stop` ends it once set.
HttpReply PostJson(const ServerSettings& settings, std::string_view name, const std::string& body,
                   const CookieList& cookies, const TransferSettings& transfer,
                   const std::atomic<bool>* stop = nullptr);

/// "orderlist" and "cuslimit" for an account, with the session's cookies
/// taken now on the calling thread. Block for the transfer (workers only).
HttpReply GetOrderList(const Servers& servers, const Session& session, const std::string& account,
                       const std::atomic<bool>* stop = nullptr);
HttpReply GetCustLimit(const Servers& servers, const Session& session, const std::string& account,
                       const std::atomic<bool>* stop = nullptr);
} // namespace EIPORequests
