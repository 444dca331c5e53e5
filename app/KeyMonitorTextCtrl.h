#pragma once

#include <wx/textctrl.h>

class wxKeyEvent;

/// A text field that shows the key combination pressed in it instead of
/// typing: "Ctrl+", "Alt+", "Shift+" (those held, in that order) and the
/// key's shortcut text, so that "Ctrl+B" upper-cased is the shortcut text
/// of the same press. A release shows the keys still held while the field
/// is empty or ends in "+" (a modifier alone); Backspace empties it. GUI
/// thread only.
class KeyMonitorTextCtrl : public wxTextCtrl
{
public:
    KeyMonitorTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTE_PROCESS_ENTER);

    /// What the field shows for a press of `keyCode` with these modifiers.
    static wxString KeyText(bool ctrl, bool alt, bool shift, int keyCode);

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
};
