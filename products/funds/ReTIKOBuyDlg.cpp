/*
 * Runs the purchase dialog from filling in the fund's data to handing back an amount and an
 * account number. SetFundInfo stores the price, minimum and balance that NormaliseAmount later
 * works with, so it has to run before the customer touches the amount. Leaving the field, pressing
 * Enter and clicking the button all lead to NormaliseAmount, which rewrites the field and the
 * values that depend on it. The click handler goes on to the account and ends the dialog only when
 * the customer has already seen the amount that will be returned.
 */
#include "products/funds/ReTIKOBuyDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "products/funds/FundDialogParts.h"
#include "products/funds/core/FundAccountEntries.h"
#include "products/funds/core/FundOrderMath.h"
#include "ui/core/NumberText.h"

// The base constructor has already created the controls, so m_press and m_amountField can hold
// references to them. m_amountField also takes m_numbers, which therefore has to stay declared
// before it in the class.
ReTIKOBuyDlg::ReTIKOBuyDlg(wxWindow* parent, const DataTable& bankSaldo, const std::locale& numbers,
                           wxWindowID /*id*/, const wxString& title, const wxPoint& pos, const wxSize& size,
                           long /*style*/)
    : ReTIKOBuyDlgUI(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE), m_bankSaldo(bankSaldo),
      m_numbers(numbers), m_press(*m_amountText, *m_buyButton),
      m_amountField(*m_amountText, *m_amountCaption, FundOrderMath::AmountKind(), m_numbers)
{
    m_amountField.SetCaption(wxMessageBoxCaptionStr);
    SetSendButtons({m_buyButton});
    // Enter in the amount field only shows what the amount becomes.
    m_amountText->Bind(wxEVT_TEXT_ENTER, &ReTIKOBuyDlg::OnAmountEnter, this);
    FundDialogParts::WriteTerms(*m_termsText);
    ApplyColours();
}

void ReTIKOBuyDlg::SetFundInfo(const std::string& manager, const std::string& fundName, double nav,
                               double oneYearReturn, const std::string& totalAssets, double minSubscription,
                               double /*minRedemption*/, double /*buyFee*/, double /*sellFee*/,
                               double balance, const std::string& logoPath)
{
    FundDialogParts::LoadLogo(*m_logoBitmap, logoPath);
    // SetLabelText shows the name literally, where SetLabel would take an "&" in it as a mnemonic
    // mark and drop it from the display.
    m_fundNameText->SetLabelText(wxString::FromUTF8(fundName));
    m_managerText->SetLabelText(wxString::FromUTF8(manager));
    m_nav = nav;
    m_navValue->SetLabelText(wxString::FromUTF8(FundOrderMath::RupiahText(m_numbers, 4, nav)));
    FundDialogParts::ShowReturn(*m_returnValue, m_numbers, oneYearReturn);
    m_aumValue->SetLabelText(wxString::FromUTF8(FundOrderMath::RupiahPrefix + totalAssets));
    // Entry i of the choice belongs to m_accountNumbers[i]; the click handler relies on this
    // pairing, so the choice must not be sorted or refilled on its own.
    m_accountNumbers =
        FundDialogParts::FillAccounts(*m_accountChoice, FundAccountEntries::SourceAccounts(m_bankSaldo));
    m_balanceValue->SetLabelText(wxString::FromUTF8(FundOrderMath::RupiahText(m_numbers, 0, balance)));
    m_balance = balance;
    m_minSubscription = minSubscription;
    m_mainSizer->Fit(this);
    Layout();
}

void ReTIKOBuyDlg::ApplyColours()
{
    FundDialogParts::PaintDialog(*this, {m_fundNameText, m_managerText, m_navCaption, m_returnCaption,
                                         m_aumCaption, m_amountCaption, m_unitsCaption, m_accountCaption,
                                         m_balanceCaption, m_navValue, m_returnValue, m_aumValue,
                                         m_unitsValue, m_balanceValue, m_agreeCheck});
    // Yellow, as a value the dialog changed stands out from those it shows.
    m_amountNote->SetForegroundColour(wxColour(255, 255, 0));
    FundDialogParts::PaintFlatReturn(*m_returnValue);
}

double ReTIKOBuyDlg::FieldAmount() const
{
    return FundOrderMath::ReadAmount(m_amountText->GetValue().utf8_string(), m_numbers);
}

// With a minimum of 100000 and a balance of 500000, a typed 50000 becomes 100000 and the result is
// false; a second call then reads 100000, changes nothing and returns true.
bool ReTIKOBuyDlg::NormaliseAmount()
{
    if (m_amountField.Read().Refused())
    {
        // The note told of an earlier amount; the field says what is wrong with this text.
        m_amountNote->Hide();
        Layout();
        return false;
    }
    const double typed = FieldAmount();
    const double amount = FundOrderMath::SubscriptionAmount(typed, m_minSubscription, m_balance);
    // A changed amount says why: raised to the minimum, or cut to the balance.
    const std::string note =
        FundOrderMath::SubscriptionAmountNote(m_numbers, typed, m_minSubscription, amount);
    m_amountNote->SetLabelText(wxString::FromUTF8(note));
    m_amountNote->Show(!note.empty());
    // The units follow from the adjusted amount, not the typed one, so they match what the field
    // shows after the next line.
    m_unitsValue->SetLabelText(
        wxString::FromUTF8(FormatNumber(m_numbers, 2, FundOrderMath::EstimatedUnits(amount, m_nav))));
    // ChangeValue, unlike SetValue, sends no text event, so the rewrite is not taken for typing.
    m_amountText->ChangeValue(wxString::FromUTF8(FundOrderMath::RupiahText(m_numbers, 0, amount)));
    m_mainSizer->Fit(this);
    Layout();
    // The field is read back, not compared through `amount`, because the text is written without
    // decimals: what counts is the value the customer now sees.
    return FieldAmount() == typed;
}

void ReTIKOBuyDlg::OnAmountKillFocus(wxFocusEvent& event)
{
    // A press on "Beli" leaves the field to the click, so that an amount
    // changed there is shown before it can be confirmed.
    if (!m_press.LostToConfirm())
        NormaliseAmount();
    // The native text control needs the focus event too, so it is passed on in both cases.
    event.Skip();
}

void ReTIKOBuyDlg::OnAmountEnter(wxCommandEvent& /*event*/)
{
    NormaliseAmount();
}

void ReTIKOBuyDlg::OnAgreeCheck(wxCommandEvent& event)
{
    FundDialogParts::FollowAgreement(*m_buyButton, event);
}

void ReTIKOBuyDlg::OnBuyClick(wxCommandEvent& /*event*/)
{
    // The checks run in a fixed order: readable text, then agreement and amount, then account.
    // Each one that fails leaves the dialog open.
    if (!m_amountField.Validate())
        return;
    // The amount is read through one callback and normalised through the other; m_amount is filled
    // here, before the account is checked, so it counts as a result only once the dialog has ended
    // with wxID_OK.
    if (!FundDialogParts::ConfirmShownValue(
            *m_agreeCheck, [this] { return FieldAmount(); }, [this] { return NormaliseAmount(); },
            "Nominal beli harus lebih dari 0", m_amount))
        return;
    const std::string* account = FundDialogParts::ChosenAccount(*m_accountChoice, m_accountNumbers);
    if (account == nullptr)
    {
        FundDialogParts::Tell("Silakan pilih Account Sumber Dana");
        return;
    }
    m_accountNo = *account;
    EndWith(wxID_OK);
}
