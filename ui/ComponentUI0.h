#pragma once

#include <wx/panel.h>

class wxBoxSizer;

/// Layout of embedded components that fill one sizer of their own
/// (CashDetail, PortF): a horizontal sizer holding the content sizer.
/// Created with the id -1 and no border, whatever is passed; the background
/// erase reaches a virtual handler that skips. GUI thread only.
class ComponentUI0 : public wxPanel
{
public:
    ComponentUI0(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE,
                 const wxString& name = wxPanelNameStr);
    ~ComponentUI0() override;

    /// The vertical sizer subclasses fill (proportion 1, grown, border 1).
    wxBoxSizer* m_contentSizer = nullptr;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
};
