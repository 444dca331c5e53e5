#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>

#include "tests/support/TempWorkDir.h"

/// An update server's folder of its own for one test: a manifest and the
/// files it lists, no programs (the stand-in trading program must stay).
class LauncherUpdateFolder
{
public:
    LauncherUpdateFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tickora-launcher-updates-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create an update folder");
        m_Path = pattern;
        Serve({{"news.txt", "The market opens at nine.\n"}, {"notes.txt", "Lots are 100 shares.\n"}});
    }
    ~LauncherUpdateFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
    LauncherUpdateFolder(const LauncherUpdateFolder&) = delete;
    LauncherUpdateFolder& operator=(const LauncherUpdateFolder&) = delete;

    /// Serves exactly these files (name, contents), listed in this order.
    void Serve(const std::vector<std::pair<std::string, std::string>>& files) const
    {
        std::string manifest;
        for (const auto& [name, bytes] : files)
        {
            WriteFileBytes(m_Path / name, bytes);
            manifest += name + " 1_0_0_1\n";
        }
        WriteFileBytes(m_Path / "manifest.txt", manifest);
    }

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};
