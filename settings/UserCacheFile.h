#pragma once

#include <filesystem>
#include <string>

/// The small per-user cache files ("advorder/" and "pengkinian/" + user id +
/// "cache.log"): `folder` / (the user id made safe + "cache.log"). The user
/// id comes from the login field, so it must never lead out of `folder`:
/// every character but ASCII letters, digits, '-', '_', '.' and '@' becomes
/// '_', and a leading '.' does too (no ".." and no hidden file). Ids of
/// letters and digits, as the broker gives them, stay as they are.
std::filesystem::path UserCacheFile(const std::filesystem::path& folder, const std::string& userId);
