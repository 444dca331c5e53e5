#pragma once

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>

#include "sim/SimClock.h"

/// A human-readable trace of what the simulated broker received, one line
/// per request or stream frame, for someone watching a run
/// (tickora-sim --log FILE). It names requests and record types only: no
/// body, query or record content, which may carry passwords and session ids.
/// Thread-safe.
class SimActivityLog
{
public:
    /// Appends to `file`. Throws std::runtime_error when it cannot be opened.
    explicit SimActivityLog(const std::filesystem::path& file) : m_File(std::fopen(file.c_str(), "a"))
    {
        if (m_File == nullptr)
            throw std::runtime_error("cannot open the log " + file.string());
    }
    ~SimActivityLog() { std::fclose(m_File); }
    SimActivityLog(const SimActivityLog&) = delete;
    SimActivityLog& operator=(const SimActivityLog&) = delete;

    /// Writes "HH:MM:SS.mmm " + `line` and flushes it.
    void Write(const std::string& line)
    {
        const auto now = std::chrono::system_clock::now();
        const auto millis =
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        const std::tm local = SimExchangeTime(now);
        char stamp[16];
        std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
        const std::lock_guard lock(m_Mutex);
        std::fprintf(m_File, "%s.%03d %s\n", stamp, static_cast<int>(millis), line.c_str());
        std::fflush(m_File);
    }

private:
    std::mutex m_Mutex;
    std::FILE* m_File;
};
