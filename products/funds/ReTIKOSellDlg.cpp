/*
 * Runs the sale of fund units on top of the layout class. Leaving the field, Enter and the
 * percentage buttons lead to ShowUnits, which writes the field and the total and remembers the
 * written text with its exact units. FieldUnits relies on that pair to avoid reading back a
 * shortened number. SetFundInfo has to come before any of this, because it supplies the price, the
 * units available and the account numbers. A sale passes the field check, the units check and the
 * account check in that order before the dialog ends.
 */
#include "products/funds/ReTIKOSellDlg.h"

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

// The base class has created the controls before the members here refer to them. m_numbers is
// declared ahead of m_unitsField, so the locale is ready when the field takes it; keep that order
// in the class.
ReTIKOSellDlg::ReTIKOSellDlg(wxWindow* parent, const DataTable& redeemAccounts, const std::locale& numbers,
                             wxWindowID /*id*/, const wxString& title, const wxPoint& pos, const wxSize& size,
                             long /*style*/)
    : ReTIKOSellDlgUI(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE),
      m_redeemAccounts(redeemAccounts), m_numbers(numbers), m_press(*m_unitsText, *m_sellButton),
      m_unitsField(*m_unitsText, *m_unitsCaption, FundOrderMath::UnitsKind(), m_numbers)
{
    m_unitsField.SetCaption(wxMessageBoxCaptionStr);
    SetSendButtons({m_sellButton});
    // Enter in the units field only shows what the units become.
    m_unitsText->Bind(wxEVT_TEXT_ENTER, &ReTIKOSellDlg::OnUnitsEnter, this);
    FundDialogParts::WriteTerms(*m_termsText);
    ApplyColours();
}

void ReTIKOSellDlg::SetFundInfo(const std::string& manager, const std::string& fundName, double nav,
                                const std::string& /*totalAssets*/, double /*minSubscription*/,
                                double /*minRedemption*/, double /*buyFee*/, double /*sellFee*/,
                                double unitsAvailable, double /*balance*/, const std::string& logoPath)
{
    FundDialogParts::LoadLogo(*m_logoBitmap, logoPath);
    m_fundNameText->SetLabelText(wxString::FromUTF8(fundName));
    m_managerText->SetLabelText(wxString::FromUTF8(manager));
    m_nav = nav;
    m_navValue->SetLabelText(wxString::FromUTF8(FundOrderMath::RupiahText(m_numbers, 4, nav)));
    m_unitsAvailable = FundOrderMath::AvailableUnits(unitsAvailable);
    m_unitsOwnedValue->SetLabelText(wxString::FromUTF8(FormatNumber(m_numbers, 4, m_unitsAvailable)));
    // The numbers are kept beside the choice, whose entries they match by position; OnSellClick
    // turns the selection back into a number through them.
    m_accountNumbers = FundDialogParts::FillAccounts(
        *m_accountChoice, FundAccountEntries::RedemptionAccounts(m_redeemAccounts));
    // The labels have just changed their texts, so the dialog is sized again around them.
    m_mainSizer->Fit(this);
    Layout();
}

void ReTIKOSellDlg::ApplyColours()
{
    FundDialogParts::PaintDialog(*this, {m_fundNameText, m_managerText, m_navCaption, m_navValue,
                                         m_unitsOwnedCaption, m_unitsOwnedValue, m_unitsCaption,
                                         m_totalCaption, m_totalValue, m_accountCaption, m_agreeCheck});
}

double ReTIKOSellDlg::FieldUnits() const
{
    // The field shows four decimals; the units behind a text the dialog
    // wrote itself (all of a holding of more decimals) are kept exactly.
    const wxString text = m_unitsText->GetValue();
    // With 10.12341 units held, "100%" writes 10.1234 (decimal sign as in the locale) and this
    // returns 10.12341; any edit makes the texts differ and the field is read instead. Before the
    // first ShowUnits the remembered text is empty and stands for 0 units.
    if (text == m_shownText)
        return m_shownUnits;
    return m_unitsField.Value().value_or(0);
}

bool ReTIKOSellDlg::NormaliseUnits()
{
    // A text the dialog wrote itself is not read again. A refused one returns before ShowUnits, so
    // the text, the total and the remembered pair stay as they were.
    if (m_unitsText->GetValue() != m_shownText && m_unitsField.Read().Refused())
        return false;
    // Taken before ShowUnits replaces the remembered pair. With 100 units available, 150 typed
    // becomes 100 and the result is false; 50 typed stays 50 and the result is true.
    const double typed = FieldUnits();
    const double units = FundOrderMath::UnitsToSell(typed, m_unitsAvailable);
    ShowUnits(units);
    m_mainSizer->Fit(this);
    Layout();
    return units == typed;
}

// The share is taken of the units available, not of the field: with 200 available, 25 gives 50
// however often the button is pressed.
void ReTIKOSellDlg::ShowShare(int percent)
{
    ShowUnits(FundOrderMath::ShareOfUnits(m_unitsAvailable, percent));
}

void ReTIKOSellDlg::ShowUnits(double units)
{
    // The text and its units must change together, or FieldUnits would return units that belong to
    // another text.
    m_shownText = wxString::FromUTF8(FormatNumber(m_numbers, 4, units));
    m_shownUnits = units;
    // ChangeValue, unlike SetValue, sends no text event for this write.
    m_unitsText->ChangeValue(m_shownText);
    m_totalValue->SetLabelText(wxString::FromUTF8(FundOrderMath::SaleTotalText(m_numbers, m_nav, units)));
}

void ReTIKOSellDlg::OnUnitsKillFocus(wxFocusEvent& event)
{
    // A press on "Jual" leaves the field to the click, so that units cut
    // there are shown before they can be confirmed.
    if (!m_press.LostToConfirm())
        NormaliseUnits();
    // The text control needs the focus event for its own handling too.
    event.Skip();
}

void ReTIKOSellDlg::OnUnitsEnter(wxCommandEvent& /*event*/)
{
    NormaliseUnits();
}

void ReTIKOSellDlg::OnPercent25Click(wxCommandEvent& /*event*/)
{
    ShowShare(25);
}

void ReTIKOSellDlg::OnPercent50Click(wxCommandEvent& /*event*/)
{
    ShowShare(50);
}

void ReTIKOSellDlg::OnPercent75Click(wxCommandEvent& /*event*/)
{
    ShowShare(75);
}

void ReTIKOSellDlg::OnPercent100Click(wxCommandEvent& /*event*/)
{
    ShowShare(100);
}

void ReTIKOSellDlg::OnAgreeCheck(wxCommandEvent& event)
{
    FundDialogParts::FollowAgreement(*m_sellButton, event);
}

void ReTIKOSellDlg::OnSellClick(wxCommandEvent& /*event*/)
{
    if (!m_unitsField.Validate())
        return;
    // The helper gets functions rather than a number because the units can change while it limits
    // them. m_units is a result only once the dialog has ended with wxID_OK: the account check
    // below can still keep the dialog open.
    if (!FundDialogParts::ConfirmShownValue(
            *m_agreeCheck, [this] { return FieldUnits(); }, [this] { return NormaliseUnits(); },
            "Unit dijual harus lebih dari 0", m_units))
        return;
    const std::string* account = FundDialogParts::ChosenAccount(*m_accountChoice, m_accountNumbers);
    if (account == nullptr)
    {
        FundDialogParts::Tell("Silakan pilih Account tujuan Redemption");
        return;
    }
    m_accountNo = *account;
    EndWith(wxID_OK);
}
