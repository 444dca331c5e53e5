#pragma once

#include "ui/CustomPanel.h"

class wxBoxSizer;

/// Layout of "News": a horizontal sizer for the panel to fill, nothing
/// else, and no events. Tab traversal; WindowType stays -1 for the panel to
/// set. GUI thread only.
class NewsPanelUI : public CustomPanel
{
public:
    NewsPanelUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    wxBoxSizer* m_MainSizer = nullptr;
};
