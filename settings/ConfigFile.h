#pragma once

#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <wx/string.h>

class wxFileConfig;

/// One INI file in the working directory (never under $HOME), read and written
/// through wxFileConfig, for the settings classes of both programs that share
/// it. Lines, groups and keys that the caller does not touch stay as they were.
///
/// Reading never fails: a missing key, a value that is not of the key's type,
/// a damaged line or a file that cannot be read gives the caller's default.
/// Nothing is written until Save(), which replaces the file atomically.
/// Not thread-safe: one thread uses an object for its short life.
class ConfigFile
{
public:
    /// Loads `fileName` (relative to the working directory); a missing file is an empty one.
    explicit ConfigFile(const wxString& fileName);
    /// Never writes: an unsaved change is dropped.
    ~ConfigFile();
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    /// Selects the group that the following reads and writes use, e.g. "/Connection/".
    void SetGroup(const wxString& group);

    /// A whole decimal number in the 32-bit range, else `fallback`.
    int ReadInt(const wxString& key, int fallback) const;
    /// A number (0 false, any other true), else `fallback`.
    bool ReadBool(const wxString& key, bool fallback) const;
    /// The text as stored (an empty value is read as empty), or `fallback` when the key is missing.
    wxString ReadText(const wxString& key, const wxString& fallback) const;

    void WriteInt(const wxString& key, int value);
    void WriteBool(const wxString& key, bool value);
    void WriteText(const wxString& key, const wxString& value);

    /// Writes the whole file: a temporary file beside it, renamed over the old one;
    /// a file that already holds exactly these contents is left as it is.
    /// False when the file was not loaded or could not be written; the old file is then untouched.
    bool Save();
    /// The same; on failure `error` says why.
    bool Save(std::error_code& error);

private:
    std::optional<int> ReadNumber(const wxString& key) const;

    wxString m_FileName;
    /// False when the file exists but could not be read; Save() then refuses,
    /// because writing would replace contents that were never seen.
    bool m_Loaded = true;
    /// Why the file could not be read, when it could not.
    std::error_code m_LoadError;
    /// The file's bytes as loaded; none when there was no file.
    std::optional<std::string> m_Found;
    std::unique_ptr<wxFileConfig> m_Config;
};

/// Reads keys into members; with ConfigWriter, one list of keys (a function
/// template over the two) serves reading and writing, in the same order.
/// A member's value before the read is its default.
class ConfigReader
{
public:
    explicit ConfigReader(ConfigFile& file) : m_File(file) {}
    void Group(const wxString& group) { m_File.SetGroup(group); }
    void Key(const wxString& key, int& value) { value = m_File.ReadInt(key, value); }
    void Key(const wxString& key, bool& value) { value = m_File.ReadBool(key, value); }
    void Key(const wxString& key, wxString& value) { value = m_File.ReadText(key, value); }
    /// Narrow text is held as UTF-8.
    void Key(const wxString& key, std::string& value);

private:
    ConfigFile& m_File;
};

/// Writes members into keys; see ConfigReader.
class ConfigWriter
{
public:
    explicit ConfigWriter(ConfigFile& file) : m_File(file) {}
    void Group(const wxString& group) { m_File.SetGroup(group); }
    void Key(const wxString& key, int value) { m_File.WriteInt(key, value); }
    void Key(const wxString& key, bool value) { m_File.WriteBool(key, value); }
    void Key(const wxString& key, const wxString& value) { m_File.WriteText(key, value); }
    void Key(const wxString& key, const std::string& value)
    {
        m_File.WriteText(key, wxString::FromUTF8(value));
    }

private:
    ConfigFile& m_File;
};
