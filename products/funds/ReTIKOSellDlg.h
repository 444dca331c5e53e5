#pragma once

#include <locale>
#include <string>
#include <vector>

#include "products/funds/FundDialogParts.h"
#include "products/funds/ReTIKOSellDlgUI.h"
#include "ui/FieldPress.h"
#include "ui/NumberField.h"

class DataTable;

/// "Penjualan": the customer's redemption of units of one fund held. The
/// caller fills it with SetFundInfo and shows it modally; the dialog sends
/// nothing.
///
/// The units field is limited to the units available when it is left, on
/// Enter in it and when "Jual" is pressed; the percentage buttons set a
/// share of them ("100%" exactly the units available, whatever the field's
/// four decimals show); "Total Jual" shows their value at the NAV. "Jual"
/// is enabled exactly while the agreement box is ticked; it refuses typed
/// units not above 0 and a missing destination account, each with a
/// message; units it cuts it shows and stays open; otherwise it ends with
/// wxID_OK, m_units (the units shown) and m_accountNo set. Enter never
/// confirms; the close box and Esc end without OK. Numbers are shown
/// and read in the given number locale. GUI thread only.
class ReTIKOSellDlg : public ReTIKOSellDlgUI
{
public:
    /// `redeemAccounts` is the fund panel's redemption account table
    /// ("accountNo", "bankName", "accountName"), read under its lock by
    /// SetFundInfo; it must outlive that call. The id and style are not used.
    ReTIKOSellDlg(wxWindow* parent, const DataTable& redeemAccounts, const std::locale& numbers,
                  wxWindowID id = wxID_ANY, const wxString& title = "Penjualan",
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    /// Fills the dialog once, before it is shown: texts UTF-8, the NAV in
    /// rupiah per unit, the units available for sale (below 0 counts 0).
    /// The total assets, minimums, fees and balance are not shown. The logo
    /// is read from `logoPath` ("" for none); the first account is chosen.
    void SetFundInfo(const std::string& manager, const std::string& fundName, double nav,
                     const std::string& totalAssets, double minSubscription, double minRedemption,
                     double buyFee, double sellFee, double unitsAvailable, double balance,
                     const std::string& logoPath);

    /// Dialog background black; captions and values (240, 240, 240).
    void ApplyColours();

    /// Results after wxID_OK: the units to redeem and the destination account number.
    double m_units = 0;
    std::string m_accountNo;

protected:
    void OnUnitsKillFocus(wxFocusEvent& event) override;
    void OnPercent25Click(wxCommandEvent& event) override;
    void OnPercent50Click(wxCommandEvent& event) override;
    void OnPercent75Click(wxCommandEvent& event) override;
    void OnPercent100Click(wxCommandEvent& event) override;
    void OnAgreeCheck(wxCommandEvent& event) override;
    void OnSellClick(wxCommandEvent& event) override;

private:
    /// The units the field stands for: those the dialog last wrote while
    /// the field still shows them, else what the field's text reads as (0 for none).
    double FieldUnits() const;
    /// Limits the units field to the units available and shows the total;
    /// true when the units are what the field stood for before. A text that
    /// does not read stays as typed (the field says why): false.
    bool NormaliseUnits();
    void OnUnitsEnter(wxCommandEvent& event);
    /// `percent` of the units available into the field, with the total.
    void ShowShare(int percent);
    /// `units` into the field (4 decimals) and their value into "Total Jual".
    void ShowUnits(double units);

    const DataTable& m_redeemAccounts;
    std::locale m_numbers;
    /// Tells a press on "Jual" that takes the focus from the field.
    FieldPress m_press;
    double m_nav = 0;
    double m_unitsAvailable = 0;
    /// The units field's text as ShowUnits wrote it, and the units it stands for.
    wxString m_shownText;
    double m_shownUnits = 0;
    /// The redemption accounts' numbers, one per choice entry.
    std::vector<std::string> m_accountNumbers;
    NumberField m_unitsField;
};
