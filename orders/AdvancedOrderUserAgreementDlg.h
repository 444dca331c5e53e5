#pragma once

#include <string>

#include "orders/AdvancedOrderUserAgreementDlgUI.h"

/// The market-order terms as the user answers them: a link in the page
/// opens in the browser (OpenWebLink) and the page stays; "Lanjutkan" is
/// enabled exactly while "Nasabah setuju" is ticked and then ends the dialog
/// with wxID_OK (5100); "Batalkan", Esc and the close box end it with
/// wxID_CANCEL (5101). GUI thread only.
class AdvancedOrderUserAgreementDlg : public AdvancedOrderUserAgreementDlgUI
{
public:
    using AdvancedOrderUserAgreementDlgUI::AdvancedOrderUserAgreementDlgUI;

    /// Shows `page` (HTML, UTF-8) with Arial 12 pt as its normal face.
    void SetPage(const std::string& page);

    /// The main window's question: the terms page with these two link
    /// targets, in a dialog without a title centred over `parent`, shown
    /// modally (ShowPrompt). True when the user accepted.
    static bool Ask(wxWindow& parent, const std::string& tradingGuidelinesUrl,
                    const std::string& userManualUrl);

protected:
    void OnHtmlLinkClicked(wxHtmlLinkEvent& event) override;
    void OnAgreeCheck(wxCommandEvent& event) override;
    void OnContinueClick(wxCommandEvent& event) override;
    void OnCancelClick(wxCommandEvent& event) override;
};
