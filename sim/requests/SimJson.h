#pragma once

#include <string>
#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "sim/SimRequest.h"

/// Compact JSON text built with RapidJSON's writer, for the handlers' replies.
class SimJson
{
public:
    rapidjson::Writer<rapidjson::StringBuffer>& operator*() { return m_Writer; }
    rapidjson::Writer<rapidjson::StringBuffer>* operator->() { return &m_Writer; }
    void Text(const std::string& text)
    {
        m_Writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    }
    std::string Take() const { return std::string(m_Buffer.GetString(), m_Buffer.GetSize()); }

private:
    rapidjson::StringBuffer m_Buffer;
    rapidjson::Writer<rapidjson::StringBuffer> m_Writer{m_Buffer};
};

/// The whole text of a JSON string value. A "\u0000" inside it is part of the
/// text: reading it as a C string would cut it there and match a prefix.
inline std::string SimText(const rapidjson::Value& value)
{
    return std::string(value.GetString(), value.GetStringLength());
}

/// A string member's whole text; "" when `object` is no object or the
/// member is absent or of another kind.
inline std::string SimMemberText(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject())
        return {};
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsString() ? SimText(member->value) : std::string();
}

/// A number member, integral or not, as a double; 0 otherwise.
inline double SimMemberNumber(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject())
        return 0;
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsNumber() ? member->value.GetDouble() : 0;
}

/// A reply carrying JSON text.
inline SimReply JsonReply(int status, std::string body)
{
    return SimReply{status, std::move(body), "application/json", {}};
}

/// {"error": true, "message": message}, as the JSON requests refuse.
inline SimReply JsonErrorReply(int status, const char* message)
{
    SimJson json;
    json->StartObject();
    json->Key("error");
    json->Bool(true);
    json->Key("message");
    json->String(message);
    json->EndObject();
    return JsonReply(status, json.Take());
}
