/*
 * Holds what the order dialogs share: the answers of one order and the steps that collect them.
 * SetIpo stores the issuer's links, terms and account, then has the derived dialog show the
 * issuer. On Submit the form is read into the members and checked, the confirmation is shown, and
 * the order dialog ends with wxID_OK only if that one did. The members are overwritten by each
 * check that gets past the volume field, so they count as an order only after wxID_OK.
 */
#include "products/eipo/EIPOOrderEntry.h"

#include <utility>

#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "products/eipo/EIPOIssuerPane.h"
#include "products/eipo/EIPOOrderConfirmationDlg.h"
#include "products/eipo/EIPOOrderForm.h"
#include "products/eipo/EIPOTnC.h"
#include "products/eipo/core/EIPOOrderRules.h"
#include "ui/DialogBase.h"
#include "ui/ModalPrompt.h"
#include "ui/NumberField.h"
#include "ui/core/NumberText.h"

void EIPOOrderEntry::SetIpo(wxString termsHtml, const std::string& code, const std::string& name,
                            const std::string& account, std::string priceText, const std::string& business,
                            const std::string& sector, std::int64_t offeredLots,
                            const std::string& statusText, const std::string& logoFile,
                            const std::string& prospectusLink, const std::string& summaryProspectusLink,
                            const std::string& additionalInfoLink, const std::string& underwriters,
                            int warrantRatio, int stockRatio, const std::string& finalInfoLink)
{
    // The values go in by position, so their order must match the fields of EIPOIssuer; swapping
    // two strings would still compile.
    const EIPOIssuer issuer{code,
                            name,
                            std::move(priceText),
                            business,
                            sector,
                            offeredLots,
                            statusText,
                            logoFile,
                            {prospectusLink, summaryProspectusLink, additionalInfoLink, finalInfoLink},
                            underwriters,
                            warrantRatio,
                            stockRatio};
    m_TermsHtml = std::move(termsHtml);
    m_ProspectusLink = prospectusLink;
    m_SummaryProspectusLink = summaryProspectusLink;
    m_AdditionalInfoLink = additionalInfoLink;
    m_FinalInfoLink = finalInfoLink;
    m_StockCode = code;
    m_Account = account;
    // Comes last because the override reads members set above: ShowIssuer takes the account from
    // m_Account.
    ShowIpo(issuer);
}

void EIPOOrderEntry::ShowIssuer(DialogBase& dialog, EIPOOrderForm& form, EIPOIssuerPane& pane,
                                const EIPOIssuer& issuer, int logoSize) const
{
    form.m_AccountValue->SetLabelText(wxString::FromUTF8(m_Account));
    pane.Fill(issuer, logoSize, m_Numbers);
    // The texts are in place by now, so Fit measures the real contents, and Centre then works with
    // the final size.
    dialog.GetSizer()->Fit(&dialog);
    dialog.Layout();
    dialog.Centre(wxBOTH);
}

EIPOOrderEntry::EIPOOrderEntry(const std::locale& numbers) : m_Numbers(numbers) {}

EIPOOrderEntry::~EIPOOrderEntry() = default;

void EIPOOrderEntry::ReadVolumeOf(const EIPOOrderForm& form, const char* name)
{
    m_VolumeField =
        std::make_unique<NumberField>(*form.m_Volume, name, EIPOOrderRules::VolumeKind(), m_Numbers);
}

bool EIPOOrderEntry::CheckInput(const EIPOOrderForm& form, double price, bool checkPrice)
{
    // Without a call to ReadVolumeOf there is no field and this test is skipped. On failure the
    // answers of the previous check stay as they were.
    if (m_VolumeField && !m_VolumeField->Validate())
        return false;
    m_Lot = EIPOOrderRules::ReadVolume(form.m_Volume->GetValue().utf8_string(), m_Numbers).lots;
    m_Price = price;
    m_IsAffiliated = form.IsYes(EIPOOrderForm::Affiliated);
    m_IsBeneficiary = form.IsYes(EIPOOrderForm::BeneficialOwner);
    m_IsEmployee = form.IsYes(EIPOOrderForm::Employee);
    m_HasReadProspectus = form.IsYes(EIPOOrderForm::ReadProspectus);
    m_AgreedTnc = form.m_Agree->GetValue();
    // An empty message means that the order passed. The members keep the new values even when it
    // did not.
    const std::string message =
        EIPOOrderRules::CheckOrder({m_Price, m_Lot, m_HasReadProspectus, m_AgreedTnc}, checkPrice);
    if (message.empty())
        return true;
    ModalPrompt::ShowMessage(message, wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
    return false;
}

void EIPOOrderEntry::Submit(DialogBase& dialog, const EIPOOrderForm& form, double price, bool checkPrice)
{
    if (!CheckInput(form, price, checkPrice))
        return;
    EIPOOrderConfirmationDlg confirmation(m_Numbers, &dialog, wxID_ANY, "Order Confirmation");
    // The confirmation takes whole numbers, while m_Price and m_Lot stay as double for the caller.
    confirmation.SetOrder(m_StockCode, m_Account, EIPOOrderRules::TruncatedInt(m_Price),
                          EIPOOrderRules::TruncatedInt(m_Lot), m_IsAffiliated, m_IsBeneficiary, m_IsEmployee);
    // Any other result leaves the order dialog open with its input, so the customer can correct it
    // and submit again.
    if (confirmation.ShowPrompt() == wxID_OK)
        dialog.EndWith(wxID_OK);
}

void EIPOOrderEntry::OpenTerms(wxWindow* dialog) const
{
    // Shown without waiting for it to close, so the window has to outlive this call and cannot be
    // a local object.
    auto* terms = new EIPOTnC(dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(800, 600));
    terms->m_Html->SetPage(m_TermsHtml);
    terms->Show(true);
}
