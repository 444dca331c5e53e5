#include "login/RequiresPengkinianDlg.h"

#include <utility>

#include "settings/DataUpdateCheck.h"
#include "ui/core/WebLink.h"

RequiresPengkinianDlg::RequiresPengkinianDlg(wxWindow* parent, std::string pageUrl, std::string token,
                                             std::string sessionId)
    : RequiresPengkinianDlgUI(parent), m_PageUrl(std::move(pageUrl)), m_Token(std::move(token)),
      m_SessionId(std::move(sessionId))
{
}

void RequiresPengkinianDlg::OnUpdateNowClick(wxCommandEvent& /*event*/)
{
    // The page is a setting; OpenWebLink refuses anything that is not a web address.
    OpenWebLink(DataUpdateCheck::PageAddress(m_PageUrl, m_Token, m_SessionId));
    EndWith(wxID_CANCEL);
}

void RequiresPengkinianDlg::OnNoChangeClick(wxCommandEvent& /*event*/)
{
    EndWith(wxID_OK);
}
