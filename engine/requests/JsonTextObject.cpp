#include "engine/requests/JsonTextObject.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

std::string JsonTextObject(std::initializer_list<std::pair<const char*, const std::string*>> members)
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
