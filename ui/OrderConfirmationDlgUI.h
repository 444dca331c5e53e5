#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>

#include "ui/DialogBase.h"

class wxButton;
class wxScrolledWindow;
class wxStaticText;

/// Layout of the confirmation asked before an order or a report request
/// goes out: a large label (first text "Buy", 434 x 262, "Courier New" 14
/// point bold in white, or a monospaced face where the desktop has none) and,
/// below it, "OK" on the left and "Cancel" on the right. Both buttons go to
/// virtual handlers that by default skip the event.
///
/// The label stands in a scrolled area, so that a message taller than the
/// screen can still be read to its end: ShowMessage grows the label to its
/// text (never below its least size) and the dialog around it, up to the
/// screen's height.
class OrderConfirmationDlgUI : public DialogBase
{
public:
    /// The id is not used: the dialog takes the toolkit's own.
    OrderConfirmationDlgUI(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxDEFAULT_DIALOG_STYLE);
    ~OrderConfirmationDlgUI() override;

    /// The label's face at `points`: "Courier New" bold, or a bold
    /// monospaced face where the desktop has none.
    static wxFont ConfirmationFont(int points);

    /// The area showing the label; it scrolls only when the message is taller than the screen allows.
    wxScrolledWindow* GetMessageArea() const { return m_MessageArea; }

protected:
    /// Shows `message` in the label, sized to its text but no smaller than
    /// the least size, fits the dialog to it within the screen's work area
    /// (the area scrolling beyond that) and centres it on its parent there.
    void ShowMessage(const wxString& message);
    /// The label's least size (the layout's 434 x 262 until set).
    void SetMessageMinSize(const wxSize& size) { m_MessageMinSize = size; }

    virtual void OnOKClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancelClick(wxCommandEvent& event) { event.Skip(); }

    wxStaticText* m_MessageLabel = nullptr;
    wxButton* m_OKButton = nullptr;
    wxButton* m_CancelButton = nullptr;

private:
    void BindHandlers(bool bind);

    wxScrolledWindow* m_MessageArea = nullptr;
    wxSize m_MessageMinSize;
};
