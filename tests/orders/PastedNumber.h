#pragma once

#include <string>

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/WindowManager.h"

namespace pasted_number
{
/// Pastes `text` over what `field` holds with Ctrl+V and leaves the field with
/// Tab, both through the display under `desktop`, so the focus goes as the
/// window manager gives it. A grouped price as the order book shows it comes
/// in this way: the field filters what is typed, and a comma is not typed.
/// Returns the text the field holds once the focus has left it; empty when a
/// step did not happen (the failed assertion says which).
inline std::string PasteAndLeave(const WindowManager& desktop, wxTextCtrl& field, const std::string& text)
{
    if (!wxTheClipboard->Open())
    {
        ADD_FAILURE() << "the clipboard does not open";
        return "";
    }
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->Close();
    CustomerInput::Click(field);
    if (!PumpUntil([&] { return IsFocusInWindow(&field); }))
    {
        ADD_FAILURE() << "the field takes no focus";
        return "";
    }
    field.SelectAll();
    wxUIActionSimulator().Char('v', wxMOD_CONTROL);
    if (!PumpUntil([&] { return field.GetValue().utf8_string() == text; }))
    {
        ADD_FAILURE() << "the paste shows " << field.GetValue();
        return "";
    }
    desktop.PressKey(XK_Tab);
    if (!PumpUntil([&] { return !IsFocusInWindow(&field); }))
    {
        ADD_FAILURE() << "Tab leaves the field in focus";
        return "";
    }
    PumpEvents();
    return field.GetValue().utf8_string();
}
} // namespace pasted_number
