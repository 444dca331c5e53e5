#pragma once

#include <string>

#include <wx/gdicmn.h>

class wxTextCtrl;
class wxWindow;

/// Real input as a customer gives it, through the display (the toolkit's
/// input simulator, XTest under Xvfb): the pointer moves and clicks, keys go
/// to the window that has the keyboard focus. Each call lets the toolkit
/// deliver what it made before it returns; what the input leads to (a
/// dialog ending, a request) the caller waits for itself.
namespace CustomerInput
{
/// A left click at a point of the screen.
void ClickAt(const wxPoint& screen);
/// A left click in the middle of a shown window.
void Click(const wxWindow& window);
/// A right click at a point of the screen.
void RightClickAt(const wxPoint& screen);
/// Clicks into `field`, selects what it holds and types `text` over it;
/// true once the field shows `text`. The field's window takes the keyboard
/// first, as the customer's desktop gives it to the window clicked into.
bool Type(wxTextCtrl& field, const std::string& text);
/// Clicks into `field` (a text field, or the text of a spin control, away
/// from its arrows), its window taking the keyboard as with Type, selects
/// what it holds and types `keys` over it one key at a time, as a customer
/// does; the field's key filter may drop some.
/// Returns what the field shows then; empty with a failed assertion when the
/// field takes no focus.
std::string TypeKeys(wxWindow& field, const std::string& keys);
/// One key (a wxKeyCode, or a character) pressed and released, with the
/// modifiers of `modifiers` (wxMOD_CONTROL, wxMOD_ALT, wxMOD_SHIFT) held.
void Press(int key, int modifiers = 0);
/// Which way a mouse wheel turns: the usual wheel down or up, a tilting
/// wheel (or a touchpad) left or right.
enum class Wheel
{
    Down,
    Up,
    Left,
    Right,
};
/// One notch of the wheel where the pointer is, Shift held with `shift`.
void TurnWheel(Wheel turn, bool shift = false);

/// The display's key auto-repeat is off while this lives, and back as it was
/// after. The X server repeats a held key after its delay (660 ms unless set
/// otherwise) as fresh presses to whatever window has the focus by then, so
/// a key held across a wait of unknown length (down in a message box, up
/// once the focus is back on the window below) is one press and one release
/// only while this holds; on a loaded machine the wait outlasts the delay.
/// Global to the display: each test has a display of its own. GUI thread.
class NoKeyRepeat
{
public:
    NoKeyRepeat();
    ~NoKeyRepeat();
    NoKeyRepeat(const NoKeyRepeat&) = delete;
    NoKeyRepeat& operator=(const NoKeyRepeat&) = delete;

private:
    bool m_WasOn = false;
};
} // namespace CustomerInput
