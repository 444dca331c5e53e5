#pragma once

#include <wx/aui/auibook.h>
#include <wx/button.h>

#include "ui/CustomPanel.h"

/// Layout of the Research panel: "Refresh" (the default button) above the
/// notebook of research pages. The background erase and the size event reach
/// virtual handlers that let them pass on, "Refresh" OnRefresh, which skips;
/// the destructor unbinds them. WindowType stays -1 here. GUI thread only.
class MainResearchUI : public CustomPanel
{
public:
    MainResearchUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                   const wxString& name = wxPanelNameStr);
    ~MainResearchUI() override;

    wxButton* m_RefreshButton = nullptr;
    wxAuiNotebook* m_Notebook = nullptr;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnSize(wxSizeEvent& event) { event.Skip(); }
    virtual void OnRefresh(wxCommandEvent& event) { event.Skip(); }
};
