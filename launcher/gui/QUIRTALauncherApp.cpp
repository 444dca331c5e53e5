#include "launcher/gui/QUIRTALauncherApp.h"

#include <wx/image.h>

#include "launcher/gui/QUIRTALauncherDialog.h"

bool QUIRTALauncherApp::OnInit()
{
    SetAppName("QUIRTALauncher");
    SetAppDisplayName("TIKO Pro Updater");
    wxInitAllImageHandlers();
    {
        QUIRTALauncherDialog dialog(nullptr, wxID_ANY, m_config);
        m_dialog = &dialog;
        dialog.ShowPrompt();
        m_dialog = nullptr;
    }
    // No main loop follows: the program's work ends with the dialog.
    return false;
}
