#pragma once

#include <cstddef>
#include <string>

#include <rapidjson/document.h>

/// Some replies carry one JSON object per line. Calls `visit` with each line
/// parsed, in order, and stops at the first line that does not parse: what
/// follows a broken line is not trusted. False when it stopped there.
template <typename Visit>
bool ForEachJsonLine(const std::string& reply, Visit&& visit)
{
    std::size_t start = 0;
    while (start < reply.size())
    {
        std::size_t end = reply.find('\n', start);
        if (end == std::string::npos)
            end = reply.size();
        rapidjson::Document line;
        line.Parse(reply.data() + start, end - start);
        if (line.HasParseError())
            return false;
        visit(static_cast<const rapidjson::Document&>(line));
        start = end + 1;
    }
    return true;
}
