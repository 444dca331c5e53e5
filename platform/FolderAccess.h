#pragma once

#include <filesystem>
#include <system_error>

/// Whether this process can create files in `folder` now, found by creating
/// and removing a hidden file there: that sees what the permission bits
/// alone do not (a read-only mount, access control lists, a file standing
/// where the folder should be) and holds for the administrator as for
/// anyone. An empty error code when it can; otherwise the system's reason.
/// Any thread.
std::error_code TestFolderWritable(const std::filesystem::path& folder);
