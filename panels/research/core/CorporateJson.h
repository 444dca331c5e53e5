#pragma once

#include <optional>
#include <string>

#include <rapidjson/document.h>

/// The fields of the market-data host's corporate replies, where a member of
/// another JSON type counts as missing.
namespace CorporateJson
{
/// The string under `key`, or empty.
inline std::string Text(const rapidjson::Value& object, const char* key)
{
    const auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsString())
        return {};
    return std::string(found->value.GetString(), found->value.GetStringLength());
}

/// The number under `key`, or none.
inline std::optional<double> Number(const rapidjson::Value& object, const char* key)
{
    const auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsNumber())
        return std::nullopt;
    return found->value.GetDouble();
}
} // namespace CorporateJson
