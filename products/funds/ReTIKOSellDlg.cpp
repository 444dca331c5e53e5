#include "products/funds/ReTIKOSellDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "products/funds/FundDialogParts.h"
#include "products/funds/core/FundAccountEntries.h"
#include "products/funds/core/FundOrderMath.h"
#include "ui/core/NumberText.h"

ReTIKOSellDlg::ReTIKOSellDlg(wxWindow* parent, const DataTable& redeemAccounts, const std::locale& numbers,
                             wxWindowID /*id*/, const wxString& title, const wxPoint& pos, const wxSize& size,
                             long /*style*/)
    : ReTIKOSellDlgUI(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE),
      m_redeemAccounts(redeemAccounts), m_numbers(numbers)
{
    SetSendButtons({m_sellButton});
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
    m_accountNumbers = FundDialogParts::FillAccounts(
        *m_accountChoice, FundAccountEntries::RedemptionAccounts(m_redeemAccounts));
    m_mainSizer->Fit(this);
    Layout();
}

void ReTIKOSellDlg::ApplyColours()
{
    FundDialogParts::PaintDialog(*this, {m_fundNameText, m_managerText, m_navCaption, m_navValue,
                                         m_unitsOwnedCaption, m_unitsOwnedValue, m_unitsCaption,
                                         m_totalCaption, m_totalValue, m_accountCaption, m_agreeCheck});
}

void ReTIKOSellDlg::NormaliseUnits()
{
    const double typed = ParseNumber(m_unitsText->GetValue().utf8_string(), m_numbers);
    ShowUnits(FundOrderMath::UnitsToSell(typed, m_unitsAvailable));
}

void ReTIKOSellDlg::ShowShare(int percent)
{
    ShowUnits(FundOrderMath::ShareOfUnits(m_unitsAvailable, percent));
}

void ReTIKOSellDlg::ShowUnits(double units)
{
    m_unitsText->ChangeValue(wxString::FromUTF8(FormatNumber(m_numbers, 4, units)));
    m_totalValue->SetLabelText(wxString::FromUTF8(FundOrderMath::SaleTotalText(m_numbers, m_nav, units)));
}

void ReTIKOSellDlg::OnUnitsKillFocus(wxFocusEvent& event)
{
    NormaliseUnits();
    m_mainSizer->Fit(this);
    Layout();
    event.Skip();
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
    if (!m_agreeCheck->IsChecked())
    {
        FundDialogParts::Tell("Silakan centang untuk menyetujui syarat dan ketentuan yang berlaku");
        return;
    }
    // Enter in the field reaches here without the field losing the focus:
    // what goes out is never more than the holding, nor a holding of more
    // than four decimals rounded up in the field.
    NormaliseUnits();
    m_units = FundOrderMath::UnitsToSell(ParseNumber(m_unitsText->GetValue().utf8_string(), m_numbers),
                                         m_unitsAvailable);
    if (!(m_units > 0))
    {
        FundDialogParts::Tell("Unit dijual harus lebih dari 0");
        return;
    }
    const std::string* account = FundDialogParts::ChosenAccount(*m_accountChoice, m_accountNumbers);
    if (account == nullptr)
    {
        FundDialogParts::Tell("Silakan pilih Account tujuan Redemption");
        return;
    }
    m_accountNo = *account;
    EndWith(wxID_OK);
}
