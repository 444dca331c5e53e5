/*
 * Walks a zip archive once from front to back, noting the name of each entry and unpacking into
 * memory just those the caller's predicate accepts. The path overload opens the file and hands it
 * to the stream overload, which first clears what an earlier read kept. Find then looks up the
 * kept bytes, and its pointers last until the next read clears them.
 */
#include "ui/core/XlsxArchive.h"

#include <memory>

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

bool XlsxArchive::Read(const std::string& path, const Wanted& wanted, std::string& error)
{
    wxFFileInputStream file(wxString::FromUTF8(path), "rb");
    if (!file.IsOk())
    {
        error = "cannot be opened";
        return false;
    }
    return Read(file, wanted, error);
}

bool XlsxArchive::Read(wxInputStream& in, const Wanted& wanted, std::string& error)
{
    m_Entries.clear();
    m_Names.clear();
    wxZipInputStream zip(in);
    std::unique_ptr<wxZipEntry> entry;
    while (entry.reset(zip.GetNextEntry()), entry)
    {
        const std::string name = entry->GetInternalName().utf8_string();
        m_Names.push_back(name);
        if (entry->IsDir() || !wanted(name))
            continue;
        std::string bytes;
        char buffer[65536];
        while (true)
        {
            zip.Read(buffer, sizeof buffer);
            const std::size_t got = zip.LastRead();
            if (got == 0)
                break;
            bytes.append(buffer, got);
            // Checked after each block, so a part is at most 64 KiB over the limit when it is
            // refused, whatever size its header claims.
            if (bytes.size() > MaxEntryBytes)
            {
                error = "holds a part too large to read";
                return false;
            }
        }
        if (zip.GetLastError() != wxSTREAM_EOF && zip.GetLastError() != wxSTREAM_NO_ERROR)
        {
            error = "is damaged";
            return false;
        }
        m_Entries[name] = std::move(bytes);
    }
    // Input that is no zip yields no entry at all, which the empty name list shows.
    if (m_Names.empty() || zip.GetLastError() == wxSTREAM_READ_ERROR)
    {
        error = "is not a workbook";
        return false;
    }
    return true;
}

const std::string* XlsxArchive::Find(const std::string& name) const
{
    const auto it = m_Entries.find(name);
    return it == m_Entries.end() ? nullptr : &it->second;
}
