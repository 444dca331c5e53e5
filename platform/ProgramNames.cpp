/*
 * Turns Windows program names into local ones, and checks whether a path holds a program that can
 * be started. The two functions share no state.
 */
#include "platform/ProgramNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <unistd.h>

std::string ProgramFileName(std::string_view windowsName)
{
    constexpr std::string_view extension = ".exe";
    // Strictly longer, so a bare ".exe" stays as it is instead of becoming an empty name.
    if (windowsName.size() > extension.size())
    {
        const std::string_view tail = windowsName.substr(windowsName.size() - extension.size());
        const bool isExe =
            std::equal(tail.begin(), tail.end(), extension.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
        if (isExe)
            windowsName.remove_suffix(extension.size());
    }
    return std::string(windowsName);
}

bool IsProgramFile(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // The link itself, not what it points to: a link could point anywhere.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::is_regular_file(status))
        return false;
    // On failure file_size returns the largest value, not 0, so the error needs its own test.
    if (fs::file_size(path, error) == 0 || error)
        return false;
    if (::access(path.c_str(), X_OK) != 0)
        return false;

    constexpr std::array<char, 4> elfMagic = {'\x7f', 'E', 'L', 'F'};
    std::array<char, 4> head{};
    std::ifstream file(path, std::ios::binary);
    // A file shorter than four bytes fails the read, so head is compared only when it was filled
    // completely.
    return file.read(head.data(), head.size()) && head == elfMagic;
}
