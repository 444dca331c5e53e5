/*
 * Runs the book building order on top of the layout base and the shared order entry base. ShowIpo
 * asks for the account's limit, fills the price list and shows the issuer. From then on
 * ChosenPrice is the single source of the price: the total, the input check, "All Limit" and
 * Submit each read it afresh from the selection.
 */
#include "products/eipo/EIPOBookBuildingDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "products/eipo/core/EIPOOrderRules.h"
#include "ui/ModalPrompt.h"
#include "ui/core/NumberText.h"
#include "ui/core/WebLink.h"

namespace
{
constexpr int kBookBuildingLogoSize = 72;
}

// `servers` and `session` are kept by reference and must outlive the dialog. The layout base is
// built first, so m_Form and m_SubmitButton exist when the body uses them.
EIPOBookBuildingDlg::EIPOBookBuildingDlg(const Servers& servers, const Session& session,
                                         const std::locale& numbers, wxWindow* parent, wxWindowID id,
                                         const wxString& title, const wxPoint& pos, const wxSize& size,
                                         long style)
    : EIPOBookBuildingUI(parent, id, title, pos, size, style), EIPOOrderEntry(numbers), m_Servers(servers),
      m_Session(session)
{
    ReadVolumeOf(m_Form, "Volume (Lot)");
    SetSendButtons({m_SubmitButton});
}

void EIPOBookBuildingDlg::ShowIpo(const EIPOIssuer& issuer)
{
    // The callbacks capture `this` and read the members the request was given. The second one
    // resets the volume with ChangeValue, which sends no text event, so it has to refresh the
    // total itself.
    m_LimitRequest.Ask(
        m_Servers, m_Session, m_Account, "Process EIPO Cust Limit", m_BookLimit, m_Outstanding,
        {[this]
         { m_LimitText->SetLabelText(EIPOOrderRules::LimitText(m_BookLimit, m_Outstanding, m_Numbers)); },
         [this]
         {
             m_Form.m_Volume->ChangeValue("0");
             UpdateTotal();
         }});
    // Clearing also drops the selection, so ChosenPrice gives 0 until a price is picked.
    m_BookPrice->Clear();
    for (const int price : EIPOOrderRules::BookPriceList(issuer.priceText))
        m_BookPrice->Append(FormatNumber(m_Numbers, 0, price));
    ShowIssuer(*this, m_Form, m_Issuer, issuer, kBookBuildingLogoSize);
}

double EIPOBookBuildingDlg::ChosenPrice() const
{
    if (m_BookPrice->GetSelection() == wxNOT_FOUND)
        return 0;
    // Reads back the text ShowIpo wrote, so both must use the same locale: with comma grouping,
    // 1500 is listed as "1,500" and has to parse as 1500 again.
    return ParseNumber(m_BookPrice->GetStringSelection().utf8_string(), m_Numbers);
}

void EIPOBookBuildingDlg::UpdateTotal()
{
    m_Form.UpdateTotal(ChosenPrice(), m_Numbers);
}

bool EIPOBookBuildingDlg::CheckInput()
{
    // The base must be named, because this class's own CheckInput hides the one with three
    // arguments.
    return EIPOOrderEntry::CheckInput(m_Form, ChosenPrice(), true);
}

void EIPOBookBuildingDlg::OnPriceKillFocus(wxFocusEvent& event)
{
    // Repeats what OnPriceChoice did if the selection changed; recomputing from the same input is
    // harmless. Skip lets the control finish its own focus handling.
    UpdateTotal();
    event.Skip();
}

void EIPOBookBuildingDlg::OnVolumeKillFocus(wxFocusEvent& event)
{
    UpdateTotal();
    event.Skip();
}

void EIPOBookBuildingDlg::OnPriceChoice(wxCommandEvent& event)
{
    UpdateTotal();
    event.Skip();
}

void EIPOBookBuildingDlg::OnAllLimit(wxCommandEvent& /*event*/)
{
    // A missing price is only complained about when there is room to fill. With no room the code
    // goes on, and AllLimitLots may then be given a price of 0.
    if (EIPOOrderRules::HasRoom(m_BookLimit, m_Outstanding) && m_BookPrice->GetSelection() == wxNOT_FOUND)
    {
        ModalPrompt::ShowMessage("Please Choose Price", "Warning", wxOK | wxCENTRE, nullptr);
        return;
    }
    const std::int64_t lots = EIPOOrderRules::AllLimitLots(m_BookLimit, m_Outstanding, ChosenPrice());
    m_Form.m_Volume->ChangeValue(FormatNumber(m_Numbers, 0, static_cast<double>(lots)));
    UpdateTotal();
}

void EIPOBookBuildingDlg::OnAffiliatedHelp(wxCommandEvent& /*event*/)
{
    m_Form.ShowHelp(EIPOOrderForm::Affiliated);
}

void EIPOBookBuildingDlg::OnBeneficialOwnerHelp(wxCommandEvent& /*event*/)
{
    m_Form.ShowHelp(EIPOOrderForm::BeneficialOwner);
}

void EIPOBookBuildingDlg::OnEmployeeHelp(wxCommandEvent& /*event*/)
{
    m_Form.ShowHelp(EIPOOrderForm::Employee);
}

void EIPOBookBuildingDlg::OnTermsAndConditions(wxCommandEvent& /*event*/)
{
    OpenTerms(this);
}

void EIPOBookBuildingDlg::OnProspectusDClick(wxMouseEvent& /*event*/)
{
    OpenWebLink(m_ProspectusLink);
}

void EIPOBookBuildingDlg::OnSummaryProspectusDClick(wxMouseEvent& /*event*/)
{
    OpenWebLink(m_SummaryProspectusLink);
}

void EIPOBookBuildingDlg::OnAdditionalInfoDClick(wxMouseEvent& /*event*/)
{
    OpenWebLink(m_AdditionalInfoLink);
}

void EIPOBookBuildingDlg::OnFinalInfoDClick(wxMouseEvent& /*event*/)
{
    OpenWebLink(m_FinalInfoLink);
}

void EIPOBookBuildingDlg::OnSubmit(wxCommandEvent& /*event*/)
{
    // The price is parsed at the click, so Submit gets the current selection and does not depend
    // on the last total shown.
    Submit(*this, m_Form, ChosenPrice(), true);
}
