#include "platform/StagedFile.h"

#include <cerrno>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Makes the rename itself durable; a failure here is not worth failing the
// replacement over, the new contents are already in place.
void SyncDirectory(const std::filesystem::path& dir)
{
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

StagedFile::StagedFile(std::filesystem::path target) : m_Target(std::move(target))
{
    // Hidden and unlike any name an update or a user would choose, so that a
    // leftover from a crash is never taken for a real file.
    const std::filesystem::path folder = m_Target.parent_path();
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wstringop-overflow)
    // on a literal added in front of a temporary string.
    std::string stem = ".";
    stem += m_Target.filename().string();
    stem += ".tmp-";
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        m_Temp = folder / (stem + std::to_string(rd()));
        // 0666 so that the process umask applies as for any new file (mkstemp would force 0600).
        m_Fd = ::open(m_Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_Fd >= 0 || errno != EEXIST)
            break;
    }
    if (m_Fd < 0)
    {
        NoteError();
        m_Temp.clear();
    }
}

StagedFile::~StagedFile()
{
    Discard();
}

bool StagedFile::Write(std::string_view bytes)
{
    if (m_Fd < 0 || m_Failed)
        return false;
    while (!bytes.empty())
    {
        const ssize_t written = ::write(m_Fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            NoteError();
            m_Failed = true;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool StagedFile::SetMode(mode_t mode)
{
    if (m_Fd < 0 || ::fchmod(m_Fd, mode & 07777) != 0)
    {
        if (m_Fd >= 0)
            NoteError();
        m_Failed = true;
        return false;
    }
    return true;
}

bool StagedFile::KeepTargetMode()
{
    struct stat old
    {
    };
    if (::stat(m_Target.c_str(), &old) != 0)
        return true;
    return SetMode(old.st_mode);
}

bool StagedFile::Commit()
{
    if (m_Fd < 0)
        return false;
    bool ok = !m_Failed && ::fsync(m_Fd) == 0;
    if (!m_Failed && !ok)
        NoteError();
    if (::close(m_Fd) != 0 && ok)
    {
        NoteError();
        ok = false;
    }
    m_Fd = -1;
    if (ok && ::rename(m_Temp.c_str(), m_Target.c_str()) != 0)
    {
        NoteError();
        ok = false;
    }
    if (!ok)
    {
        Discard();
        return false;
    }
    m_Temp.clear();
    SyncDirectory(m_Target.parent_path());
    return true;
}

void StagedFile::NoteError()
{
    if (!m_Error)
        m_Error = std::error_code(errno, std::generic_category());
}

void StagedFile::Discard()
{
    if (m_Fd >= 0)
    {
        ::close(m_Fd);
        m_Fd = -1;
    }
    if (!m_Temp.empty())
    {
        ::unlink(m_Temp.c_str());
        m_Temp.clear();
    }
}
