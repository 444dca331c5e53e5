#pragma once

#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/ProcessList.h"
#include "tests/launcher/LauncherUpdateFolder.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WaitFor.h"

/// What the launcher tests share: a simulator serving an update folder of
/// the test's own, a working folder holding the stand-in trading program
/// "Tickora" (tests/support/FakeTradingProgram) and a settings file that
/// points the launcher's updates at the simulator.
class LauncherGuiTest : public ::testing::Test
{
protected:
    static constexpr const char* kUpdatePath = "/tk2/Updater/Tickora";

    LauncherGuiTest()
    {
        WriteFileBytes(SettingsFile(), SettingsFor(m_Sim));
        std::filesystem::copy_file(TICKORA_FAKE_TRADING, m_Dir.Path() / "Tickora");
        // An outdated copy: the run replaces it.
        WriteFileBytes(m_Dir.Path() / "news.txt", "yesterday's news\n");
    }

    /// "[Connection]" lines that send updates to `sim`.
    static std::string SettingsFor(const SimProcess& sim)
    {
        std::string text = "[Connection]\nServer=trading.invalid\nUpdateServer=127.0.0.1\nPort=";
        text += std::to_string(sim.UpdatePort());
        text += "\n";
        return text;
    }

    std::filesystem::path SettingsFile() const { return m_Dir.Path() / "Tickora.ini"; }

    /// The address the launcher asks for a listed file.
    static std::string FileAddress(const std::string& name)
    {
        const std::string base = name.substr(0, name.rfind('.'));
        const std::string extension = name.substr(name.rfind('.') + 1);
        std::string address = kUpdatePath;
        address += "/";
        address += base;
        address += extension;
        address += "/";
        address += name;
        return address;
    }

    static std::string IndexAddress()
    {
        std::string address = kUpdatePath;
        address += "/TIKO3Info.txt";
        return address;
    }

    bool Asked(const SimProcess& sim, const std::string& path) const
    {
        for (const SimRequest& request : sim.Received())
            if (request.path == path)
                return true;
        return false;
    }

    /// The stand-in trading program's starts, one line each.
    std::vector<std::string> TradingStarts() const
    {
        std::vector<std::string> lines;
        std::istringstream text(ReadFileBytes(m_Dir.Path() / "trading-starts.txt"));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    /// True once no stand-in of this folder runs: every one that was started
    /// has written its line by then (it writes before it ends).
    bool TradingProgramsEnded() const
    {
        const std::string program = (m_Dir.Path() / "Tickora").string();
        for (const std::string& running : ListRunningExecutables())
            if (running == program)
                return false;
        return true;
    }

    /// The wall-clock time of a start line.
    static std::chrono::system_clock::time_point StartTime(const std::string& line)
    {
        return std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::nanoseconds(std::stoll(line.substr(0, line.find(' '))))));
    }

    /// When a file was last written, on the wall clock.
    static std::chrono::system_clock::time_point WrittenAt(const std::filesystem::path& path)
    {
        return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(std::filesystem::last_write_time(path)));
    }

    LauncherUpdateFolder m_Updates;
    SimProcess m_Sim{{"--update-dir", m_Updates.Path().string()}};
    TempWorkDir m_Dir;
};
