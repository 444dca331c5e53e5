#pragma once

class wxMessageDialog;

/// Answers a message dialog in its modal loop as if its window were closed:
/// the loop returns wxID_CANCEL. False, and nothing happens, when the dialog
/// is not shown. GUI thread.
bool EndMessageDialog(wxMessageDialog& dialog);
