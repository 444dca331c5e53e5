#pragma once

#include <wx/string.h>

/// What the launcher dialog shows of a run's progress, from the worker's
/// counters. Any thread.
struct LauncherProgress
{
    /// The gauge (range 100): current × 100 / total in whole numbers, 0 while
    /// total is below 1, never outside 0..100.
    static int Gauge(int current, int total);
    /// The line drawn on the picture: "3 of 12 " followed by the file's name.
    static wxString Line(int current, int total, const wxString& file);
};
