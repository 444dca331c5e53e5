#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

class wxInputStream;

/// The entries of a workbook's zip archive that a reader asks for, with the
/// names of all the others. Entries larger than MaxEntryBytes are refused, so
/// a damaged or hostile archive cannot make the program try to hold
/// gigabytes. No lock: one owner at a time.
class XlsxArchive
{
public:
    static constexpr std::size_t MaxEntryBytes = 256u * 1024u * 1024u;

    /// Which entries to keep, by their name in the archive.
    using Wanted = std::function<bool(const std::string& name)>;

    /// Reads the archive in the file at `path`. False, with the reason ("cannot
    /// be opened", "is not a workbook", "is damaged", "holds a part too large
    /// to read"), when it cannot be read whole.
    bool Read(const std::string& path, const Wanted& wanted, std::string& error);
    /// The same from a stream.
    bool Read(wxInputStream& in, const Wanted& wanted, std::string& error);

    /// The bytes of a kept entry; nullptr when it was not kept or is missing.
    const std::string* Find(const std::string& name) const;
    /// Every entry's name in archive order, kept or not (folders included).
    const std::vector<std::string>& GetNames() const { return m_Names; }

private:
    std::map<std::string, std::string> m_Entries;
    std::vector<std::string> m_Names;
};
