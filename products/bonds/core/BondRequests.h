#pragma once

#include <string>
#include <string_view>

struct ServerSettings;

/// The addresses and bodies of the bond primary-offering service on the
/// trading server. The service's four requests live under ServicePath; the
/// fund-account balance ("wdInfo3") is a JSON request to a fixed status
/// path with its name in the query, which the status-path setting does not
/// move; the customer data has a path of its own.
///
/// Bodies are compact JSON, keys in a fixed order, every value a string,
/// written by RapidJSON so that any text is escaped.
namespace BondRequests
{
inline constexpr const char* ServicePath = "/tk2/ipo-obligasi-corp/";
inline constexpr const char* WdInfoPath = "/tk2/orderStatus?request=wdInfo3&brokerAccountId=";
inline constexpr const char* CustInfoPath = "/tk2/dp/getCustInfo";

/// "https://{server}:{securePort}/tk2/ipo-obligasi-corp/" + `name`
/// ("listProduct", "listOrder", "submitOrder", "cancelOrder").
std::string ServiceUrl(const ServerSettings& settings, std::string_view name);
/// The balance request's address up to its account, which each run appends
/// percent-encoded (WdInfoUrl).
std::string WdInfoBaseUrl(const ServerSettings& settings);
/// WdInfoBaseUrl + the account percent-encoded.
std::string WdInfoUrl(const std::string& baseUrl, const std::string& account);
/// "https://{server}:{securePort}/tk2/dp/getCustInfo".
std::string CustInfoUrl(const ServerSettings& settings);

/// {"user_id":userId,"trading_id":account}: the order list's body.
std::string ListOrderBody(const std::string& userId, const std::string& account);
/// {"customerNo":account}: the balance's and the customer data's body.
std::string CustomerNoBody(const std::string& account);
} // namespace BondRequests
