#pragma once

#include <cstdint>
#include <locale>
#include <string>

#include "products/eipo/EIPOInfoUI.h"

/// "Emiten Info": an issuer's sheet from the e-IPO panel's IPO list, read
/// only. A double click on a document icon opens its link in the browser
/// (web links only). "Close" ends with wxID_OK, the close box with
/// wxID_CANCEL. Sends nothing. GUI thread only.
class EIPOInfo : public EIPOInfoUI
{
public:
    EIPOInfo(const std::locale& numbers, wxWindow* parent, wxWindowID id, const wxString& title,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_DIALOG_STYLE);

    /// Shows one issuer. Once, after construction and before showing.
    void SetIpo(const std::string& code, const std::string& name, std::string priceText,
                const std::string& business, const std::string& sector, std::int64_t offeredLots,
                const std::string& statusText, const std::string& logoFile, const std::string& prospectusLink,
                const std::string& draftProspectusLink, const std::string& summaryProspectusLink,
                const std::string& underwriters, int warrantRatio, int stockRatio,
                const std::string& finalProspectusLink);

    std::string m_ProspectusLink;
    std::string m_SummaryProspectusLink;
    std::string m_AdditionalInfoLink;
    std::string m_FinalInfoLink;

protected:
    void OnProspectusDClick(wxMouseEvent& event) override;
    void OnSummaryProspectusDClick(wxMouseEvent& event) override;
    void OnAdditionalInfoDClick(wxMouseEvent& event) override;
    void OnFinalInfoDClick(wxMouseEvent& event) override;
    void OnClose(wxCommandEvent& event) override;

private:
    std::locale m_Numbers;
};
