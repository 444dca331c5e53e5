#pragma once

#include <wx/button.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/string.h>

/// What both order confirmations do over their layout: the caller's summary
/// in the label, white on grey; OK ends with wxID_OK (5100), Cancel with 16,
/// Esc and the close box with wxID_CANCEL. Cancel is the default button, so
/// Enter answers 16 like Cancel, and on OK it does nothing: an order goes out
/// only on a click of OK, or Space on it once the user moved there. Callers
/// treat every end but wxID_OK as a refusal. GUI thread only.
template <typename Layout>
class OrderConfirmationPrompt : public Layout
{
public:
    static constexpr int kCancelCode = 16;

    OrderConfirmationPrompt(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
        : Layout(parent, id, "Order Confirmation", pos, size)
    {
        this->SetBackgroundColour(wxColour(97, 97, 97));
        this->GetMessageArea()->SetBackgroundColour(wxColour(97, 97, 97));
        this->m_CancelButton->SetDefault();
        this->m_CancelButton->SetFocus();
        this->SetSendButtons({this->m_OKButton});
    }

    /// The summary (lines ending in CR LF, tabs between label and value),
    /// shown in the label as it is ("&" included), every line of it: the
    /// dialog grows to it (ShowMessage).
    void SetMessage(const wxString& message)
    {
        m_Message = message;
        this->ShowMessage(message);
    }
    const wxString& GetMessage() const { return m_Message; }

protected:
    /// The callers' calling order: built at `size`, centred on the parent, the summary shown, asked.
    template <typename Dialog>
    static int AskAt(wxWindow* parent, const wxString& summary, const wxSize& size)
    {
        Dialog dialog(parent, 0, wxDefaultPosition, size);
        dialog.CentreOnParent();
        dialog.SetMessage(summary);
        return dialog.ShowPrompt();
    }

    void OnOKClick(wxCommandEvent&) override { this->EndWith(wxID_OK); }
    void OnCancelClick(wxCommandEvent&) override { this->EndWith(kCancelCode); }
    void OnAffirm() override { this->EndWith(kCancelCode); }

private:
    wxString m_Message;
};
