#include "tests/support/WindowManager.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "tests/support/WaitFor.h"

extern char** environ;

namespace
{
using namespace std::chrono_literals;

/// Collects the X errors of the calls made while it lives, instead of the
/// default handler's exit: a window may go away between two requests. Only
/// this connection's requests are checked, and XSync flushes them before the
/// previous handler comes back.
class ErrorTrap
{
public:
    explicit ErrorTrap(Display* display) : m_Display(display), m_Previous(XSetErrorHandler(&ErrorTrap::Count))
    {
        s_Errors = 0;
    }
    ~ErrorTrap()
    {
        XSync(m_Display, False);
        XSetErrorHandler(m_Previous);
    }
    bool Failed()
    {
        XSync(m_Display, False);
        return s_Errors != 0;
    }

private:
    static int Count(Display*, XErrorEvent*)
    {
        ++s_Errors;
        return 0;
    }

    Display* m_Display;
    XErrorHandler m_Previous;
    // Xlib's error handler is a plain function without user data.
    static inline int s_Errors = 0;
};

Atom AtomOf(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

/// A property of 32-bit items (windows, cardinals) as Xlib hands them out: one long each.
std::vector<unsigned long> LongsOf(Display* display, ::Window window, const char* name, Atom type)
{
    std::vector<unsigned long> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, AtomOf(display, name), 0, 65536, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data != nullptr)
    {
        if (format == 32)
        {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

std::string TextOf(Display* display, ::Window window)
{
    std::string text;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, AtomOf(display, "_NET_WM_NAME"), 0, 65536, False,
                           AtomOf(display, "UTF8_STRING"), &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr)
    {
        if (format == 8)
            text.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return text;
}

/// True once a window manager that follows the EWMH runs on the screen:
/// its check window names itself.
bool Managed(Display* display)
{
    ErrorTrap trap(display);
    const ::Window root = DefaultRootWindow(display);
    const auto check = LongsOf(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty())
        return false;
    const auto self = LongsOf(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !trap.Failed() && !self.empty() && self[0] == check[0];
}
} // namespace

WindowManager::WindowManager()
{
    if (std::getenv("DISPLAY") == nullptr)
        throw std::runtime_error("no DISPLAY for the window manager");
    // openbox truncates its log in the cache folder as it starts: tests on
    // other displays run their own at the same time, so each gets a folder.
    std::string cache = (std::filesystem::temp_directory_path() / "tickora-openbox-XXXXXX").string();
    if (::mkdtemp(cache.data()) == nullptr)
        throw std::runtime_error("cannot create the window manager's cache folder");
    m_CacheDir = cache;
    m_Display = XOpenDisplay(nullptr);
    if (m_Display == nullptr)
    {
        RemoveCache();
        throw std::runtime_error("cannot open the display for the window manager");
    }

    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with("XDG_CACHE_HOME="))
            variables.emplace_back(*entry);
    variables.push_back("XDG_CACHE_HOME=" + cache);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The window manager ends with the test however the test ends (a crash,
    // ctest's time-out), so the next test on this display finds it bare.
    char launcher[] = "setpriv";
    char deathSignal[] = "--pdeathsig";
    char term[] = "TERM";
    char program[] = "openbox";
    char replace[] = "--replace";
    char noSession[] = "--sm-disable";
    char* argv[] = {launcher, deathSignal, term, program, replace, noSession, nullptr};
    const int error = posix_spawnp(&m_Pid, launcher, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
    {
        XCloseDisplay(m_Display);
        RemoveCache();
        throw std::runtime_error("cannot start openbox");
    }

    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!Managed(m_Display))
    {
        int status = 0;
        if (std::chrono::steady_clock::now() > deadline || ::waitpid(m_Pid, &status, WNOHANG) == m_Pid)
        {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
            XCloseDisplay(m_Display);
            RemoveCache();
            throw std::runtime_error(
                "openbox did not take the screen (scripts/install-deps.sh --test installs it)");
        }
        std::this_thread::sleep_for(20ms);
    }
}

WindowManager::~WindowManager()
{
    // On SIGTERM openbox gives its windows back to the bare screen; a stopped
    // one hears it only once it goes on.
    ::kill(m_Pid, SIGTERM);
    if (m_Paused)
        ::kill(m_Pid, SIGCONT);
    ::waitpid(m_Pid, nullptr, 0);
    XCloseDisplay(m_Display);
    RemoveCache();
}

void WindowManager::RemoveCache() const
{
    std::error_code ignored;
    std::filesystem::remove_all(m_CacheDir, ignored);
}

std::vector<WindowManager::Window> WindowManager::Windows(pid_t pid) const
{
    std::vector<Window> windows;
    ErrorTrap trap(m_Display);
    const ::Window root = DefaultRootWindow(m_Display);
    for (const unsigned long id : LongsOf(m_Display, root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW))
    {
        const auto owner = LongsOf(m_Display, id, "_NET_WM_PID", XA_CARDINAL);
        if (owner.empty() || static_cast<pid_t>(owner[0]) != pid)
            continue;
        Window window;
        window.id = id;
        window.pid = pid;
        window.title = TextOf(m_Display, id);
        XWindowAttributes attributes{};
        ::Window child = 0;
        if (XGetWindowAttributes(m_Display, id, &attributes) == 0 ||
            !XTranslateCoordinates(m_Display, id, root, 0, 0, &window.client.x, &window.client.y, &child))
            continue;
        window.client.width = attributes.width;
        window.client.height = attributes.height;
        const auto extents = LongsOf(m_Display, id, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        window.frame = window.client;
        if (extents.size() == 4)
        {
            const int left = static_cast<int>(extents[0]);
            const int right = static_cast<int>(extents[1]);
            const int top = static_cast<int>(extents[2]);
            const int bottom = static_cast<int>(extents[3]);
            window.frame = {window.client.x - left, window.client.y - top, window.client.width + left + right,
                            window.client.height + top + bottom};
        }
        ::Window parent = 0;
        if (XGetTransientForHint(m_Display, id, &parent))
            window.transientFor = parent;
        windows.push_back(window);
    }
    return windows;
}

std::optional<WindowManager::Rect> WindowManager::FrameOf(pid_t pid, const std::string& title) const
{
    for (const Window& window : Windows(pid))
        if (window.title == title && window.frame.height > window.client.height)
            return window.frame;
    return std::nullopt;
}

void WindowManager::Activate(unsigned long window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = AtomOf(m_Display, "_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a pager: no focus-stealing prevention applies
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_Display, DefaultRootWindow(m_Display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_Display);
    // A key pressed before the window manager has moved the focus goes to
    // the window that had it: on a busy machine that takes seconds.
    WaitFor(
        [&]
        {
            const auto active =
                LongsOf(m_Display, DefaultRootWindow(m_Display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
            return !active.empty() && active[0] == window;
        },
        30s, 20ms);
}

bool WindowManager::ActivateTitled(pid_t pid, const std::string& title) const
{
    for (const Window& window : Windows(pid))
    {
        if (window.title == title)
        {
            Activate(window.id);
            return true;
        }
    }
    return false;
}

void WindowManager::PressKey(unsigned long keysym) const
{
    const KeyCode key = XKeysymToKeycode(m_Display, keysym);
    XTestFakeKeyEvent(m_Display, key, True, CurrentTime);
    XTestFakeKeyEvent(m_Display, key, False, CurrentTime);
    XFlush(m_Display);
}

void WindowManager::PressWithControl(unsigned long keysym) const
{
    const KeyCode control = XKeysymToKeycode(m_Display, XK_Control_L);
    XTestFakeKeyEvent(m_Display, control, True, CurrentTime);
    PressKey(keysym);
    XTestFakeKeyEvent(m_Display, control, False, CurrentTime);
    XFlush(m_Display);
}

void WindowManager::Type(const std::string& text) const
{
    for (const char c : text)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '/';
        if (!plain)
            throw std::invalid_argument(std::string("no plain key types '") + c + "'");
        // Latin-1 keysyms are the characters' own codes.
        PressKey(static_cast<unsigned char>(c));
    }
}

void WindowManager::Pause()
{
    ::kill(m_Pid, SIGSTOP);
    // Stopped once the kernel says so: a window mapped after this waits.
    int status = 0;
    ::waitpid(m_Pid, &status, WUNTRACED);
    m_Paused = true;
}

void WindowManager::Resume()
{
    ::kill(m_Pid, SIGCONT);
    m_Paused = false;
}
