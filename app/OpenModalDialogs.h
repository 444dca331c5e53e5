#pragma once

#include <wx/modalhook.h>

/// How many modal dialogs and message boxes are open now, through the
/// toolkit's hook on every modal loop (its own message boxes and file
/// dialogs too), for as long as this lives. Make it before the first modal
/// dialog opens: one already open is not counted. GUI thread only.
class OpenModalDialogs : public wxModalDialogHook
{
public:
    OpenModalDialogs() { Register(); }
    ~OpenModalDialogs() override { Unregister(); }
    OpenModalDialogs(const OpenModalDialogs&) = delete;
    OpenModalDialogs& operator=(const OpenModalDialogs&) = delete;

    /// A modal dialog or message box waits for the customer now.
    bool Any() const { return m_Open > 0; }

protected:
    int Enter(wxDialog*) override
    {
        ++m_Open;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { --m_Open; }

private:
    int m_Open = 0;
};
