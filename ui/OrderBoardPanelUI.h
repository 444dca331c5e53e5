#pragma once

#include <wx/panel.h>
#include <wx/tglbtn.h>

/// Layout of the four-way selector: four toggle buttons "1" to "4" side by
/// side, each at most 24 pixels high. Each toggle's focus gain, focus loss
/// and toggle reach a virtual handler that skips by default.
class OrderBoardPanelUI : public wxPanel
{
public:
    OrderBoardPanelUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                      const wxString& name = wxPanelNameStr);
    ~OrderBoardPanelUI() override;

    /// The toggles, left to right; owners relabel and hide them.
    wxToggleButton* m_toggleBtn1;
    wxToggleButton* m_toggleBtn2;
    wxToggleButton* m_toggleBtn3;
    wxToggleButton* m_toggleBtn4;

protected:
    virtual void OnKillFocus1(wxFocusEvent& event) { event.Skip(); }
    virtual void OnSetFocus1(wxFocusEvent& event) { event.Skip(); }
    virtual void OnToggle1(wxCommandEvent& event) { event.Skip(); }
    virtual void OnKillFocus2(wxFocusEvent& event) { event.Skip(); }
    virtual void OnSetFocus2(wxFocusEvent& event) { event.Skip(); }
    virtual void OnToggle2(wxCommandEvent& event) { event.Skip(); }
    virtual void OnKillFocus3(wxFocusEvent& event) { event.Skip(); }
    virtual void OnSetFocus3(wxFocusEvent& event) { event.Skip(); }
    virtual void OnToggle3(wxCommandEvent& event) { event.Skip(); }
    virtual void OnKillFocus4(wxFocusEvent& event) { event.Skip(); }
    virtual void OnSetFocus4(wxFocusEvent& event) { event.Skip(); }
    virtual void OnToggle4(wxCommandEvent& event) { event.Skip(); }
};
