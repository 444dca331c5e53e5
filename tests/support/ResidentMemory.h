#pragma once

#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>

#include "tests/support/GuiThreadAnswer.h"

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

/// A line of figures for a test's output, never a check: the GUI thread's
/// longest stretches while `watch` looked, and the resident memory before
/// (`residentBefore`, in kilobytes), now and at its peak.
inline std::string GuiAndMemoryFigures(const GuiThreadAnswer& watch, std::size_t residentBefore)
{
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    return "GUI thread longest " +
           std::to_string(duration_cast<milliseconds>(watch.LongestWorkBetweenTicks()).count()) +
           " ms between ticks, " +
           std::to_string(duration_cast<milliseconds>(watch.LongestWorkBeforePosted()).count()) +
           " ms before a posted call; resident " + std::to_string(residentBefore / 1024) + " MB before, " +
           std::to_string(ResidentKilobytes() / 1024) + " MB after, peak " +
           std::to_string(PeakResidentKilobytes() / 1024) + " MB";
}
