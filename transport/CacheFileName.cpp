/*
 * Derives a cache file path from a URL's last segment and gives an empty string when that segment
 * is not a plain file name.
 */
#include "transport/CacheFileName.h"

#include <algorithm>

bool IsCacheFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(),
                        [](char c)
                        {
                            // Read as unsigned, bytes from 0x80 up are not negative and so do not
                            // count as control characters.
                            const auto byte = static_cast<unsigned char>(c);
                            return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F;
                        });
}

std::string CacheFileOfUrl(std::string_view url, std::string_view folder, std::string_view noSlashName)
{
    const auto slash = url.rfind('/');
    // The fallback name serves only a URL without any slash. One ending in "/" has an empty name
    // and is refused below.
    const std::string_view name = slash == std::string_view::npos ? noSlashName : url.substr(slash + 1);
    if (!IsCacheFileName(name))
        return {};
    std::string file(folder);
    file += '/';
    file += name;
    return file;
}
