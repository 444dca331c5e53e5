#pragma once

class wxTextCtrl;

/// Shows or masks the text of a single-line text field created with
/// wxTE_PASSWORD. Masked, every character is drawn as the black circle
/// U+25CF; shown, the field draws its text in plain characters. The value is
/// not touched and the field repaints at once. GUI thread only.
void SetPasswordShown(wxTextCtrl& field, bool shown);

/// True while the field draws its text in plain characters.
bool IsPasswordShown(const wxTextCtrl& field);
