/*
 * Drives the amend of an order at a fixed price, where only the volume can change. SetOrder fills
 * the labels and the volume, leaving the volume field tidied and the total shown; Submit checks
 * the lot and stores the results for the caller. No limit is asked for here.
 */
#include "products/eipo/EIPOAmendOfferingDlg.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "products/eipo/EIPOOrderForm.h"
#include "products/eipo/core/EIPOOrderRules.h"
#include "ui/ModalPrompt.h"
#include "ui/core/NumberText.h"

EIPOAmendOfferingDlg::EIPOAmendOfferingDlg(const std::locale& numbers, wxWindow* parent, wxWindowID id,
                                           const wxString& title, const wxPoint& pos, const wxSize& size,
                                           long style)
    : EIPOAmendOfferingUI(parent, id, title, pos, size, style), m_Numbers(numbers),
      m_VolumeField(*m_Rows.m_Volume, "Vol (Lot)", EIPOOrderRules::VolumeKind(), m_Numbers)
{
    SetSendButtons({m_Rows.m_SubmitButton});
}

void EIPOAmendOfferingDlg::SetOrder(const std::string& code, const std::string& companyName,
                                    const std::string& account, int price, int oldLot)
{
    m_Code->SetLabelText(wxString::FromUTF8(code));
    m_CompanyName->SetLabelText(wxString::FromUTF8(companyName));
    m_AccountValue->SetLabelText(wxString::FromUTF8(account));
    m_StockCode = code;
    m_Account = account;
    m_PriceValue->SetLabelText(FormatNumber(m_Numbers, 0, price));
    // The same text goes into the field and the old-volume label, so the new volume starts out
    // equal to the old.
    const std::string lotText = FormatNumber(m_Numbers, 0, oldLot);
    m_Rows.m_Volume->ChangeValue(lotText);
    m_OldVolume->SetLabelText(lotText);
    UpdateTotal();
    Layout();
}

// Until Submit the label is the only place the price is kept. It was written from an int with no
// decimals, so reading it back with the same locale loses no fraction.
double EIPOAmendOfferingDlg::ShownPrice() const
{
    return ParseNumber(m_PriceValue->GetLabelText().utf8_string(), m_Numbers);
}

void EIPOAmendOfferingDlg::UpdateTotal()
{
    EIPOOrderForm::ShowTotal(*m_Rows.m_Volume, *m_Total, ShownPrice(), m_Numbers);
}

void EIPOAmendOfferingDlg::OnVolumeKillFocus(wxFocusEvent& event)
{
    UpdateTotal();
    event.Skip();
}

void EIPOAmendOfferingDlg::OnSubmit(wxCommandEvent& /*event*/)
{
    if (!m_VolumeField.Validate())
        return;
    // A field without a value counts as 0 lots and is left to CheckAmend to judge.
    const double lot = m_VolumeField.Value().value_or(0);
    // There is no price to choose, so 0 is passed along with false, where the book-building dialog
    // passes its chosen price and true.
    if (const std::string refusal = EIPOOrderRules::CheckAmend(0, lot, false); !refusal.empty())
    {
        ModalPrompt::ShowMessage(refusal, wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
        return;
    }
    // Set only once the lot is accepted; until then both results keep their initial 0.
    m_NewLot = lot;
    m_Price = ShownPrice();
    EndWith(wxID_OK);
}

void EIPOAmendOfferingDlg::OnClose(wxCommandEvent& /*event*/)
{
    Dismiss();
}
