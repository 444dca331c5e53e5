#include "tests/support/CustomerInput.h"

#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "tests/support/GuiTestHelpers.h"

// Last: X's macros clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

namespace CustomerInput
{
namespace
{
void MoveTo(wxUIActionSimulator& input, const wxPoint& screen)
{
    input.MouseMove(screen);
    // The pointer's arrival is an event of its own: without it the press can
    // land on the window under the old position.
    PumpEvents(3);
}

/// The customer's desktop gives the keyboard to the window the customer
/// clicks into. The bare test display has no window manager to do it: its
/// keys go to the window under the pointer only until the program puts a
/// window in front itself (the toolkit does when a control of a window that
/// has just lost the keyboard is focused, as a page built under a closing
/// prompt does); from then on every key goes to that window, whichever
/// window the customer clicks into after.
void BringToFront(wxWindow& field)
{
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&field)))
        top->Raise();
    PumpEvents(2);
}
} // namespace

void ClickAt(const wxPoint& screen)
{
    wxUIActionSimulator input;
    MoveTo(input, screen);
    input.MouseClick();
    PumpEvents();
}

void Click(const wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    ClickAt(rect.GetPosition() + rect.GetSize() / 2);
}

void RightClickAt(const wxPoint& screen)
{
    wxUIActionSimulator input;
    MoveTo(input, screen);
    input.MouseClick(wxMOUSE_BTN_RIGHT);
    PumpEvents();
}

bool Type(wxTextCtrl& field, const std::string& text)
{
    BringToFront(field);
    Click(field);
    if (!PumpUntil([&] { return IsFocusInWindow(&field); }))
        return false;
    field.SelectAll();
    wxUIActionSimulator input;
    input.Text(text.c_str());
    return PumpUntil([&] { return field.GetValue().utf8_string() == text; });
}

std::string TypeKeys(wxWindow& field, const std::string& keys)
{
    auto* spin = dynamic_cast<wxSpinCtrlBase*>(&field);
    auto* entry = dynamic_cast<wxTextEntry*>(&field);
    const auto shown = [&]
    {
        return spin != nullptr ? spin->GetTextValue().utf8_string() : entry->GetValue().utf8_string();
    };
    BringToFront(field);
    // A spin control's arrows take its right end.
    const wxRect rect = field.GetScreenRect();
    ClickAt(spin != nullptr ? wxPoint(rect.x + std::min(12, rect.width / 4), rect.y + rect.height / 2)
                            : rect.GetPosition() + rect.GetSize() / 2);
    if (!PumpUntil([&] { return IsFocusInWindow(&field); }))
    {
        ADD_FAILURE() << "the field takes no focus";
        return {};
    }
    if (spin != nullptr)
        spin->SetSelection(-1, -1);
    else
        entry->SelectAll();
    PumpEvents(2);
    wxUIActionSimulator input;
    for (const char key : keys)
    {
        const std::string before = shown();
        input.Char(key);
        // Each key is in before the next: a key the filter drops changes nothing.
        PumpUntil([&] { return shown() != before; }, std::chrono::milliseconds(300));
    }
    // On a busy machine the last keys may still be on their way.
    PumpUntil([&] { return shown() == keys; }, std::chrono::seconds(5));
    PumpEvents();
    return shown();
}

void Press(int key, int modifiers)
{
    wxUIActionSimulator input;
    input.Char(key, modifiers);
    PumpEvents();
}

void TurnWheel(Wheel turn, bool shift)
{
    // X gives the wheel's notches as presses of buttons 4 to 7, which the
    // toolkit's simulator has no call for.
    static constexpr unsigned kButtons[] = {5, 4, 6, 7};
    ::Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const KeyCode shiftKey = XKeysymToKeycode(display, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(display, shiftKey, True, CurrentTime);
    const unsigned button = kButtons[static_cast<int>(turn)];
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(display, shiftKey, False, CurrentTime);
    XFlush(display);
    PumpEvents();
}

NoKeyRepeat::NoKeyRepeat()
{
    ::Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    XKeyboardState state;
    XGetKeyboardControl(display, &state);
    m_WasOn = state.global_auto_repeat == AutoRepeatModeOn;
    XAutoRepeatOff(display);
    // Applied before the caller presses anything.
    XSync(display, False);
}

NoKeyRepeat::~NoKeyRepeat()
{
    if (!m_WasOn)
        return;
    ::Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    XAutoRepeatOn(display);
    XSync(display, False);
}
} // namespace CustomerInput
