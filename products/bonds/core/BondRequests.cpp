#include "products/bonds/core/BondRequests.h"

#include <initializer_list>
#include <utility>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/servers/ServerSettings.h"
#include "transport/HttpTransport.h"

namespace
{
/// A compact object of string members, in the order given.
std::string TextObject(std::initializer_list<std::pair<const char*, const std::string*>> members)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : members)
    {
        writer.Key(key);
        writer.String(value->c_str(), static_cast<rapidjson::SizeType>(value->size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
} // namespace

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
    return TextObject({{"user_id", &userId}, {"trading_id", &account}});
}

std::string BondRequests::CustomerNoBody(const std::string& account)
{
    return TextObject({{"customerNo", &account}});
}
