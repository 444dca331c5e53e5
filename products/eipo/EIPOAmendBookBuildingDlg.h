#pragma once

#include <locale>
#include <string>

#include "products/eipo/EIPOAmendBookBuildingUI.h"
#include "products/eipo/EIPOLimitRequest.h"
#include "ui/NumberField.h"

class Servers;
class Session;

/// The book-building "Amend": a new price from the offering's range and a
/// new volume for one open order. "All Limit" fills the volume from what
/// the order holds plus the room the account's e-IPO limit leaves, which
/// the dialog asks for once. Submit ends with wxID_OK once a price is
/// chosen and the volume fits the request; the caller reads m_NewLot and
/// m_NewPrice and sends the amend. Close and the close box end with
/// wxID_CANCEL, the results 0. GUI thread only.
class EIPOAmendBookBuildingDlg : public EIPOAmendBookBuildingUI
{
public:
    EIPOAmendBookBuildingDlg(const Servers& servers, const Session& session, const std::locale& numbers,
                             wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxDEFAULT_DIALOG_STYLE);

    /// Shows the order (old price and volume from the order list, name and
    /// price text from the offering) and asks for the account's limit. Once.
    void SetOrder(const std::string& code, const std::string& companyName, const std::string& account,
                  std::string priceText, int oldPrice, int oldLot);
    /// Tidies the volume and shows the chosen price x volume.
    void UpdateTotal();
    bool IsAskingLimit() const { return m_LimitRequest.IsBusy(); }

    double m_NewLot = 0;
    double m_NewPrice = 0;
    double m_BookLimit = 0;
    double m_Outstanding = 0;
    std::string m_StockCode;
    std::string m_Account;

protected:
    void OnPriceKillFocus(wxFocusEvent& event) override;
    void OnPriceChoice(wxCommandEvent& event) override;
    void OnVolumeKillFocus(wxFocusEvent& event) override;
    void OnAllLimit(wxCommandEvent& event) override;
    void OnSubmit(wxCommandEvent& event) override;
    void OnClose(wxCommandEvent& event) override;

private:
    /// The chosen price; 0 with none chosen.
    double ChosenPrice() const;
    /// Old volume x old price x 100, read back from their values.
    double Held() const;

    const Servers& m_Servers;
    const Session& m_Session;
    std::locale m_Numbers;
    NumberField m_VolumeField;
    // Last, so it goes first: no reply reaches a dialog half destroyed.
    EIPOLimitRequest m_LimitRequest;
};
