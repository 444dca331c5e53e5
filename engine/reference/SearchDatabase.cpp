#include "engine/reference/SearchDatabase.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

#include <simstring/simstring.h>

namespace
{
// Size of the library's master-file header. Its reader indexes the file's
// bytes before checking the size, so a shorter (truncated) file must never
// reach it.
constexpr std::uintmax_t MasterHeaderSize = 36;

/// The index files beside a master file, by the string size each holds. The
/// library writes one only for the sizes it holds, and its reader opens every
/// size up to the largest: an index left from a longer list would point into
/// a newer master file, so every one of them goes with its master.
std::map<unsigned long, std::filesystem::path> IndexFiles(const std::string& masterPath)
{
    std::map<unsigned long, std::filesystem::path> files;
    const std::filesystem::path master(masterPath);
    const std::filesystem::path folder = master.has_parent_path() ? master.parent_path() : ".";
    const std::string prefix = master.filename().string() + ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            !name.ends_with(".cdb"))
            continue;
        const std::string size = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        if (size.size() <= 9 &&
            std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; }))
            files.emplace(std::stoul(size), it->path());
    }
    return files;
}

std::filesystem::path IndexFile(const std::string& masterPath, unsigned long size)
{
    return masterPath + "." + std::to_string(size) + ".cdb";
}

void RemoveDatabaseFiles(const std::string& masterPath)
{
    std::error_code ec;
    for (const auto& [size, file] : IndexFiles(masterPath))
        std::filesystem::remove(file, ec);
    std::filesystem::remove(masterPath, ec);
}
} // namespace

class SearchDatabase::Writer : public simstring::writer_base<std::string>
{
public:
    using simstring::writer_base<std::string>::writer_base;
};

SearchDatabase::SearchDatabase(std::string path, int ngramSize)
    : m_Path(std::move(path)), m_NgramSize(ngramSize),
      m_Generator(std::make_unique<simstring::ngram_generator>(ngramSize, true))
{
}

SearchDatabase::~SearchDatabase()
{
    std::lock_guard lock(m_Mutex);
    DropRebuild();
}

std::string SearchDatabase::RebuildPath() const
{
    return m_Path + ".rebuild";
}

bool SearchDatabase::BeginRebuild()
{
    std::lock_guard lock(m_Mutex);
    DropRebuild();

    const std::filesystem::path folder = std::filesystem::path(m_Path).parent_path();
    if (!folder.empty())
    {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    // A rebuild that a crash cut short may have left files of its own.
    RemoveDatabaseFiles(RebuildPath());
    auto writer = std::make_unique<Writer>(*m_Generator);
    if (!writer->open(RebuildPath()))
        return false;
    m_Writer = std::move(writer);
    return true;
}

void SearchDatabase::Insert(const std::string& text)
{
    std::lock_guard lock(m_Mutex);
    if (!m_Writer)
        return;
    try
    {
        m_Writer->insert(text);
    }
    catch (...)
    {
        // What the writer holds is incomplete: the rebuild is dropped, its
        // files with it, and the search keeps the last complete database.
        m_Writer.reset();
        RemoveDatabaseFiles(RebuildPath());
        throw;
    }
}

bool SearchDatabase::FinishRebuild()
{
    std::lock_guard lock(m_Mutex);
    if (!m_Writer)
        return false;
    std::error_code ec;
    bool closed = false;
    try
    {
        closed = CloseWriter();
    }
    catch (...)
    {
        m_Writer.reset();
    }
    if (!closed || std::filesystem::file_size(RebuildPath(), ec) < MasterHeaderSize || ec)
    {
        RemoveDatabaseFiles(RebuildPath());
        return false;
    }
    if (!SwapInRebuild())
        return false;
    // A reader that cannot be opened (its indexes grow with the longest
    // text, beyond what memory holds) leaves no database: its files go,
    // and the search finds nothing rather than the program stopping.
    bool opened = false;
    try
    {
        opened = OpenReader();
    }
    catch (...)
    {
        m_Reader.reset();
    }
    if (!opened)
        RemoveDatabaseFiles(m_Path);
    return opened;
}

void SearchDatabase::AbandonRebuild()
{
    std::lock_guard lock(m_Mutex);
    DropRebuild();
}

bool SearchDatabase::IsOpen() const
{
    std::lock_guard lock(m_Mutex);
    return m_Reader != nullptr;
}

std::vector<std::string> SearchDatabase::Retrieve(const std::string& query, Measure measure,
                                                  double threshold) const
{
    std::vector<std::string> results;
    std::lock_guard lock(m_Mutex);
    if (m_Reader)
        m_Reader->retrieve(query, measure, threshold, std::back_inserter(results));
    return results;
}

bool SearchDatabase::CloseWriter()
{
    if (!m_Writer)
        return false;
    const bool ok = m_Writer->close() && !m_Writer->fail();
    m_Writer.reset();
    return ok;
}

void SearchDatabase::DropRebuild()
{
    if (!m_Writer)
        return;
    CloseWriter();
    RemoveDatabaseFiles(RebuildPath());
}

bool SearchDatabase::SwapInRebuild()
{
    // The reader maps the index files lazily, so it must let go of the old
    // ones before they are replaced; the master file goes last, and with it
    // the moment the new database counts as there.
    m_Reader.reset();
    std::error_code ec;
    for (const auto& [size, file] : IndexFiles(m_Path))
        std::filesystem::remove(file, ec);
    bool moved = true;
    for (const auto& [size, file] : IndexFiles(RebuildPath()))
    {
        std::filesystem::rename(file, IndexFile(m_Path, size), ec);
        moved = moved && !ec;
    }
    std::filesystem::rename(RebuildPath(), m_Path, ec);
    if (!moved || ec)
    {
        RemoveDatabaseFiles(RebuildPath());
        return false;
    }
    return true;
}

bool SearchDatabase::OpenReader()
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(m_Path, ec);
    if (ec || size < MasterHeaderSize)
        return false;
    auto reader = std::make_unique<simstring::reader>();
    if (!reader->open(m_Path))
        return false;
    m_Reader = std::move(reader);
    return true;
}
