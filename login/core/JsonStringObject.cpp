/*
 * Streams name and value pairs through a rapidjson Writer, which supplies quotes, commas and
 * escapes.
 */
#include "login/core/JsonStringObject.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

std::string JsonStringObject(std::initializer_list<std::pair<std::string_view, std::string_view>> members)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [name, value] : members)
    {
        // Lengths are passed along because a string_view need not end in NUL.
        writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
