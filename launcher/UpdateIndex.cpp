/*
 * Turns the update index into numbered entries and answers what a run asks about each one: whether
 * the name is acceptable, whether the local file is out of date and where to fetch the new one.
 * Programs are judged by version; for other files CrcTextMatches compares texts before a download,
 * and ParseIndexCrc gives the number the arrived file must have. Parsing checks no field, so a
 * caller must pass a name through IsPlainFileName before building a path from it.
 */
#include "launcher/UpdateIndex.h"

#include <climits>
#include <cstdio>
#include <vector>

#include "platform/ByteOrderMark.h"
#include "transport/HttpTransport.h"

namespace
{
bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// The decimal number at the start of `part`, stopping at the first other
/// character; saturates rather than overflows.
int LeadingNumber(std::string_view part)
{
    // The limit is tested after each digit, so value is at most INT_MAX before the next
    // multiplication and cannot overflow the wider type.
    long long value = 0;
    for (const char c : part)
    {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}
} // namespace

UpdateEntries ParseUpdateIndex(std::string_view text, const std::function<bool()>& stop)
{
    const auto stopped = [&stop]
    {
        return stop && stop();
    };
    // An index saved by an editor that marks UTF-8 would otherwise lose its
    // first entry to a name no server has.
    text = WithoutByteOrderMark(text);
    UpdateEntries entries;
    size_t at = 0;
    while (at < text.size())
    {
        if (stopped())
            break;
        size_t end = at;
        while (end < text.size() && !IsLineEnd(text[end]))
            ++end;
        const std::string_view line = text.substr(at, end - at);
        // Every line end, CR LF included, is passed over as an empty line.
        at = end + 1;
        if (line.empty())
            continue;

        // The fields are views into text; they are copied into strings only when the line becomes
        // an entry.
        std::vector<std::string_view> fields;
        bool interrupted = false;
        size_t field = 0;
        while (field < line.size())
        {
            while (field < line.size() && line[field] == ' ')
                ++field;
            // Spaces at the end of a line add no empty field.
            if (field == line.size())
                break;
            if (stopped())
            {
                interrupted = true;
                break;
            }
            size_t fieldEnd = field;
            while (fieldEnd < line.size() && line[fieldEnd] != ' ')
                ++fieldEnd;
            fields.push_back(line.substr(field, fieldEnd - field));
            field = fieldEnd;
        }
        // A line cut short by a stop is dropped whole, even if six fields were already read.
        if (interrupted)
            break;
        // The map's size is the next number, so skipped lines leave no gap.
        if (fields.size() >= 6)
            entries.emplace(
                static_cast<int>(entries.size()),
                UpdateEntry{std::string(fields[0]), std::string(fields[1]), std::string(fields[5])});
    }
    return entries;
}

FileVersion ParseIndexVersion(std::string_view version)
{
    FileVersion parsed;
    int* const parts[] = {&parsed.major, &parsed.minor, &parsed.build, &parsed.revision};
    for (int* part : parts)
    {
        // Without a "_" the rest of the text is the last part. "3_4" sets major to 3, then minor
        // to 4, and the loop ends with build and revision untouched.
        const size_t underscore = version.find('_');
        *part = LeadingNumber(version.substr(0, underscore));
        if (underscore == std::string_view::npos)
            break;
        version.remove_prefix(underscore + 1);
    }
    return parsed;
}

bool IsNewerVersion(const std::filesystem::path& program, std::string_view indexVersion)
{
    return ParseIndexVersion(indexVersion) > ReadFileVersion(program);
}

bool CrcTextMatches(std::uint32_t fileCrc, std::string_view indexCrc)
{
    // Room enough: "0x", at most eight digits and the closing null take 11 characters.
    char own[16];
    std::snprintf(own, sizeof own, "0x%x", static_cast<unsigned>(fileCrc));
    const std::string listed = "0x" + std::string(indexCrc);
    const std::string_view mine(own);
    // %x drops leading zeros, so 0x0ABC1234 gives "0xabc1234", one character shorter than a listed
    // "0x0ABC1234".
    if (mine.size() != listed.size())
        return false;
    for (size_t i = 0; i < mine.size(); ++i)
    {
        if (AsciiLower(mine[i]) != AsciiLower(listed[i]))
            return false;
    }
    return true;
}

std::optional<std::uint32_t> ParseIndexCrc(std::string_view indexCrc)
{
    if (indexCrc.empty())
        return std::nullopt;
    for (const char c : indexCrc)
    {
        if (!IsHexDigit(c))
            return std::nullopt;
    }
    // Zeros go before the length is tested, so "000000001" is accepted as 1. The last digit stays,
    // so "0000" is 0. At most eight digits remain, which always fit 32 bits.
    while (indexCrc.size() > 1 && indexCrc.front() == '0')
        indexCrc.remove_prefix(1);
    if (indexCrc.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : indexCrc)
    {
        const char lower = AsciiLower(c);
        // Digits sort before letters in ASCII, so one comparison tells them apart: "c" gives 12.
        value = value * 16 + static_cast<std::uint32_t>(lower <= '9' ? lower - '0' : lower - 'a' + 10);
    }
    return value;
}

bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        // The lead byte sets the length, the first bits of the code and the lowest code that needs
        // this length.
        size_t length = 0;
        char32_t code = 0;
        char32_t lowest = 0;
        if ((lead & 0xE0) == 0xC0)
        {
            length = 2;
            code = lead & 0x1F;
            lowest = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            length = 3;
            code = lead & 0x0F;
            lowest = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            length = 4;
            code = lead & 0x07;
            lowest = 0x10000;
        }
        else
        {
            return false;
        }
        // Tested before the loop, which would otherwise read past the end of a sequence cut short.
        if (text.size() - i < length)
            return false;
        for (size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // The lowest code rules out overlong forms: C0 80 decodes to 0, below 0x80.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || !IsValidUtf8(name))
        return false;
    for (const char c : name)
    {
        // Unsigned, because where char is signed the bytes of a non-ASCII letter are negative and
        // would pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

std::optional<std::string_view> FileExtension(std::string_view name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    // A name ending in "." has an empty extension, which is not the same as none.
    return name.substr(dot + 1);
}

// The path is joined as given and must bring its own leading "/"; server, port and path are not
// encoded.
UpdateAddresses::UpdateAddresses(std::string server, std::string port, std::string path)
    : m_Base("http://" + server + ":" + port + path + "/")
{
}

std::string UpdateAddresses::Index() const
{
    return m_Base + std::string(kUpdateIndexName);
}

std::string UpdateAddresses::Archive(std::string_view programName) const
{
    // Only the last dot counts: "a.b.exe" gives the folder "a.bexe" and the archive "a.b.zip".
    // Without a dot, base is the whole name.
    const size_t dot = programName.rfind('.');
    const std::string_view base = programName.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? "" : programName.substr(dot + 1);
    return m_Base + PercentEncode(std::string(base) + std::string(extension)) + "/" +
           PercentEncode(std::string(base) + ".zip");
}

std::string UpdateAddresses::File(std::string_view fileName) const
{
    // The folder is the name without its last dot, while the file keeps it.
    const size_t dot = fileName.rfind('.');
    std::string folder(fileName.substr(0, dot));
    if (dot != std::string_view::npos)
        folder += fileName.substr(dot + 1);
    return m_Base + PercentEncode(folder) + "/" + PercentEncode(fileName);
}
