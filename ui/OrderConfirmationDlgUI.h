#pragma once

#include <wx/font.h>

#include "ui/DialogBase.h"

class wxButton;
class wxStaticText;

/// Layout of the confirmation asked before an order or a report request
/// goes out: a large label (first text "Buy", 434 x 262, "Courier New" 14
/// point bold in white, or a monospaced face where the desktop has none) and,
/// below it, "OK" on the left and "Cancel" on the right. Both buttons go to
/// virtual handlers that by default skip the event.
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

protected:
    virtual void OnOKClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancelClick(wxCommandEvent& event) { event.Skip(); }

    wxStaticText* m_MessageLabel = nullptr;
    wxButton* m_OKButton = nullptr;
    wxButton* m_CancelButton = nullptr;

private:
    void BindHandlers(bool bind);
};
