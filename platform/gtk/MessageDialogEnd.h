#pragma once

#include <functional>

class wxMessageDialog;

/// Answers a message dialog in its modal loop as if its window were closed:
/// the loop returns wxID_CANCEL. False, and nothing happens, when the dialog
/// is not shown. GUI thread.
bool EndMessageDialog(wxMessageDialog& dialog);

/// While it lives, runs `onAgreed` when the customer answers `dialog`'s
/// toolkit box positively (OK or Yes), in the answer's own signal: before
/// the box's loop ends and the box is taken down, which costs the GUI thread
/// milliseconds. `onAgreed` must show nothing: the box is still up. A box
/// made ahead (ReadyMessageDialog) then leaves the screen at once and is kept
/// past its loop for a later teardown (TakeKeptBox). Made
/// before the dialog is shown; GUI thread.
class MessageDialogAgreement
{
public:
    MessageDialogAgreement(wxMessageDialog& dialog, std::function<void()> onAgreed);
    ~MessageDialogAgreement();
    MessageDialogAgreement(const MessageDialogAgreement&) = delete;
    MessageDialogAgreement& operator=(const MessageDialogAgreement&) = delete;

    /// Whether `onAgreed` ran.
    bool Ran() const { return m_Ran; }

private:
    static int OnResponse(void* hint, unsigned count, const void* values, void* self);

    wxMessageDialog& m_Dialog;
    std::function<void()> m_OnAgreed;
    unsigned m_Signal = 0;
    unsigned long m_Hook = 0;
    bool m_Ran = false;
};
