#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <wx/button.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/string.h>

#include "ui/ModalPrompt.h"

/// What both order confirmations do over their layout: the caller's summary
/// in the label, white on grey; OK ends with wxID_OK (5100), Cancel with 16,
/// Esc and the close box with wxID_CANCEL. Cancel is the default button, so
/// Enter answers 16 like Cancel, and on OK it does nothing: an order goes out
/// only on a click of OK, or Space on it once the user moved there. Callers
/// treat every end but wxID_OK as a refusal. A caller's `onConfirmed` runs
/// on the OK click itself, before the dialog is hidden and torn down, so an
/// order leaves the moment the customer confirms; it must show nothing, since
/// the dialog is still up. Where the prompt is answered without that click
/// (a test's answer), it runs once the answer is wxID_OK. The confirmation
/// of an order handed on so is hidden at once and torn down only once a
/// message box (the order's answer) has been answered, so that the answer
/// does not wait for the teardown. GUI thread only.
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
    static int AskAt(wxWindow* parent, const wxString& summary, const wxSize& size,
                     std::function<void()> onConfirmed)
    {
        auto dialog = std::make_unique<Dialog>(parent, 0, wxDefaultPosition, size);
        dialog->CentreOnParent();
        dialog->SetMessage(summary);
        const bool handsOn = static_cast<bool>(onConfirmed);
        dialog->m_OnConfirmed = std::move(onConfirmed);
        const int code = dialog->ShowPrompt();
        if (code != wxID_OK)
            return code;
        dialog->Confirmed();
        // The order is out: its reply, quick on a near server, would wait
        // for the teardown, which takes the GUI thread for a millisecond.
        if (handsOn)
            ModalPrompt::TearDownAfterNextMessage(std::move(dialog));
        return code;
    }

    void OnOKClick(wxCommandEvent&) override
    {
        Confirmed();
        this->EndWith(wxID_OK);
    }
    void OnCancelClick(wxCommandEvent&) override { this->EndWith(kCancelCode); }
    void OnAffirm() override { this->EndWith(kCancelCode); }

private:
    /// Runs the caller's `onConfirmed`, once.
    void Confirmed()
    {
        if (auto onConfirmed = std::exchange(m_OnConfirmed, nullptr))
            onConfirmed();
    }

    wxString m_Message;
    std::function<void()> m_OnConfirmed;
};
