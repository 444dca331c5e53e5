/*
 * Turns a user id into a single file name under the folder by replacing characters in a copy:
 * "../a" becomes "_._acache.log", and an empty id gives plain "cache.log".
 */
#include "settings/UserCacheFile.h"

namespace
{
bool IsSafe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '@';
}
} // namespace

std::filesystem::path UserCacheFile(const std::filesystem::path& folder, const std::string& userId)
{
    std::string name = userId;
    for (char& c : name)
    {
        if (!IsSafe(c))
            c = '_';
    }
    if (!name.empty() && name.front() == '.')
        name.front() = '_';
    return folder / (name + "cache.log");
}
