#pragma once

#include <wx/colour.h>
#include <wx/control.h>

/// The flat push button of the dialogs and panels: a rounded rectangle with a
/// centred caption, drawn by the program in its owner's colours.
///
/// A click reaches the owner as an ordinary wxEVT_BUTTON command event with
/// the button's id, queued to the button and passed on to its parents, so a
/// handler bound on the button or an event table above it handles it like
/// any button. A click is a left-button release over the button, or
/// Enter, Space or keypad Enter released while it has the focus after the
/// same key was pressed on it (a key pressed in another window and released
/// here is no click). A press that is dragged out and released elsewhere is
/// no click.
///
/// Not a native button: the toolkit's button widget would draw its own theme.
/// GUI thread only.
class CustomButton : public wxControl
{
public:
    /// `pos` and `size` are not used: the owner's sizer places the button.
    CustomButton(wxWindow* parent, wxWindowID id, const wxString& label,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 int cornerRadius = 0);

    /// Owners set these in their theme code, then Refresh().
    /// Face while idle.
    wxColour FaceColour{192, 192, 192};
    /// Caption and border while idle or focused; the face while pressed.
    wxColour TextColour{255, 255, 255};
    /// Face while the button has the keyboard focus; unset means FaceColour.
    wxColour FocusFaceColour;
    /// Face while the button is disabled.
    wxColour DisabledFaceColour{50, 50, 50};

    int GetCornerRadius() const { return m_CornerRadius; }
    /// True from a left press on the button until its release or until the
    /// pointer leaves the button.
    bool IsPressed() const { return m_Pressed; }

    bool Enable(bool enable = true) override;
    bool AcceptsFocus() const override { return IsEnabled() && IsShown(); }

protected:
    wxSize DoGetBestClientSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnFocusChange(wxFocusEvent& event);
    void OnSwallowMouse(wxMouseEvent& event);

    void SetPressed(bool pressed);
    void QueueClick();

    int m_CornerRadius = 0;
    bool m_Pressed = false;
    /// The click key pressed while the button had the focus, until its release; 0 for none.
    int m_KeyDown = 0;
};
