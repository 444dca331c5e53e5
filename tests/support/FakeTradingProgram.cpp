// Stands in for the trading program in tests of whatever starts it: it
// records how it was started and ends. One line per start is appended to
// "trading-starts.txt" in its working directory:
//   <wall clock in ns> args=<count> own-session=<0|1> stdin-null=<0|1>
// and the settings file it would read ("Tickora.ini") is copied to
// "trading-saw.ini" first, so a test sees what the program found.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool StdinIsDevNull()
{
    struct stat in
    {
    };
    struct stat null
    {
    };
    return ::fstat(STDIN_FILENO, &in) == 0 && ::stat("/dev/null", &null) == 0 && S_ISCHR(in.st_mode) &&
           in.st_rdev == null.st_rdev;
}
} // namespace

int main(int argc, char**)
{
    std::error_code error;
    std::filesystem::copy_file("Tickora.ini", "trading-saw.ini",
                               std::filesystem::copy_options::overwrite_existing, error);
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::string line = std::to_string(now);
    line += " args=";
    line += std::to_string(argc - 1);
    line += " own-session=";
    line += ::getsid(0) == ::getpid() ? "1" : "0";
    line += " stdin-null=";
    line += StdinIsDevNull() ? "1" : "0";
    line += "\n";
    // One write of the whole line: starts that overlap never mix their lines.
    const int fd = ::open("trading-starts.txt", O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return 1;
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    return written ? 0 : 1;
}
