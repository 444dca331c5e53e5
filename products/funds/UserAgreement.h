#pragma once

#include "products/funds/UserAgreementUI.h"

/// The fund user agreement, shown by the fund panel when the customer has
/// no fund investor account yet: it ends with wxID_OK only through
/// "Lanjutkan" while the consent box is ticked; "Lanjutkan" is enabled
/// exactly while it is. The close box ends it with wxID_CANCEL. Nothing of
/// the agreement is kept. GUI thread only.
class UserAgreement : public UserAgreementUI
{
public:
    /// Opens with the box clear and "Lanjutkan" disabled.
    UserAgreement(wxWindow* parent, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);

protected:
    void OnAgreeCheck(wxCommandEvent& event) override;
    void OnContinueClick(wxCommandEvent& event) override;
};
