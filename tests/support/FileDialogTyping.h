#pragma once

#include <chrono>
#include <string>

#include <wx/timer.h>
#include <wx/uiaction.h>

/// Types a name into the next file dialog (the toolkit's file chooser) as a
/// customer does. While it lives, a timer (which runs inside the dialog's
/// modal loop too) waits until the dialog is up with the keyboard in a text
/// field, the pointer over it (a bare display's keyboard follows the
/// pointer), types the name key by key through the display and presses
/// Return at once, once. A dialog still up `patience` after that Return is
/// closed with Cancel (the Return was lost), so that the test goes on. Make
/// it before the key or the click that opens the dialog. GUI thread only.
class FileDialogTyping
{
public:
    explicit FileDialogTyping(std::string name,
                              std::chrono::milliseconds patience = std::chrono::seconds(20));
    ~FileDialogTyping();
    FileDialogTyping(const FileDialogTyping&) = delete;
    FileDialogTyping& operator=(const FileDialogTyping&) = delete;

    /// The name and Return were typed and the dialog is gone.
    bool Done() const { return m_Typed && m_Gone; }
    /// The dialog was still up `patience` after the Return, and was closed.
    bool Lost() const { return m_Lost; }
    /// What the focused field showed then.
    const std::string& ShownName() const { return m_ShownName; }

private:
    void OnTick(wxTimerEvent& event);

    const std::string m_Name;
    const std::chrono::milliseconds m_Patience;
    wxTimer m_Timer;
    wxUIActionSimulator m_Input;
    bool m_PointerOver = false;
    bool m_Typed = false;
    bool m_Gone = false;
    bool m_Lost = false;
    std::string m_ShownName;
    std::chrono::steady_clock::time_point m_ReturnAt;
};
