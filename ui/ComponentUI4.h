#pragma once

#include <wx/panel.h>

class wxAuiNotebook;

/// Layout of the notebook components (FundDetail): a notebook with its tabs
/// on top, of fixed width, filling the panel. The background erase reaches
/// a virtual handler that skips. Created with the id -1 and no border,
/// whatever is passed. GUI thread only.
class ComponentUI4 : public wxPanel
{
public:
    ComponentUI4(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE,
                 const wxString& name = wxPanelNameStr);
    ~ComponentUI4() override;

    wxAuiNotebook* m_notebook = nullptr;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
};
