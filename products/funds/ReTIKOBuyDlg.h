#pragma once

#include <locale>
#include <string>
#include <vector>

#include "products/funds/FundDialogParts.h"
#include "products/funds/ReTIKOBuyDlgUI.h"
#include "ui/FieldPress.h"
#include "ui/NumberField.h"

class DataTable;

/// "Pembelian": the customer's subscription to one fund. The caller fills
/// it with SetFundInfo and shows it modally; the dialog sends nothing.
///
/// The amount field is read in rupiah, every "Rp. " dropped; leaving it,
/// Enter in it and "Beli" put it on the fund's minimum and under the
/// balance's whole rupiah, show the units it buys and, below the field, why
/// an amount changed (m_amountNote). "Beli" is enabled
/// exactly while the agreement box is ticked; it refuses a typed amount not
/// above 0 and a missing source account, each with a message; an amount it
/// changes it shows and stays open; otherwise it ends with wxID_OK,
/// m_amount (the amount shown) and m_accountNo set. Enter never confirms;
/// the close box and Esc end without OK. Amounts are shown and read in the given
/// number locale. GUI thread only.
class ReTIKOBuyDlg : public ReTIKOBuyDlgUI
{
public:
    /// `bankSaldo` is the fund panel's source-of-funds account table
    /// ("AccountNo", "BankName", "custId"), read under its lock by
    /// SetFundInfo; it must outlive that call. The id and style are not used.
    ReTIKOBuyDlg(wxWindow* parent, const DataTable& bankSaldo, const std::locale& numbers,
                 wxWindowID id = wxID_ANY, const wxString& title = "Pembelian",
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE);

    /// Fills the dialog once, before it is shown: texts UTF-8, the NAV in
    /// rupiah per unit, the return in percent, the total assets as the
    /// server wrote them, the minimum and the balance in rupiah (the upper
    /// limit of the amount, whichever account is chosen). The minimum
    /// redemption and the fees are not shown. The logo is read from
    /// `logoPath` ("" for none); the first source account is chosen.
    void SetFundInfo(const std::string& manager, const std::string& fundName, double nav,
                     double oneYearReturn, const std::string& totalAssets, double minSubscription,
                     double minRedemption, double buyFee, double sellFee, double balance,
                     const std::string& logoPath);

    /// Dialog background black; captions and values (240, 240, 240), the
    /// return yellow until SetFundInfo colours it by its sign.
    void ApplyColours();

    /// Results after wxID_OK: the amount in rupiah and the source account number.
    double m_amount = 0;
    std::string m_accountNo;

protected:
    void OnAmountKillFocus(wxFocusEvent& event) override;
    void OnAgreeCheck(wxCommandEvent& event) override;
    void OnBuyClick(wxCommandEvent& event) override;

private:
    /// The amount the field reads as now, in rupiah; 0 for none.
    double FieldAmount() const;
    /// Puts the amount field on the minimum and the balance and shows its
    /// units; true when the amount is what the field held before. A text
    /// that does not read stays as typed (the field says why): false.
    bool NormaliseAmount();
    void OnAmountEnter(wxCommandEvent& event);

    const DataTable& m_bankSaldo;
    std::locale m_numbers;
    /// Tells a press on "Beli" that takes the focus from the field.
    FieldPress m_press;
    double m_minSubscription = 0;
    double m_balance = 0;
    double m_nav = 0;
    /// The source accounts' numbers, one per choice entry.
    std::vector<std::string> m_accountNumbers;
    NumberField m_amountField;
};
