/*
 * Looks up headers, cookies and parameters of a parsed request, and decodes form-encoded text into
 * the parameter map. Header lookups share one case-blind name comparison, and the cookie lookup
 * goes through the header lookup; parameter and cookie names must match exactly. A lookup that
 * finds nothing gives an empty string.
 */
#include "sim/SimRequest.h"

#include <algorithm>
#include <cctype>

#include "sim/SimHex.h"

namespace
{
// Header names compare without case, and in full: a name with a NUL in it is
// another name, not its prefix.
bool SameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) {
                          // tolower is undefined for negative values, which a plain char above 127
                          // may be.
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}
} // namespace

std::string SimRequest::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
    {
        if (SameName(key, name))
            return value;
    }
    return {};
}

// Tells an absent header from one sent empty, which Header returns alike.
bool SimRequest::HasHeader(const std::string& name) const
{
    for (const auto& header : headers)
    {
        if (SameName(header.first, name))
            return true;
    }
    return false;
}

std::string SimRequest::Param(const std::string& key) const
{
    const auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

std::string SimRequest::Cookie(const std::string& name) const
{
    const std::string header = Header("Cookie");
    size_t start = 0;
    while (start < header.size())
    {
        size_t end = header.find(';', start);
        if (end == std::string::npos)
            end = header.size();
        size_t first = header.find_first_not_of(' ', start);
        const size_t equals = header.find('=', first);
        // Skips a piece with no '=' of its own: equals is then npos or lies in a later piece. The
        // value is returned as sent, not decoded.
        if (first < end && equals < end && header.compare(first, equals - first, name) == 0)
            return header.substr(equals + 1, end - equals - 1);
        start = end + 1;
    }
    return {};
}

std::string SimDecode(const std::string& text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '+')
        {
            decoded += ' ';
        }
        else if (c == '%' && i + 2 < text.size() && SimHexValue(text[i + 1]) >= 0 &&
                 SimHexValue(text[i + 2]) >= 0)
        {
            // "%41" gives 4 * 16 + 1 = 65, 'A'; a '%' without two hex digits after it stays as it
            // is.
            decoded += static_cast<char>(SimHexValue(text[i + 1]) * 16 + SimHexValue(text[i + 2]));
            i += 2;
        }
        else
        {
            decoded += c;
        }
    }
    return decoded;
}

void SimParseParams(const std::string& text, std::map<std::string, std::string>& params)
{
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        if (!pair.empty())
        {
            const size_t equals = pair.find('=');
            // Decoding comes after the splitting, so an encoded "%26" or "%3D" stays part of its
            // key or value.
            const std::string key = SimDecode(pair.substr(0, equals));
            const std::string value =
                equals == std::string::npos ? std::string() : SimDecode(pair.substr(equals + 1));
            // emplace keeps an existing entry: of "a=1&a=2" the 1 stays.
            params.emplace(key, value);
        }
        start = end + 1;
    }
}
