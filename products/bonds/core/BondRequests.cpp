#include "products/bonds/core/BondRequests.h"

#include "engine/requests/JsonTextObject.h"
#include "engine/servers/ServerSettings.h"
#include "transport/HttpTransport.h"

std::string BondRequests::ServiceUrl(const ServerSettings& settings, std::string_view name)
{
    std::string path = ServicePath;
    path += name;
    return settings.SecureUrl(path);
}

std::string BondRequests::WdInfoBaseUrl(const ServerSettings& settings)
{
    return settings.SecureUrl(WdInfoPath);
}

std::string BondRequests::WdInfoUrl(const std::string& baseUrl, const std::string& account)
{
    // Encoded although the ids come from the account list: an id is never
    // allowed to add fields of its own to the query.
    return baseUrl + PercentEncode(account);
}

std::string BondRequests::CustInfoUrl(const ServerSettings& settings)
{
    return settings.SecureUrl(CustInfoPath);
}

std::string BondRequests::ListOrderBody(const std::string& userId, const std::string& account)
{
    return JsonTextObject({{"user_id", &userId}, {"trading_id", &account}});
}

std::string BondRequests::CustomerNoBody(const std::string& account)
{
    return JsonTextObject({{"customerNo", &account}});
}
