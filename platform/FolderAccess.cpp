/*
 * Tests a folder by making an empty file with a random name in it and removing it again. Only a
 * name that is already taken leads to another try; any other error is returned at once as the
 * answer.
 */
#include "platform/FolderAccess.h"

#include <cerrno>
#include <random>
#include <string>

#include <fcntl.h>
#include <unistd.h>

std::error_code TestFolderWritable(const std::filesystem::path& folder)
{
    if (folder.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string name = ".tickora-write-test-";
        name += std::to_string(rd());
        const std::filesystem::path probe = folder / name;
        // Exclusive: a file or link already there under this name is never touched.
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
        {
            ::close(fd);
            ::unlink(probe.c_str());
            return {};
        }
        if (errno != EEXIST)
            return std::error_code(errno, std::generic_category());
    }
    // Reached only when all hundred names were taken.
    return std::make_error_code(std::errc::file_exists);
}
