#pragma once

#include <string>
#include <string_view>

struct ServerSettings;

/// The addresses and account bodies of the mutual-fund service on the
/// trading server: eleven operations under ServicePath, on the server's
/// HTTPS port.
///
/// An account body is one compact JSON member whose value is the account
/// text read as an integer (ParseInt: "0012345" is 12345, a text without a
/// leading number 0), a JSON integer, never a string.
namespace FundRequests
{
inline constexpr const char* ServicePath = "/tk2/retiko/";

/// The members the account bodies name the account by.
inline constexpr const char* CustomerNoKey = "customer_no"; ///< checkIFUA
inline constexpr const char* CustIdKey = "custId";          ///< bankAccountSaldo
inline constexpr const char* TradingAccKey =
    "tradingAcc"; ///< orderList, portfolio, orderHistory, redeemBankAccount

/// "https://{server}:{securePort}/tk2/retiko/" + `operation`.
std::string ServiceUrl(const ServerSettings& settings, std::string_view operation);

/// {"<key>":ParseInt(account)}, written without spaces.
std::string AccountBody(const char* key, const std::string& account);

/// What a checkIFUA reply says of the customer's fund investor account.
enum class IfuaStatus
{
    /// None of the words, an empty reply, a failed transfer or another status.
    Unknown,
    /// "NOT_EXIST": none yet; the user agreement comes next.
    NotExist,
    /// "EXISTS": the account data can be loaded.
    Exists,
    /// "PENDING": being opened.
    Pending,
};

/// Searches a completed status-200 reply (`code` 200), as plain text and
/// case-sensitively, for "NOT_EXIST", then "EXISTS", then "PENDING": the
/// first found decides, so a reply holding "NOT_EXIST" is never taken for
/// "EXISTS". Any other code (a failed transfer's error text, a gateway
/// page) is Unknown, whatever words it holds.
IfuaStatus ReadIfuaCheck(int code, const std::string& body);
} // namespace FundRequests
