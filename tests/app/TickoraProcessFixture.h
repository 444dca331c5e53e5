// The program as a user starts it: the real executable against the simulated
// broker, in a working directory of its own, on the test's display. Shared by
// the program's tests on any screen and those on a laptop's; the including
// target defines TICKORA_APP_PATH and TICKORA_RESOURCES_DIR.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WindowManager.h"

namespace tickora_process
{
using namespace std::chrono_literals;

// How long the program may take to end on a loaded machine with the
// sanitizers, whose leak check at the end reads the whole heap: the waits
// catch an end that hangs, not a slow one.
constexpr auto kEndLimit = 90s;
using Clock = std::chrono::steady_clock;

constexpr const char* DemoUser = "demo01";
constexpr const char* DemoPassword = "Tickora#01";
constexpr std::uint8_t StreamLoginType = 53;
// A user without a syariah account: no splash window comes and goes.
constexpr const char* RegularUser = "demo02";
constexpr const char* RegularPassword = "Tickora#02";
constexpr const char* MainWindowTitle = "TIKO Pro 3.4.0.28";
constexpr const char* LoginDialogTitle = "Login to TIKO Pro";

/// Tickora started in `folder` with `args`; its output goes to "output.txt"
/// there. Killed if a test leaves it running.
class TickoraProcess : public ChildProcess
{
public:
    TickoraProcess(const std::filesystem::path& folder, const std::vector<std::string>& args)
        : ChildProcess(TICKORA_APP_PATH, args, folder, folder / "output.txt")
    {
    }
};

class TickoraProcessTest : public SimBrokerTest
{
protected:
    TickoraProcessTest()
    {
        const std::string https = std::to_string(m_Sim.HttpsPort());
        m_Settings = "[Connection]\n"
                     "Server=127.0.0.1\n"
                     "SecurePort=" +
                     https +
                     "\n"
                     "DefaultHttpsPort=" +
                     https +
                     "\n"
                     "StreamServer=127.0.0.1\n"
                     "StreamPort=" +
                     std::to_string(m_Sim.StreamPort()) +
                     "\n"
                     "CABundle=" +
                     m_Sim.CaFile() +
                     "\n"
                     "BannerListURL=" +
                     m_Sim.Url("/banners/tikopro3desktop.json") + "\n";
        WriteFileBytes(SettingsFile(), m_Settings);
        for (const auto& picture : std::filesystem::directory_iterator(TICKORA_RESOURCES_DIR))
            std::filesystem::copy_file(picture.path(), m_Dir.Path() / picture.path().filename());
    }

    std::filesystem::path SettingsFile() const { return m_Dir.Path() / "Tickora.ini"; }

    /// The value of "Key=" in the settings file, or "" without one.
    std::string Setting(const std::string& key) const
    {
        // Appended: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal in front of a temporary.
        const std::string text = std::string("\n").append(ReadFileBytes(SettingsFile()));
        const auto at = text.find("\n" + key + "=");
        if (at == std::string::npos)
            return "";
        const auto start = at + key.size() + 2;
        return text.substr(start, text.find('\n', start) - start);
    }

    static const WindowManager::Window* Titled(const std::vector<WindowManager::Window>& windows,
                                               const std::string& title)
    {
        const auto found = std::find_if(windows.begin(), windows.end(),
                                        [&](const WindowManager::Window& w) { return w.title == title; });
        return found == windows.end() ? nullptr : &*found;
    }

    std::vector<std::string> RequestNames() const
    {
        std::vector<std::string> names;
        for (const SimRequest& request : m_Sim.Received())
            names.push_back(request.name.empty() ? request.path : request.name);
        return names;
    }

    bool StreamLoggedIn() const
    {
        const auto frames = m_Sim.StreamReceived();
        return std::any_of(frames.begin(), frames.end(),
                           [](const SimStreamFrame& frame) { return frame.Type == StreamLoginType; });
    }

    bool Received(const std::string& name) const
    {
        const auto names = RequestNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    TempWorkDir m_Dir;
    std::string m_Settings;
};
} // namespace tickora_process
