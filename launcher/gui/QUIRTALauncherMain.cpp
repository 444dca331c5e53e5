// The launcher's entry. It takes no command line. Its application object
// does all its work in OnInit and answers false, so that no main loop runs;
// the toolkit's own entry would report that as a failed start.
#include <cstdio>

#include <wx/app.h>
#include <wx/init.h>

#include "launcher/gui/QUIRTALauncherApp.h"

wxIMPLEMENT_APP_NO_MAIN(QUIRTALauncherApp);

// What the file is, beside its embedded version: `strings` or the section
// shows it without running the program.
extern const char launcherProductName[];
__attribute__((used, section(".tickora_product"))) const char launcherProductName[] = "TIKO Pro Updater";

int main(int argc, char** argv)
{
    wxDISABLE_DEBUG_SUPPORT();
    if (!wxEntryStart(argc, argv) || wxTheApp == nullptr)
    {
        std::fprintf(stderr, "QUIRTALauncher cannot start: is a display ($DISPLAY) available?\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxEntryCleanup();
    return 0;
}
