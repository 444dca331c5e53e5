#pragma once

#include <locale>
#include <string>

#include "products/eipo/EIPOAmendOfferingUI.h"
#include "ui/NumberField.h"

/// The offering "Amend": a new volume for one open order at the
/// offering's fixed price. Submit ends with wxID_OK once the volume fits
/// the request; the caller reads m_NewLot and sends the amend. Close and
/// the close box end with wxID_CANCEL, the results 0. GUI thread only.
class EIPOAmendOfferingDlg : public EIPOAmendOfferingUI
{
public:
    EIPOAmendOfferingDlg(const std::locale& numbers, wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE);

    /// Shows the order: the fixed price in rupiah per share, the old volume in lots. Once.
    void SetOrder(const std::string& code, const std::string& companyName, const std::string& account,
                  int price, int oldLot);
    /// Tidies the volume and shows price x volume.
    void UpdateTotal();

    double m_NewLot = 0;
    double m_Price = 0;
    std::string m_StockCode;
    std::string m_Account;

protected:
    void OnVolumeKillFocus(wxFocusEvent& event) override;
    void OnSubmit(wxCommandEvent& event) override;
    void OnClose(wxCommandEvent& event) override;

private:
    double ShownPrice() const;

    std::locale m_Numbers;
    NumberField m_VolumeField;
};
