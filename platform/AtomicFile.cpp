#include "platform/AtomicFile.h"

#include <cerrno>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Creates a new, unique file beside the target. Created with 0666 so the
// process umask applies as for any new file (mkstemp would force 0600).
int CreateTempBeside(const std::filesystem::path& target, std::string& tempPath)
{
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        tempPath = target.string() + ".tmp-" + std::to_string(rd());
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Makes the rename itself durable; a failure here is not worth failing the
// save over, the new contents are already in place.
void SyncDirectory(const std::filesystem::path& dir)
{
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
    // The temporary file must live in the target's folder: rename() is atomic
    // only within one file system.
    std::string temp;
    const int fd = CreateTempBeside(target, temp);
    if (fd < 0)
        return false;

    bool ok = WriteAll(fd, bytes);
    struct stat old
    {
    };
    if (ok && ::stat(target.c_str(), &old) == 0)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0)
    {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(target.parent_path());
    return true;
}
