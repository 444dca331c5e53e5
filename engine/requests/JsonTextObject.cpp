/*
 * Streams name and text pairs through one RapidJSON writer into a string buffer and copies the
 * result out.
 */
#include "engine/requests/JsonTextObject.h"

#include "engine/requests/JsonTextMember.h"

void JsonTextMember(rapidjson::Writer<rapidjson::StringBuffer>& writer, const char* key,
                    const std::string& value)
{
    writer.Key(key);
    // The explicit length keeps a text holding a zero byte whole instead of ending it there.
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

std::string JsonTextObject(std::initializer_list<std::pair<const char*, const std::string*>> members)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : members)
        JsonTextMember(writer, key, *value);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
