#pragma once

#include <wx/panel.h>

class wxBoxSizer;
class wxComboBox;

/// Layout of the components with one read-only choice above their content
/// (FundHistory): an empty read-only combo box at least 100 pixels wide in a
/// vertical sizer the subclass fills below it. The background erase and the
/// combo box's selection reach virtual handlers that skip; the destructor
/// unbinds them. Created with the id -1 and no border, whatever is passed.
/// GUI thread only.
class ComponentUI5 : public wxPanel
{
public:
    ComponentUI5(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE,
                 const wxString& name = wxPanelNameStr);
    ~ComponentUI5() override;

    /// The vertical sizer holding the combo box; subclasses add below it.
    wxBoxSizer* m_contentSizer = nullptr;
    wxComboBox* m_comboBox = nullptr;

protected:
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnComboSelect(wxCommandEvent& event) { event.Skip(); }
};
