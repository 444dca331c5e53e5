/*
 * Turns key events into shortcut text: a press rewrites the whole field, while a release rewrites
 * it only if no finished combination stands there. No handler skips its event, so keys don't reach
 * the native control's own editing.
 */
#include "app/KeyMonitorTextCtrl.h"

#include <wx/event.h>

#include "app/core/TIKOPROCharHook.h"

KeyMonitorTextCtrl::KeyMonitorTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                                       const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style)
{
    Bind(wxEVT_KEY_DOWN, &KeyMonitorTextCtrl::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &KeyMonitorTextCtrl::OnKeyUp, this);
    Bind(wxEVT_CHAR, &KeyMonitorTextCtrl::OnChar, this);
}

wxString KeyMonitorTextCtrl::KeyText(bool ctrl, bool alt, bool shift, int keyCode)
{
    wxString text;
    if (ctrl)
        text += "Ctrl+";
    if (alt)
        text += "Alt+";
    if (shift)
        text += "Shift+";
    return text + wxString::FromUTF8(TIKOPROCharHook::KeyCodeToText(keyCode));
}

void KeyMonitorTextCtrl::OnKeyDown(wxKeyEvent& event)
{
    // Only a bare Backspace clears; with Ctrl, Alt or Shift held it is shown as a combination like
    // other keys.
    if (event.GetKeyCode() == WXK_BACK && !event.HasAnyModifiers())
    {
        Clear();
        return;
    }
    // Unlike SetValue, ChangeValue sends no text event.
    ChangeValue(KeyText(event.ControlDown(), event.AltDown(), event.ShiftDown(), event.GetKeyCode()));
}

void KeyMonitorTextCtrl::OnKeyUp(wxKeyEvent& event)
{
    // Backspace's own release must not bring back what its press cleared.
    if (event.GetKeyCode() == WXK_BACK && !event.HasAnyModifiers())
        return;
    // After Ctrl+B, releasing B finds "Ctrl+B", which has no trailing plus, so the combination
    // stays when the keys are up.
    const wxString shown = GetValue();
    if (shown.empty() || shown.EndsWith("+"))
        ChangeValue(KeyText(event.ControlDown(), event.AltDown(), event.ShiftDown(), event.GetKeyCode()));
}

void KeyMonitorTextCtrl::OnChar(wxKeyEvent&)
{
    // Keys show as combinations, never as typed characters.
}
