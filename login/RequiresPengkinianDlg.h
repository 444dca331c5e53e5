#pragma once

#include <string>

#include "login/RequiresPengkinianDlgUI.h"

/// Asks the customer to confirm their personal data. "Lakukan Sekarang"
/// opens the broker's data-update page (`pageUrl`) with the check's token and
/// the session id and ends with wxID_CANCEL; "Tidak Ada Perubahan Data" ends
/// with wxID_OK, so the caller reports that nothing changed; the close box
/// and Esc end with wxID_CANCEL and open nothing. GUI thread only.
class RequiresPengkinianDlg : public RequiresPengkinianDlgUI
{
public:
    RequiresPengkinianDlg(wxWindow* parent, std::string pageUrl, std::string token, std::string sessionId);

protected:
    void OnUpdateNowClick(wxCommandEvent& event) override;
    void OnNoChangeClick(wxCommandEvent& event) override;

private:
    std::string m_PageUrl;
    std::string m_Token;
    std::string m_SessionId;
};
