#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

/// One of our programs started as a user starts it, for the tests that drive
/// a whole program: in `folder`, stdin from /dev/null, stdout and stderr into
/// `output` (removed with the object). Killed if a test leaves it running.
class ChildProcess
{
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& folder, std::filesystem::path output);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_Pid > 0; }
    pid_t Pid() const { return m_Pid; }
    void Signal(int signal) const;

    /// The exit status, or -1 while it still runs after `timeout`; a death by
    /// a signal counts as 128 + the signal.
    int WaitForExit(std::chrono::milliseconds timeout);

    std::string Output() const;

private:
    std::filesystem::path m_Output;
    pid_t m_Pid = -1;
};
