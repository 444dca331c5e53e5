/*
 * Sorts formatted log messages by level: into the text box, to wxLog's own output, or nowhere.
 */
#include "login/KXLogTarget.h"

#include <wx/textctrl.h>

void KXLogTarget::DoLogTextAtLevel(wxLogLevel level, const wxString& message)
{
    switch (level)
    {
    case wxLOG_Error:
    case wxLOG_Info:
        m_Box->AppendText(message + "\n");
        break;
    case wxLOG_Debug:
    case wxLOG_Trace:
        wxLog::DoLogTextAtLevel(level, message);
        break;
    default:
        break;
    }
}
