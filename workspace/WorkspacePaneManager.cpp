#include "workspace/WorkspacePaneManager.h"

#include <wx/aui/floatpane.h>

#include "ui/ThemeDefaultsCached.h"

wxAuiFloatingFrame* WorkspacePaneManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane)
{
    auto* frame = new ThemeDefaultsCached<wxAuiFloatingFrame>(parent, this, pane);
    // It learns at idle time that a move of it ended; the program sends idle
    // events only to windows that ask (MainApp).
    frame->SetExtraStyle(frame->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    return frame;
}
