#pragma once

#include <wx/aui/framemanager.h>

/// The docking manager of a workspace page. A floating pane's frame asks
/// the GTK theme for its default font and colours once, as the main frame
/// does: every repaint of a board floating in it repaints the frame too.
class WorkspacePaneManager : public wxAuiManager
{
public:
    using wxAuiManager::wxAuiManager;

    wxAuiFloatingFrame* CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) override;
};
