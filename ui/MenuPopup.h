#pragma once

#include <functional>

#include <wx/gdicmn.h>

class wxMenu;
class wxWindow;

/// Every drop-down menu the program pops up goes through here, so that tests
/// can answer it: on GTK a pop-up menu runs a loop of its own until it is
/// closed, which a test could not end. GUI thread only.
namespace MenuPopup
{
/// Pops `menu` up at `position` (client coordinates of `window`; the default
/// position: at the pointer) and returns once it is closed; a chosen item's
/// command has been sent by then.
void Show(wxWindow& window, wxMenu& menu, const wxPoint& position);

/// Closes the menu popped up now, if any, without a command, and says
/// whether there was one. Its loop runs inside the handler that opened it:
/// whoever is about to destroy windows (the end of the session) closes it
/// first and goes on once that handler has returned.
bool DismissShown();

using Handler = std::function<void(wxWindow& window, wxMenu& menu, const wxPoint& position)>;

/// Takes every pop-up in place of the real menu while it lives; for tests.
class ScopedHandler
{
public:
    explicit ScopedHandler(Handler handler);
    ~ScopedHandler();
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

private:
    Handler m_Previous;
};
} // namespace MenuPopup
