#pragma once

#include <initializer_list>

#include <wx/bitmap.h>

class wxBitmapToggleButton;
class wxTextCtrl;
class wxWindow;

/// The eye toggles beside password fields: pressed, the fields show their
/// text and the toggle an open eye; released, they mask it (U+25CF) and the
/// toggle shows a closed eye with lashes. GUI thread only.
namespace PasswordEye
{
/// 24 x 24, black on transparent: the password is shown.
wxBitmap OpenEye();
/// 24 x 24, black on transparent: the password is masked.
wxBitmap ClosedEye();
/// A borderless toggle of at most 25 x 25 pixels, released, with the closed eye.
wxBitmapToggleButton* CreateToggle(wxWindow* parent, wxWindowID id = wxID_ANY);
/// Gives the toggle's fields and picture the toggle's state.
void Apply(wxBitmapToggleButton& toggle, std::initializer_list<wxTextCtrl*> fields);
} // namespace PasswordEye
