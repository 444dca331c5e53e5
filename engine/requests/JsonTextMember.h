#pragma once

#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

/// Writes `key` and the text `value`, escaped, into the object `writer` is
/// writing: a text member of a JSON body that also holds other kinds.
void JsonTextMember(rapidjson::Writer<rapidjson::StringBuffer>& writer, const char* key,
                    const std::string& value);
