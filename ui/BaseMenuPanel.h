#pragma once

#include "ui/BaseMenuPanelUI.h"

/// The workspace's empty placeholder for a window it cannot restore: the
/// bare layout, with no controls and no state (its parameter text is empty).
class BaseMenuPanel : public BaseMenuPanelUI
{
public:
    BaseMenuPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                  const wxString& name = wxPanelNameStr);
};
