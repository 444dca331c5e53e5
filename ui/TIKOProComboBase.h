#pragma once

#include <wx/combo.h>

class DataTable;
class wxLVComboPopupBase;

/// A picker: a read-only combo control whose face shows the current value on
/// khaki and whose drop-down is a searchable list of a DataTable
/// (wxLVComboPopupBase). Typed letters, digits and "-" search the list (and
/// for stocks and brokers the names); Enter or Tab accepts, Esc puts back
/// the face the list opened on (the owner's value); every acceptance, Esc's
/// too, queues a TIKOProComboEvent on the parent. The value is read and written through the combo control's
/// own GetValue/SetValue/SetText. GUI thread only.
///
/// Each picker creates its popup in its constructor and hands it to
/// SetPopupControl, which makes the combo control its owner.
///
/// The toolkit's combo box colours, which the combo control takes at its
/// creation and at every theme change, are asked of the toolkit once per
/// theme: asking builds a throw-away combo box widget, which was most of
/// what building a picker cost (a quote board builds five).
class TIKOProComboBase : public wxComboCtrl
{
public:
    TIKOProComboBase(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                     const wxSize& size, long style, const wxValidator& validator);
    ~TIKOProComboBase() override;

    /// Empty here; every picker forwards it to its popup.
    virtual void SetDataTable(const DataTable* table);
    /// The picker's popup.
    wxLVComboPopupBase* GetPopup() const { return m_popup; }

    void PrepareBackground(wxDC& dc, const wxRect& rect, int flags) const override;

protected:
    /// As the combo control's own, with the toolkit's colours asked once per theme.
    void OnThemeChange() override;

    virtual void OnTextEvent(wxCommandEvent& event);
    virtual void OnCharHookEvent(wxKeyEvent& event);
    virtual void OnCharEvent(wxKeyEvent& event);
    virtual void OnPaintEvent(wxPaintEvent& event);
    /// The picker's keys: type-ahead, Backspace, Enter/Tab, Esc. Never skipped.
    virtual void OnKeyDownEvent(wxKeyEvent& event);
    /// Tab's part after the picker's own: the focus to the next control
    /// (the one before with Shift).
    void MoveFocusOn(bool backward);
    virtual void OnSetFocusEvent(wxFocusEvent& event);
    virtual void OnIdleEvent(wxIdleEvent& event);
    /// Empties the popup's search text.
    virtual void OnCloseUpEvent(wxCommandEvent& event);

    /// Widens the picker's face (its least width) to show the longest
    /// first-column text of its list beside the drop button.
    void FitFaceToLongestText();
    /// Hands the popup to the combo control and keeps it.
    void AttachPopup(wxLVComboPopupBase* popup);
    /// SelectByText of the stock and broker pickers: a found row becomes the
    /// value and, with `flag`, the remembered row. The row or -1.
    int SelectByTextRemembering(const wxString& text, bool partial, bool flag);
    /// SelectByText of the list pickers: with `flag`, a found row becomes the
    /// value. The row or -1.
    int SelectByTextInList(const wxString& text, bool partial, bool flag);

    wxLVComboPopupBase* m_popup = nullptr;
};
