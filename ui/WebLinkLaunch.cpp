/*
 * Opens a link in the default browser once IsWebLink accepts it, or hands it to the launcher a
 * ScopedLauncher has installed.
 */
#include <utility>

#include <wx/utils.h>

#include "ui/core/WebLink.h"

namespace
{
// The test seam: empty in the running program.
WebLink::Launcher& LauncherOverride()
{
    static WebLink::Launcher launcher;
    return launcher;
}
} // namespace

bool OpenWebLink(const std::string& url)
{
    if (!IsWebLink(url))
        return false;
    if (LauncherOverride())
        return LauncherOverride()(url);
    return wxLaunchDefaultBrowser(wxString::FromUTF8(url));
}

namespace WebLink
{
ScopedLauncher::ScopedLauncher(Launcher launcher)
    : m_Previous(std::exchange(LauncherOverride(), std::move(launcher)))
{
}

// Nested scopes must end in reverse order, or an outdated launcher is put back.
ScopedLauncher::~ScopedLauncher()
{
    LauncherOverride() = std::move(m_Previous);
}
} // namespace WebLink
