#pragma once

#include <compare>
#include <filesystem>
#include <optional>
#include <string_view>

/// The version a program file carries, read back without running it (the
/// four parts of a Windows file version: major, minor, build, revision).
/// Each program embeds its version as text ("3.4.0.28") in a section of its
/// own (TICKORA_EMBED_FILE_VERSION, added by the CMake function
/// tickora_embed_file_version), which ReadFileVersion finds through the
/// file's section table. Any thread.
struct FileVersion
{
    int major = 0;
    int minor = 0;
    int build = 0;
    int revision = 0;

    /// Compares part by part, major first.
    auto operator<=>(const FileVersion&) const = default;
};

/// The section that holds a program's version text.
#define TICKORA_FILE_VERSION_SECTION ".tickora_version"

/// Embeds `text` ("3.4.0.28") in the program that compiles this line, once
/// per program. `used` keeps the otherwise unreferenced constant.
#define TICKORA_EMBED_FILE_VERSION(text)                                                                     \
    extern const char tickoraEmbeddedFileVersion[];                                                          \
    __attribute__((used, section(TICKORA_FILE_VERSION_SECTION))) const char tickoraEmbeddedFileVersion[] =   \
        text

/// The version of the program file at `path`: 0.0.0.0 when the file is
/// missing, unreadable, not a program of this system's format (ELF) or has
/// no version section, or when the section does not hold four dotted
/// numbers of 0..65535. Reads the file's headers only; never runs it.
FileVersion ReadFileVersion(const std::filesystem::path& path);

/// "3.4.0.28" -> 3.4.0.28: exactly four decimal parts of 0..65535 joined by
/// "." (a final NUL byte allowed); anything else gives nothing.
std::optional<FileVersion> ParseFileVersionText(std::string_view text);
