#include "settings/ConfigFile.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "platform/AtomicFile.h"

namespace
{
std::filesystem::path ToPath(const wxString& fileName)
{
    return std::filesystem::path(fileName.fn_str().data());
}

// Reading the file ourselves is what tells "missing" (an empty configuration)
// from "there but unreadable" (a directory, no permission, an I/O error),
// which wxFileConfig would both treat as empty.
bool ReadWholeFile(const wxString& fileName, wxString& text, std::optional<std::string>& bytes,
                   std::error_code& error)
{
    const std::filesystem::path path = ToPath(fileName);
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
        return true;
    if (!std::filesystem::is_regular_file(path, ec))
    {
        error = std::make_error_code(std::filesystem::is_directory(path, ec) ? std::errc::is_a_directory
                                                                             : std::errc::invalid_argument);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    const std::string contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // wxConvAuto: a byte-order mark if there is one, else UTF-8, else Latin-1,
    // so any bytes decode to some text.
    text = wxString(contents.data(), wxConvAuto(), contents.size());
    bytes = contents;
    return true;
}

// Index of the first `stop` in `line` at or after `from` that is not escaped
// by a backslash, the way wxFileConfig scans; npos if none.
size_t FindUnescaped(const wxString& line, size_t from, wxUniChar stop)
{
    for (size_t i = from; i < line.length(); ++i)
    {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == stop)
            return i;
    }
    return wxString::npos;
}

// wxFileConfig asserts -- a message box in the GUI, before the login dialog --
// on two shapes of damage: a line with "=" but no key, and a group header that
// repeats an earlier one; and it stops reading at a NUL byte. These are
// mended before it parses: a key-less line is dropped (no key could read it),
// the lines under a repeated header move under the first one, which is where
// wxFileConfig would put their keys anyway, and a line ends at its NUL.
// Nothing when the text needs no mending.
std::optional<wxString> MendForParser(const wxString& text)
{
    bool mended = false;
    struct Group
    {
        wxString header;
        std::vector<wxString> lines;
    };
    std::vector<wxString> preamble;
    std::vector<Group> groups;
    std::map<wxString, size_t> firstOfName;
    size_t current = wxString::npos; // the group the next lines belong to; npos before the first

    for (size_t begin = 0; begin < text.length();)
    {
        size_t lineEnd = text.find('\n', begin);
        if (lineEnd == wxString::npos)
            lineEnd = text.length();
        wxString line = text.Mid(begin, lineEnd - begin);
        begin = lineEnd + 1;
        if (line.EndsWith("\r"))
            line.RemoveLast();
        // A NUL ends the parser's view of the whole text, not just of its line.
        if (const size_t nul = line.find(wxUniChar('\0')); nul != wxString::npos)
        {
            line.Truncate(nul);
            mended = true;
        }
        const size_t start = line.find_first_not_of(" \t");
        const wxUniChar first = start == wxString::npos ? wxUniChar('\0') : line[start];
        if (first == '[')
        {
            const size_t end = FindUnescaped(line, start + 1, ']');
            if (end != wxString::npos)
            {
                wxString name = line.Mid(start + 1, end - start - 1);
                while (name.StartsWith("/"))
                    name.Remove(0, 1);
                while (name.EndsWith("/"))
                    name.RemoveLast();
                const auto [it, added] = firstOfName.emplace(name, groups.size());
                if (added)
                    groups.push_back({line, {}});
                mended = mended || !added;
                current = it->second;
                continue;
            }
        }
        else if (first != '\0' && first != ';' && first != '#')
        {
            const size_t equals = FindUnescaped(line, start, '=');
            if (equals != wxString::npos && line.Mid(start, equals - start).Trim().empty())
            {
                mended = true;
                continue;
            }
        }
        (current == wxString::npos ? preamble : groups[current].lines).push_back(line);
    }

    if (!mended)
        return std::nullopt;
    wxString result;
    for (const wxString& line : preamble)
        result << line << '\n';
    for (const Group& group : groups)
    {
        result << group.header << '\n';
        for (const wxString& line : group.lines)
            result << line << '\n';
    }
    return result;
}
} // namespace

ConfigFile::ConfigFile(const wxString& fileName) : m_FileName(fileName)
{
    wxString text;
    m_Loaded = ReadWholeFile(fileName, text, m_Found, m_LoadError);
    const std::optional<wxString> mended = m_Loaded ? MendForParser(text) : wxString();
    // The toolkit warns about every other damaged line; in the GUI a warning
    // becomes a message box, and a damaged line only means its key takes the default.
    wxLogNull quiet;
    if (mended)
    {
        // Parsed from text, the object is tied to no file at all.
        const wxScopedCharBuffer utf8 = mended->utf8_str();
        wxMemoryInputStream in(utf8.data(), utf8.length());
        m_Config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
    }
    else
    {
        // Without the relative-path style a relative name would be looked up
        // in the home folder; both programs use the file of the working directory.
        m_Config = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, fileName, wxEmptyString,
                                                  wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH,
                                                  wxConvAuto());
        // Written only by Save(), atomically.
        m_Config->DisableAutoSave();
    }
    // A value is read back exactly as written: "$HOME" in a path stays "$HOME".
    m_Config->SetExpandEnvVars(false);
}

ConfigFile::~ConfigFile() = default;

void ConfigFile::SetGroup(const wxString& group)
{
    m_Config->SetPath(group);
}

std::optional<int> ConfigFile::ReadNumber(const wxString& key) const
{
    wxString text;
    if (!m_Config->Read(key, &text))
        return std::nullopt;
    text.Trim(true).Trim(false);
    long value = 0;
    // wxConfig's own int reading asserts on values beyond 32 bits; a damaged
    // file must give the default instead.
    if (text.empty() || !text.ToLong(&value, 10) || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

int ConfigFile::ReadInt(const wxString& key, int fallback) const
{
    return ReadNumber(key).value_or(fallback);
}

bool ConfigFile::ReadBool(const wxString& key, bool fallback) const
{
    const std::optional<int> value = ReadNumber(key);
    return value ? *value != 0 : fallback;
}

wxString ConfigFile::ReadText(const wxString& key, const wxString& fallback) const
{
    wxString value;
    if (!m_Config->Read(key, &value))
        return fallback;
    return value;
}

void ConfigFile::WriteInt(const wxString& key, int value)
{
    m_Config->Write(key, static_cast<long>(value));
}

void ConfigFile::WriteBool(const wxString& key, bool value)
{
    m_Config->Write(key, value);
}

void ConfigFile::WriteText(const wxString& key, const wxString& value)
{
    m_Config->Write(key, value);
}

bool ConfigFile::Save()
{
    std::error_code error;
    return Save(error);
}

bool ConfigFile::Save(std::error_code& error)
{
    if (!m_Loaded)
    {
        error = m_LoadError;
        return false;
    }
    wxLogNull quiet;
    wxMemoryOutputStream out;
    if (!m_Config->Save(out, wxConvUTF8))
    {
        error = std::make_error_code(std::errc::io_error);
        return false;
    }
    const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
    const std::string_view bytes(static_cast<const char*>(buffer->GetBufferStart()),
                                 buffer->GetIntPosition());
    // A replacement is made durable before it is renamed into place, which
    // on a busy disk takes from milliseconds to a second: the program saves
    // the settings at every login and start, mostly as they are.
    if (m_Found == bytes)
        return true;
    return ReplaceFileAtomically(ToPath(m_FileName), bytes, error);
}

void ConfigReader::Key(const wxString& key, std::string& value)
{
    value = m_File.ReadText(key, wxString::FromUTF8(value)).utf8_string();
}
