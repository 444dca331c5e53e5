#pragma once

#include <wx/log.h>

class wxTextCtrl;

/// The log target while the login dialog exists: no log message reaches the
/// user as a pop-up. Errors and information are appended, one line each, to a
/// text box the dialog keeps hidden; debug and trace messages go to wxLog's
/// own debug output; warnings and every other level are dropped.
///
/// The box belongs to the dialog, which removes this target before the box
/// goes. wxLog hands messages of other threads over on the GUI thread, so the
/// box is only touched there.
class KXLogTarget : public wxLog
{
public:
    explicit KXLogTarget(wxTextCtrl* box) : m_Box(box) {}

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& message) override;

private:
    wxTextCtrl* m_Box;
};
