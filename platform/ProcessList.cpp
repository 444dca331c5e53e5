#include "platform/ProcessList.h"

#include <cctype>
#include <filesystem>
#include <string_view>

#include <unistd.h>

std::vector<std::string> ListRunningExecutables()
{
    namespace fs = std::filesystem;
    // The kernel marks the link of a program whose file is gone; the process
    // still runs from that place, which is what callers ask about.
    constexpr std::string_view deletedMark = " (deleted)";
    std::vector<std::string> programs;
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error))
    {
        const std::string pid = it->path().filename().string();
        if (pid.empty() || !std::isdigit(static_cast<unsigned char>(pid.front())))
            continue;
        std::string target(4096, '\0');
        const ssize_t length = ::readlink((it->path() / "exe").c_str(), target.data(), target.size());
        // Kernel threads have no program; other users' processes refuse the read.
        if (length <= 0 || static_cast<size_t>(length) >= target.size())
            continue;
        target.resize(static_cast<size_t>(length));
        if (target.ends_with(deletedMark))
            target.resize(target.size() - deletedMark.size());
        programs.push_back(std::move(target));
    }
    return programs;
}
