#include "transport/CacheFileName.h"

#include <algorithm>

bool IsCacheFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(),
                        [](char c)
                        {
                            const auto byte = static_cast<unsigned char>(c);
                            return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F;
                        });
}
