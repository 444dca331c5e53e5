/*
 * Fills the read-only issuer sheet and opens its documents. SetIpo stores the four links, passes
 * everything to the issuer pane as one EIPOIssuer and then refits the window; the double-click
 * handlers later open the stored links.
 */
#include "products/eipo/EIPOInfo.h"

#include <utility>

#include <wx/sizer.h>

#include "ui/core/WebLink.h"

namespace
{
constexpr int kInfoLogoSize = 128;
}

// The locale is held by value, so the caller's need not outlive the dialog.
EIPOInfo::EIPOInfo(const std::locale& numbers, wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos, const wxSize& size, long style)
    : EIPOInfoUI(parent, id, title, pos, size, style), m_Numbers(numbers)
{
}

void EIPOInfo::SetIpo(const std::string& code, const std::string& name, std::string priceText,
                      const std::string& business, const std::string& sector, std::int64_t offeredLots,
                      const std::string& statusText, const std::string& logoFile,
                      const std::string& prospectusLink, const std::string& draftProspectusLink,
                      const std::string& summaryProspectusLink, const std::string& underwriters,
                      int warrantRatio, int stockRatio, const std::string& finalProspectusLink)
{
    // Kept in members because the handlers run long after the local issuer below is gone.
    m_ProspectusLink = prospectusLink;
    m_SummaryProspectusLink = draftProspectusLink;
    m_AdditionalInfoLink = summaryProspectusLink;
    m_FinalInfoLink = finalProspectusLink;
    // Filled by position, so the order must follow EIPOIssuer's declaration. The two ratios are
    // both int, and swapping them would still compile.
    const EIPOIssuer issuer{
        code,
        name,
        std::move(priceText),
        business,
        sector,
        offeredLots,
        statusText,
        logoFile,
        {m_ProspectusLink, m_SummaryProspectusLink, m_AdditionalInfoLink, m_FinalInfoLink},
        underwriters,
        warrantRatio,
        stockRatio};
    m_Issuer.Fill(issuer, kInfoLogoSize, m_Numbers);
    // Must follow Fill: the layout base fitted the window around empty texts, and the real ones
    // need other room. Centring then uses the final size.
    GetSizer()->Fit(this);
    Layout();
    Centre(wxBOTH);
}

void EIPOInfo::OnProspectusDClick(wxMouseEvent& /*event*/)
{
    // Fill disables the icon of an empty link, so a double click is expected only where there is
    // one to open.
    OpenWebLink(m_ProspectusLink);
}

void EIPOInfo::OnSummaryProspectusDClick(wxMouseEvent& /*event*/)
{
    OpenWebLink(m_SummaryProspectusLink);
}

void EIPOInfo::OnAdditionalInfoDClick(wxMouseEvent& /*event*/)
{
    OpenWebLink(m_AdditionalInfoLink);
}

void EIPOInfo::OnFinalInfoDClick(wxMouseEvent& /*event*/)
{
    OpenWebLink(m_FinalInfoLink);
}

void EIPOInfo::OnClose(wxCommandEvent& /*event*/)
{
    EndWith(wxID_OK);
}
