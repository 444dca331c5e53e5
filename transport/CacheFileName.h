#pragma once

#include <string>
#include <string_view>

/// Whether `name` can stand as a file name inside a cache folder without
/// leaving it: not empty, not "." or "..", and free of "/", "\", ":" and
/// control characters. Names taken from a server's URLs pass through this
/// before they become local files.
bool IsCacheFileName(std::string_view name);

/// The file that caches the download at `url` in `folder`: `folder` + "/" +
/// the text after the URL's last "/", or + `noSlashName` when the URL holds
/// no "/" (an empty `noSlashName`: no file). Empty when the name is no
/// cache file name (IsCacheFileName), so a name from a server never leaves
/// the folder.
std::string CacheFileOfUrl(std::string_view url, std::string_view folder, std::string_view noSlashName = {});
