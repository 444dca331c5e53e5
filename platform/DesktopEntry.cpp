#include "platform/DesktopEntry.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "platform/ByteOrderMark.h"
#include "platform/StagedFile.h"

namespace fs = std::filesystem;

namespace
{
constexpr std::string_view kGroup = "[Desktop Entry]";

bool IsDesktopEntryUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80)
            length = 1, code = lead;
        else if ((lead & 0xE0) == 0xC0)
            length = 2, code = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            length = 3, code = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            length = 4, code = lead & 0x07;
        else
            return false;
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point
        // are not UTF-8, whatever their bytes look like.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool HoldsControlCharacter(std::string_view text)
{
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

std::string_view TrimEntrySpace(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The key of a "Key=Value" line; nothing for comments, blank lines and headers.
std::optional<std::string_view> LineKey(std::string_view line)
{
    if (line.empty() || line.front() == '#' || line.front() == '[')
        return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return TrimEntrySpace(line.substr(0, equals));
}

std::string UnescapeEntryValue(std::string_view raw)
{
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
    {
        if (raw[i] != '\\' || i + 1 == raw.size())
        {
            value += raw[i];
            continue;
        }
        switch (raw[i + 1])
        {
        case 's':
            value += ' ';
            break;
        case 'n':
            value += '\n';
            break;
        case 't':
            value += '\t';
            break;
        case 'r':
            value += '\r';
            break;
        case '\\':
            value += '\\';
            break;
        default:
            // Not an escape of plain strings (Exec's own quoting uses more):
            // both characters stay, as readers of the format keep them.
            value += raw[i];
            value += raw[i + 1];
            break;
        }
        ++i;
    }
    return value;
}

std::string EscapeEntryValue(std::string_view value)
{
    std::string raw;
    raw.reserve(value.size() + 8);
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        const char c = value[i];
        if (c == '\\')
            raw += "\\\\";
        // Readers trim spaces around the value: kept ones are written escaped.
        else if (c == ' ' && (i == 0 || i + 1 == value.size()))
            raw += "\\s";
        else
            raw += c;
    }
    return raw;
}

std::error_code LastSystemError()
{
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}
} // namespace

DesktopEntry::DesktopEntry() : m_Lines{std::string(kGroup)} {}

std::optional<DesktopEntry> DesktopEntry::Load(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxSize)
            return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
    return Parse(text);
}

std::optional<DesktopEntry> DesktopEntry::Parse(std::string_view text)
{
    text = WithoutByteOrderMark(text);
    if (text.size() > kMaxSize || !IsDesktopEntryUtf8(text))
        return std::nullopt;
    DesktopEntry entry;
    entry.m_Lines.clear();
    bool hasGroup = false;
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        hasGroup = hasGroup || line == kGroup;
        entry.m_Lines.emplace_back(line);
    }
    if (!hasGroup)
        return std::nullopt;
    return entry;
}

std::pair<std::size_t, std::size_t> DesktopEntry::GroupLines() const
{
    std::size_t first = 0;
    while (first < m_Lines.size() && m_Lines[first] != kGroup)
        ++first;
    if (first < m_Lines.size())
        ++first;
    std::size_t end = first;
    while (end < m_Lines.size() && (m_Lines[end].empty() || m_Lines[end].front() != '['))
        ++end;
    return {first, end};
}

std::string DesktopEntry::Get(std::string_view key) const
{
    const auto [first, end] = GroupLines();
    for (std::size_t i = first; i < end; ++i)
    {
        const std::string_view line = m_Lines[i];
        if (LineKey(line) == key)
            return UnescapeEntryValue(TrimEntrySpace(line.substr(line.find('=') + 1)));
    }
    return {};
}

bool DesktopEntry::Set(std::string_view key, std::string_view value)
{
    if (!IsDesktopEntryUtf8(value) || HoldsControlCharacter(value))
        return false;
    std::string line(key);
    line += '=';
    line += EscapeEntryValue(value);

    auto [first, end] = GroupLines();
    if (first == 0)
    {
        // Only an entry made by Parse could lack the group, and Parse refuses those.
        m_Lines.insert(m_Lines.begin(), std::string(kGroup));
        first = end = 1;
    }
    bool replaced = false;
    for (std::size_t i = first; i < end;)
    {
        if (LineKey(m_Lines[i]) != key)
        {
            ++i;
            continue;
        }
        if (!replaced)
        {
            m_Lines[i++] = line;
            replaced = true;
            continue;
        }
        // A key given twice is not a valid entry: the one just set stays.
        m_Lines.erase(m_Lines.begin() + static_cast<std::ptrdiff_t>(i));
        --end;
    }
    if (replaced)
        return true;
    // After the group's last line, before the blank lines that part it from the next group.
    std::size_t at = end;
    while (at > first && m_Lines[at - 1].empty())
        --at;
    m_Lines.insert(m_Lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    return true;
}

bool DesktopEntry::SetExec(const fs::path& program)
{
    const std::string path = program.string();
    std::string exec;
    // GLib looks the program up by the first word as written, before "%%"
    // becomes "%": such a path would never be found there and the entry would
    // start nothing. As env's argument it is read the way the format says.
    if (path.find('%') != std::string::npos)
        exec = "env ";
    exec += QuoteExecArgument(path);
    return Set("Exec", exec);
}

std::string DesktopEntry::ToText() const
{
    std::string text;
    for (const std::string& line : m_Lines)
    {
        text += line;
        text += '\n';
    }
    return text;
}

std::error_code DesktopEntry::Save(const fs::path& file) const
{
    errno = 0;
    StagedFile staged(file);
    if (!staged.IsOpen())
        return LastSystemError();
    // Readable by everyone, as the menu's other entries: it holds no secret.
    if (!staged.SetMode(0644) || !staged.Write(ToText()))
        return LastSystemError();
    errno = 0;
    if (!staged.Commit())
        return LastSystemError();
    return {};
}

std::string QuoteExecArgument(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text)
    {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        // A single "%" would start a field code, which the menu replaces.
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

fs::path UserApplicationsFolder()
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && fs::path(data).is_absolute())
        return fs::path(data) / "applications";
    if (const char* home = std::getenv("HOME"); home != nullptr && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "applications";
    return {};
}
