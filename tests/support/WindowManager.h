#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

/// A window manager (openbox) on the test's display, for the tests whose
/// subject only exists with one: frame decorations, stacking, focus. It is
/// started with --replace and ended when this object goes (or the test's
/// process does), so the GUI tests that have the display afterwards find it
/// bare again. Each test has its display to itself (tests/CMakeLists.txt).
///
/// Also the test's view of the managed windows, through the window manager's
/// own lists (the EWMH properties of the root window). Throws
/// std::runtime_error when there is no display or openbox does not come up.
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    /// A rectangle on the screen, pixels.
    struct Rect
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };

    /// A client window as the window manager lists it.
    struct Window
    {
        unsigned long id = 0;
        pid_t pid = 0;
        std::string title;
        /// The client area on the screen, without the frame.
        Rect client;
        /// The frame around it (title bar, borders).
        Rect frame;
        /// WM_TRANSIENT_FOR: the window it stays above (0: none).
        unsigned long transientFor = 0;
    };

    /// The managed windows of process `pid`, bottom of the stacking order first.
    std::vector<Window> Windows(pid_t pid) const;
    /// The frame of the window of process `pid` titled `title`, once the
    /// window manager has framed it (a frame bigger than the client); none before.
    std::optional<Rect> FrameOf(pid_t pid, const std::string& title) const;
    /// Gives `window` the keyboard focus, as a click on it would.
    void Activate(unsigned long window) const;
    /// Activates the window of process `pid` titled `title`; false while the
    /// window manager lists none (pump the event loop and ask again).
    bool ActivateTitled(pid_t pid, const std::string& title) const;
    /// Presses and releases a key (an X keysym, e.g. XK_Escape) through the
    /// X server, so it goes to the focused window as the user's would.
    void PressKey(unsigned long keysym) const;
    /// Presses `keysym` with Control held, as the customer's Ctrl+key.
    void PressWithControl(unsigned long keysym) const;
    /// Types `text` key by key: lowercase letters, digits, '.' and '/'
    /// only, whose keys need no Shift.
    void Type(const std::string& text) const;
    /// The window manager stops (SIGSTOP) until Resume: a window mapped
    /// meanwhile waits to be framed, as on a desktop slow to answer, and
    /// learns its frame only later.
    void Pause();
    /// The window manager goes on (SIGCONT) with what waited.
    void Resume();

private:
    void RemoveCache() const;

    _XDisplay* m_Display = nullptr;
    pid_t m_Pid = -1;
    bool m_Paused = false;
    std::filesystem::path m_CacheDir;
};

/// A fixture's first base, so that the desktop is up before the windows the
/// fixture's other bases show.
struct DesktopFirst
{
    WindowManager m_Desktop;
};
