/*
 * Turns an operation name and an account into a request address and body, and a reply back into a
 * status. Nothing is kept between calls, so they can be made in any order.
 */
#include "products/funds/core/FundRequests.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/servers/ServerSettings.h"
#include "ui/core/NumberText.h"

std::string FundRequests::ServiceUrl(const ServerSettings& settings, std::string_view operation)
{
    std::string path = ServicePath;
    // ServicePath ends in a slash, so the operation comes without one: "checkIFUA" gives
    // "/tk2/retiko/checkIFUA".
    path += operation;
    return settings.SecureUrl(path);
}

std::string FundRequests::AccountBody(const char* key, const std::string& account)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(key);
    writer.Int(ParseInt(account));
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

FundRequests::IfuaStatus FundRequests::ReadIfuaCheck(int code, const std::string& body)
{
    if (code != 200)
        return IfuaStatus::Unknown;
    // "EXISTS" is no part of "NOT_EXIST", but the order still matters for a
    // reply that holds both: the absent account wins.
    if (body.find("NOT_EXIST") != std::string::npos)
        return IfuaStatus::NotExist;
    // A reply of "NOT_EXISTS" holds this word too, but the test above has already returned
    // NotExist for it.
    if (body.find("EXISTS") != std::string::npos)
        return IfuaStatus::Exists;
    if (body.find("PENDING") != std::string::npos)
        return IfuaStatus::Pending;
    return IfuaStatus::Unknown;
}
