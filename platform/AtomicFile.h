#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

/// Replaces a file's whole contents so that a crash or power loss at any moment
/// leaves either the old contents or the new, never a truncated mix: the bytes
/// go to a temporary file beside the target, are flushed to disk, and the
/// temporary file is renamed over the target. An existing target keeps its
/// permission bits. Any thread; two writers of one path must be serialised by
/// their owner. Returns false, with the old file untouched and no temporary
/// file left behind, when any step fails.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);
/// The same; on failure `error` says why (the failing step's errno), else it is cleared.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           std::error_code& error);
