#pragma once

class wxButton;
class wxSizer;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

/// The rows both e-IPO amend dialogs are laid out in: each a caption beside
/// its value, grown across the dialog, then "Submit" and "Close". The
/// controls are children of the dialog; the rows keep pointers. GUI thread only.
class EIPOAmendRows
{
public:
    /// `valueProportion`: the value's share of a row beside its caption's 1.
    EIPOAmendRows(wxWindow* parent, int valueProportion);

    /// Appends a caption with a right-aligned text holding `initial`.
    wxStaticText* AddValue(const char* caption, const char* initial);
    /// Appends a caption with `control` beside it (proportion `proportion`);
    /// returns the row, for what follows the control.
    wxSizer* AddControl(const char* caption, wxWindow* control, int proportion);
    /// Appends the volume field (holding "0") with its caption.
    wxSizer* AddVolume(const char* caption);
    /// Appends "Submit" and "Close", makes the rows `dialog`'s sizer, fits
    /// and centres it.
    void Arrange(wxWindow* dialog);

    wxTextCtrl* m_Volume = nullptr;
    wxButton* m_SubmitButton = nullptr;
    wxButton* m_CloseButton = nullptr;

private:
    wxSizer* AddRow(const char* caption);

    wxWindow* m_Parent;
    int m_ValueProportion;
    wxSizer* m_Sizer = nullptr;
};
