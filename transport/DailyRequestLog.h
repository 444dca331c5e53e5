#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

/// The daily file of order requests: "LOG/%Y-%m-%d.txt" under the user's local
/// data folder, one line per request, each line ending in CR LF. Other
/// subsystems' order requests append their own lines to the same file.
///
/// Lines never carry a password, a PIN or a session id.
class DailyRequestLog
{
public:
    /// "LOG" under wxStandardPaths::GetUserLocalDataDir(). Call it on the GUI
    /// thread (the toolkit's path lookup is not meant for workers) and hand the
    /// result to the worker.
    static std::filesystem::path DefaultFolder();
    /// The local time of `when` as "%Y-%m-%d %H:%M:%S".
    static std::string FormatTime(std::time_t when);
    /// The file name of the local day of `when`: "%Y-%m-%d.txt".
    static std::string FileName(std::time_t when);

    DailyRequestLog() = default;
    ~DailyRequestLog();
    DailyRequestLog(const DailyRequestLog&) = delete;
    DailyRequestLog& operator=(const DailyRequestLog&) = delete;

    /// Creates `folder` and its parents when missing and opens the file of the
    /// day of `when` for appending. False when it cannot; Append() then writes nothing.
    bool Open(const std::filesystem::path& folder, std::time_t when);
    /// Appends `line` and CR LF in one write, so that the lines of two
    /// requests writing at the same time never interleave.
    bool Append(std::string_view line);

private:
    int m_Fd = -1;
};
