#include "ui/FieldPress.h"

#include <utility>

#include <wx/event.h>
#include <wx/window.h>

#include "platform/gtk/KeyboardFocus.h"

FieldPress::FieldPress(wxWindow& field, wxWindow& confirm)
{
    // The press comes before the button takes the focus, so the field still
    // has it here; the toolkit names no window when the field loses it. The
    // toolkit's own focus tells: while a pop-up menu's choice is handled, and
    // a dialog opened from a menu runs inside that, wx names the window that
    // had the focus before the menu.
    confirm.Bind(wxEVT_LEFT_DOWN,
                 [this, &field](wxMouseEvent& press)
                 {
                     m_Pressed = HasKeyboardFocusWithin(field);
                     press.Skip();
                 });
}

bool FieldPress::LostToConfirm()
{
    return std::exchange(m_Pressed, false);
}
