#include "workspace/WorkspacePaneManager.h"

#include <wx/aui/floatpane.h>

#include "ui/ThemeDefaultsCached.h"

wxAuiFloatingFrame* WorkspacePaneManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane)
{
    return new ThemeDefaultsCached<wxAuiFloatingFrame>(parent, this, pane);
}
