// Helpers to look inside workbook files the way another program would: raw
// archive entries, and hand-made workbooks.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

/// The bytes of one entry of a zip archive; empty when it is missing.
inline std::string ReadArchiveEntry(const std::string& path, const std::string& name)
{
    wxFFileInputStream file(wxString::FromUTF8(path), "rb");
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    while (entry.reset(zip.GetNextEntry()), entry)
    {
        if (entry->GetInternalName().utf8_string() != name)
            continue;
        std::string bytes;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
        return bytes;
    }
    return {};
}

/// Every entry of a zip archive, by name.
inline std::map<std::string, std::string> ReadArchiveEntries(const std::string& path)
{
    std::map<std::string, std::string> entries;
    wxFFileInputStream file(wxString::FromUTF8(path), "rb");
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    while (entry.reset(zip.GetNextEntry()), entry)
    {
        std::string& bytes = entries[entry->GetInternalName().utf8_string()];
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
    }
    return entries;
}

/// Writes a zip archive of the given entries (name -> bytes).
inline void WriteArchive(const std::string& path, const std::map<std::string, std::string>& entries)
{
    wxFFileOutputStream file(wxString::FromUTF8(path), "wb");
    wxZipOutputStream zip(file);
    for (const auto& [name, bytes] : entries)
    {
        zip.PutNextEntry(wxString::FromUTF8(name));
        zip.Write(bytes.data(), bytes.size());
    }
    zip.Close();
    file.Close();
}

/// True when files can still be created in a folder whose write permission
/// was taken away (the test runs as root): such a test proves nothing there.
inline bool IsWritableDespitePermissions(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / ".probe";
    const bool written = static_cast<bool>(std::ofstream(probe));
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return written;
}
