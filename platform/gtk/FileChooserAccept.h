#pragma once

class wxFileDialog;

/// Lets the Save button of `dialog`'s toolkit file chooser follow the name
/// the customer types, key by key, so that a Return pressed straight after
/// the last letter takes it. The chooser greys the button while it has no
/// file to give and brings it up to date only 150 ms after the last change
/// of the name; a Return within that time found the button greyed and did
/// nothing. The rule stays the chooser's own. A dialog other than Save is
/// left as it is (typing in Open searches the folder). Made before the
/// dialog is shown; GUI thread.
void AcceptTypedNameAtOnce(wxFileDialog& dialog);
