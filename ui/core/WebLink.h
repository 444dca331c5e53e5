#pragma once

#include <functional>
#include <string>

// Links that come from downloaded data (banner lists and the like) may name
// anything; only web pages are handed to the browser, never a local file or
// another program's scheme.

/// True when `url` is an absolute http or https URL (scheme in any case) with
/// a host, and holds no space or control character. Any thread.
bool IsWebLink(const std::string& url);

/// Opens `url` in the user's default browser when IsWebLink says so; returns
/// false and opens nothing otherwise, or when the browser cannot be started.
/// GUI thread only (defined in tickora_ui).
bool OpenWebLink(const std::string& url);

namespace WebLink
{
/// Receives the links OpenWebLink would hand to the browser.
using Launcher = std::function<bool(const std::string& url)>;

/// Replaces the browser while it lives; for tests.
class ScopedLauncher
{
public:
    explicit ScopedLauncher(Launcher launcher);
    ~ScopedLauncher();
    ScopedLauncher(const ScopedLauncher&) = delete;
    ScopedLauncher& operator=(const ScopedLauncher&) = delete;

private:
    Launcher m_Previous;
};
} // namespace WebLink
