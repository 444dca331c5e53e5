#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

/// A desktop entry: the text file ("name.desktop") through which the
/// desktop's application menu lists and starts a program. Its keys live in
/// the "[Desktop Entry]" group as "Key=Value" lines; values escape "\" as
/// "\\" and a leading space as "\s". Lines this class does not set (other
/// groups, comments, translated names) are kept as they were read.
///
/// An entry is a value: one thread uses an object. Texts are UTF-8.
class DesktopEntry
{
public:
    /// The largest file Load accepts; an entry is a few hundred bytes.
    static constexpr std::size_t kMaxSize = 256 * 1024;

    /// An entry with an empty "[Desktop Entry]" group.
    DesktopEntry();

    /// Reads `file`. Nothing when it is missing or unreadable, larger than
    /// kMaxSize, not UTF-8 or without a "[Desktop Entry]" group.
    static std::optional<DesktopEntry> Load(const std::filesystem::path& file);
    /// Reads an entry from its text; Load's rules. A leading UTF-8
    /// byte-order mark is no part of the text.
    static std::optional<DesktopEntry> Parse(std::string_view text);

    /// The unescaped value of `key` in the "[Desktop Entry]" group; empty when absent.
    std::string Get(std::string_view key) const;
    /// Sets `key` in the "[Desktop Entry]" group, replacing its line or adding
    /// one. False, with the entry unchanged, when `value` is not UTF-8 or
    /// holds a control character (a line break would end the line early).
    bool Set(std::string_view key, std::string_view value);
    /// Sets "Exec" to start `program` (an absolute path) with no arguments,
    /// quoted so that spaces, quotes, "$", "`", "\" and "%" in the path reach
    /// the program's start unchanged; a path holding "%" is given to "env",
    /// which GLib's menus can start. Set's rules for what cannot be held.
    bool SetExec(const std::filesystem::path& program);

    /// The file's text: its lines, each ended by "\n".
    std::string ToText() const;
    /// Replaces `file` with ToText() through a temporary file beside it and
    /// one rename, mode 0644, so a reader sees the old entry or the new one,
    /// whole. The system's error when any step fails (the old file stays);
    /// an empty error code when it is saved.
    std::error_code Save(const std::filesystem::path& file) const;

private:
    /// The line range [first, end) of the "[Desktop Entry]" group's keys.
    std::pair<std::size_t, std::size_t> GroupLines() const;

    std::vector<std::string> m_Lines;
};

/// The argument `text` quoted as one argument of an "Exec" value, before
/// the value's own escaping: in double quotes, with '"', '`', '$' and '\'
/// escaped by "\" and every "%" doubled.
std::string QuoteExecArgument(std::string_view text);

/// The folder whose entries make up this user's application menu:
/// "applications" under $XDG_DATA_HOME, or "~/.local/share/applications"
/// when that is not set or not absolute. Empty when neither gives an absolute
/// folder (no home). Reads the environment: not while another thread changes it.
std::filesystem::path UserApplicationsFolder();
