#pragma once

class wxWindow;

// The GTK spin button behind wxSpinCtrl, wxSpinCtrlDouble and wxSpinButton, where the
// wx interface does not reach. GUI thread only; a window that is no spin
// control is left alone.

/// The value the spin control holds, as its last accepted reading or the
/// program's last write left it, without reading its text again: the
/// toolkit's own GetValue asks the control to read the text, which is what
/// a handler of that reading cannot do. 0 for a window that is no spin control.
double SpinHeldValue(const wxWindow& spin);

/// Lets every character typed into the spin control's text reach the
/// program's own key filter and reading: the toolkit's numeric mode drops
/// whatever is not a digit, a sign or the C library's decimal point, so a
/// grouping mark vanished ("1.000" lots became 1000 only by luck, "1,5"
/// became 15) and a text of the user's format could not even be written.
void LetSpinTakeAnyText(wxWindow& spin);

/// Makes the spin control a stepper whose value only its arrows, its arrow
/// keys and the program change. GTK keeps a text entry in every spin button,
/// hidden in a wxSpinButton yet taking the keys typed while it has the
/// focus; on leaving, GTK would read that text as the new value and the
/// toolkit report it as a step up or down. With this, any text typed there
/// reads as the value the spin already holds, and is written back as it.
void KeepSpinFromTypedText(wxWindow& spin);
