#include "platform/StagedFile.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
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

// "." + the target's name + ".tmp-": every temporary name of that target begins so.
std::string TemporaryStem(const std::filesystem::path& target)
{
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wstringop-overflow)
    // on a literal added in front of a temporary string.
    std::string stem = ".";
    stem += target.filename().string();
    stem += ".tmp-";
    return stem;
}

// Whether the open file `fd` is still the one `path` names.
bool StillNamed(int fd, const std::filesystem::path& path)
{
    struct stat opened
    {
    };
    struct stat named
    {
    };
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}
} // namespace

StagedFile::StagedFile(std::filesystem::path target) : m_Target(std::move(target))
{
    // Hidden and unlike any name an update or a user would choose, so that a
    // leftover from a crash is never taken for a real file.
    const std::filesystem::path folder = m_Target.parent_path();
    const std::string stem = TemporaryStem(m_Target);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        if (Create(folder, stem))
            return;
        // Another file of that name, or a clean-up that took the new one: another name.
        if (errno != EEXIST && errno != EAGAIN)
            break;
    }
    NoteError();
    m_Temp.clear();
}

bool StagedFile::Create(const std::filesystem::path& folder, const std::string& stem)
{
    std::random_device rd;
    m_Temp = folder / (stem + std::to_string(rd()));
    // 0666 so that the process umask applies as for any new file (mkstemp would force 0600).
    m_Fd = ::open(m_Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_Fd < 0)
        return false;
    if (::flock(m_Fd, LOCK_EX | LOCK_NB) != 0)
    {
        // A file system without locks: the file is ours all the same, only
        // a clean-up cannot tell it from a dead writer's and leaves it.
        if (errno != EWOULDBLOCK)
            return true;
        // A start's clean-up found the file between its making and this lock,
        // took it for a dead writer's and removes it: another name.
        ::close(m_Fd);
        m_Fd = -1;
        errno = EAGAIN;
        return false;
    }
    // Or that clean-up came and went before the lock.
    if (StillNamed(m_Fd, m_Temp))
        return true;
    ::close(m_Fd);
    m_Fd = -1;
    errno = EAGAIN;
    return false;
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
    // Renamed while still open and locked: closed first, the file would be a
    // dead writer's to a clean-up until the rename.
    if (ok && ::rename(m_Temp.c_str(), m_Target.c_str()) != 0)
    {
        NoteError();
        ok = false;
    }
    // The bytes are on the disk already (fsync): a late close error loses nothing.
    ::close(m_Fd);
    m_Fd = -1;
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

int RemoveStaleStagedFiles(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.parent_path();
    const std::string stem = TemporaryStem(target);
    std::error_code error;
    std::vector<std::filesystem::path> candidates;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end;
         !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0)
            continue;
        if (std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                        [](char c) { return c >= '0' && c <= '9'; }))
            candidates.push_back(folder / name);
    }
    int removed = 0;
    for (const std::filesystem::path& path : candidates)
    {
        // Never through a link, and never a file a live writer holds.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat file
        {
        };
        if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            StillNamed(fd, path) && ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}
