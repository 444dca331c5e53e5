#pragma once

#include <array>

#include <wx/colour.h>

#include "ui/OrderBoardPanelUI.h"

/// A four-way selector: four toggles of which one is pressed (black with
/// white text; released ones white with black text). A click selects its
/// toggle, also when it was pressed already, and queues an
/// OrderBoardPanelEvent on the parent (id = this selector's, event object =
/// the parent); SetSelection sends nothing. Owners relabel the toggles and
/// hide those they do not use. GUI thread only.
class OrderBoardPanel : public OrderBoardPanelUI
{
public:
    /// Toggle 1 pressed, selection 0.
    OrderBoardPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition);

    /// Stores `selection`; for 0 to 3 presses that toggle and releases the
    /// others, any other value changes no toggle. No event is sent.
    void SetSelection(int selection);
    /// The last selection stored or clicked (may be outside 0 to 3 after SetSelection).
    int GetSelection() const { return m_Selection; }
    /// The toggle at 0 to 3, left to right.
    wxToggleButton* GetToggle(int index) const;

    /// Recolours every toggle by its state and focus.
    void UpdateToggleColours();

    static const wxColour PressedBackground;
    static const wxColour PressedText;
    static const wxColour PressedFocusedText;
    static const wxColour ReleasedBackground;
    static const wxColour ReleasedText;
    static const wxColour ReleasedFocusedText;

protected:
    void OnKillFocus1(wxFocusEvent& event) override { OnFocusChange(0, false, event); }
    void OnSetFocus1(wxFocusEvent& event) override { OnFocusChange(0, true, event); }
    void OnToggle1(wxCommandEvent& event) override { OnClick(0, event); }
    void OnKillFocus2(wxFocusEvent& event) override { OnFocusChange(1, false, event); }
    void OnSetFocus2(wxFocusEvent& event) override { OnFocusChange(1, true, event); }
    void OnToggle2(wxCommandEvent& event) override { OnClick(1, event); }
    void OnKillFocus3(wxFocusEvent& event) override { OnFocusChange(2, false, event); }
    void OnSetFocus3(wxFocusEvent& event) override { OnFocusChange(2, true, event); }
    void OnToggle3(wxCommandEvent& event) override { OnClick(2, event); }
    void OnKillFocus4(wxFocusEvent& event) override { OnFocusChange(3, false, event); }
    void OnSetFocus4(wxFocusEvent& event) override { OnFocusChange(3, true, event); }
    void OnToggle4(wxCommandEvent& event) override { OnClick(3, event); }

private:
    void OnClick(int index, wxCommandEvent& event);
    void OnFocusChange(int index, bool gained, wxFocusEvent& event);
    /// Presses toggle `index` and releases the others.
    void Press(int index);

    std::array<wxToggleButton*, 4> m_Toggles;
    int m_Selection = 0;
    int m_Focused = -1; ///< the toggle holding the focus, as its focus events tell
};
