#pragma once

#include <string_view>

/// Whether `name` can stand as a file name inside a cache folder without
/// leaving it: not empty, not "." or "..", and free of "/", "\", ":" and
/// control characters. Names taken from a server's URLs pass through this
/// before they become local files.
bool IsCacheFileName(std::string_view name);
