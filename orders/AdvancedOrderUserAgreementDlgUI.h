#pragma once

#include <wx/html/htmlwin.h>

#include "ui/DialogBase.h"

class wxButton;
class wxCheckBox;

/// Layout of the market-order terms: the page ("htmlWindow", at least
/// 600 x 800, scroll bars as needed) over a row with the consent box
/// "Nasabah setuju" (clear), "Lanjutkan" (disabled) and "Batalkan".
///
/// A link clicked in the page, the box and the two buttons reach virtual
/// handlers that skip; the destructor unbinds them. Neither button carries
/// a standard id: Enter ends nothing, and Esc and the close box end the
/// dialog with wxID_CANCEL as in every dialog. The page's text is the
/// caller's. GUI thread only.
class AdvancedOrderUserAgreementDlgUI : public DialogBase
{
public:
    AdvancedOrderUserAgreementDlgUI(wxWindow* parent, wxWindowID id = wxID_ANY,
                                    const wxString& title = wxEmptyString,
                                    const wxPoint& pos = wxDefaultPosition,
                                    const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    ~AdvancedOrderUserAgreementDlgUI() override;

    // The controls in creation order; the window class and tests read them.
    wxHtmlWindow* m_Html = nullptr;
    wxCheckBox* m_AgreeCheck = nullptr;
    wxButton* m_ContinueButton = nullptr;
    wxButton* m_CancelButton = nullptr;

protected:
    virtual void OnHtmlLinkClicked(wxHtmlLinkEvent& event) { event.Skip(); }
    virtual void OnAgreeCheck(wxCommandEvent& event) { event.Skip(); }
    virtual void OnContinueClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancelClick(wxCommandEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
