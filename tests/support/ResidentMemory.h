#pragma once

#include <cstddef>
#include <fstream>
#include <string>

/// The process's resident memory in kilobytes, as the kernel counts it:
/// now ("VmRSS") or at its highest so far ("VmHWM"). 0 where /proc does not
/// say. For figures a test prints, never for a check.
inline std::size_t ResidentKilobytes(const char* field = "VmRSS:")
{
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name)
    {
        if (name == field)
        {
            std::size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

inline std::size_t PeakResidentKilobytes()
{
    return ResidentKilobytes("VmHWM:");
}
