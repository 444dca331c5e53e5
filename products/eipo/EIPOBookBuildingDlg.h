#pragma once

#include <locale>
#include <string>

#include <wx/string.h>

#include "products/eipo/EIPOBookBuildingUI.h"
#include "products/eipo/EIPOLimitRequest.h"
#include "products/eipo/EIPOOrderEntry.h"

class Servers;
class Session;

/// "Book Building": one customer's order for one issuer in its book
/// building. The price is chosen from the range's steps; "All Limit" fills
/// the volume from the room the account's e-IPO limit leaves, which the
/// dialog asks for once while it is open (a failed or unreadable reply is
/// said and leaves no room). Submit checks the input and asks for the
/// confirmation; it ends with wxID_OK only once the customer sends there,
/// and the caller reads the answers (EIPOOrderEntry) and sends the order.
/// Closing it drops the limit request that is still out. GUI thread only.
class EIPOBookBuildingDlg : public EIPOBookBuildingUI, public EIPOOrderEntry
{
public:
    EIPOBookBuildingDlg(const Servers& servers, const Session& session, const std::locale& numbers,
                        wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE);

    /// The limit request is out.
    bool IsAskingLimit() const { return m_LimitRequest.IsBusy(); }

    /// Rupiah, from the account's limit reply.
    double m_BookLimit = 0;
    double m_Outstanding = 0;

protected:
    void ShowIpo(const EIPOIssuer& issuer) override;
    void OnPriceKillFocus(wxFocusEvent& event) override;
    void OnVolumeKillFocus(wxFocusEvent& event) override;
    void OnPriceChoice(wxCommandEvent& event) override;
    void OnAllLimit(wxCommandEvent& event) override;
    void OnAffiliatedHelp(wxCommandEvent& event) override;
    void OnBeneficialOwnerHelp(wxCommandEvent& event) override;
    void OnEmployeeHelp(wxCommandEvent& event) override;
    void OnTermsAndConditions(wxCommandEvent& event) override;
    void OnProspectusDClick(wxMouseEvent& event) override;
    void OnSummaryProspectusDClick(wxMouseEvent& event) override;
    void OnAdditionalInfoDClick(wxMouseEvent& event) override;
    void OnFinalInfoDClick(wxMouseEvent& event) override;
    void OnSubmit(wxCommandEvent& event) override;

    void UpdateTotal();
    bool CheckInput();

private:
    /// The chosen price; 0 with none chosen.
    double ChosenPrice() const;

    const Servers& m_Servers;
    const Session& m_Session;
    // Last, so it goes first: no reply reaches a dialog half destroyed.
    EIPOLimitRequest m_LimitRequest;
};
