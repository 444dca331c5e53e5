/*
 * Turns the worker's counters into a gauge position and a caption.
 */
#include "launcher/LauncherProgress.h"

#include <algorithm>
#include <cstdint>

#include <wx/intl.h>

int LauncherProgress::Gauge(int current, int total)
{
    if (total < 1)
        return 0;
    // Widened first, because current * 100 overflows a 32-bit int above 21,474,836. For 3 of 12
    // this gives 300 / 12 = 25.
    const std::int64_t percent = static_cast<std::int64_t>(current) * 100 / total;
    return static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100));
}

wxString LauncherProgress::Line(int current, int total, const wxString& file)
{
    wxString line = wxString::Format(wxGetTranslation("%d of %d "), current, total);
    line += file;
    return line;
}
