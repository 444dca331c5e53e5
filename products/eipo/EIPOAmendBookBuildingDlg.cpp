/*
 * Drives the book-building amend on top of its layout class. SetOrder fills the labels, the price
 * choice and the volume and asks for the account's limit; the handlers then keep the total in step
 * until Submit stores the new lot and price for the caller. The old price and volume live only as
 * label text, parsed back with the locale that formatted them. SetOrder has to come first, as the
 * price choice is empty until then.
 */
#include "products/eipo/EIPOAmendBookBuildingDlg.h"

#include <cstdint>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "products/eipo/EIPOOrderForm.h"
#include "products/eipo/core/EIPOOrderRules.h"
#include "ui/ModalPrompt.h"
#include "ui/core/NumberText.h"

namespace
{
// SetLabelText escapes ampersands and GetLabelText strips the escapes, so text passed through this
// pair comes back unchanged.
std::string LabelText(const wxStaticText* label)
{
    return label->GetLabelText().utf8_string();
}
} // namespace

// The volume field needs a control the base constructor has already created, and m_Numbers, which
// the class declares ahead of it and so initialises first.
EIPOAmendBookBuildingDlg::EIPOAmendBookBuildingDlg(const Servers& servers, const Session& session,
                                                   const std::locale& numbers, wxWindow* parent,
                                                   wxWindowID id, const wxString& title, const wxPoint& pos,
                                                   const wxSize& size, long style)
    : EIPOAmendBookBuildingUI(parent, id, title, pos, size, style), m_Servers(servers), m_Session(session),
      m_Numbers(numbers),
      m_VolumeField(*m_Rows.m_Volume, "New Vol (Lot)", EIPOOrderRules::VolumeKind(), m_Numbers)
{
    SetSendButtons({m_Rows.m_SubmitButton});
}

void EIPOAmendBookBuildingDlg::SetOrder(const std::string& code, const std::string& companyName,
                                        const std::string& account, std::string priceText, int oldPrice,
                                        int oldLot)
{
    m_Code->SetLabelText(wxString::FromUTF8(code));
    m_CompanyName->SetLabelText(wxString::FromUTF8(companyName));
    m_AccountValue->SetLabelText(wxString::FromUTF8(account));
    m_StockCode = code;
    m_Account = account;
    // The amend's limit failures have always been reported under this label.
    m_LimitRequest.Ask(m_Servers, m_Session, m_Account, "Process EIPO Order Info", m_BookLimit, m_Outstanding,
                       {[this]
                        {
                            // Held() reads the old price and volume labels at the time this runs,
                            // so both must be filled by then.
                            const double room = EIPOOrderRules::AmendRoom(m_BookLimit, m_Outstanding, Held());
                            m_LimitText->SetLabelText(FormatNumber(m_Numbers, 0, room));
                        },
                        [this]
                        {
                            // ChangeValue sends no text event, so the total has to be refreshed by
                            // hand.
                            m_Rows.m_Volume->ChangeValue("0");
                            UpdateTotal();
                        }});
    const EIPOOrderRules::AmendPrices list = EIPOOrderRules::AmendPriceList(priceText, oldPrice);
    m_PriceChoice->Clear();
    for (const int price : list.prices)
        m_PriceChoice->Append(FormatNumber(m_Numbers, 0, price));
    // A negative selection leaves no price chosen, and ChosenPrice() then gives 0.
    if (list.selection >= 0)
        m_PriceChoice->SetSelection(list.selection);
    // Shows the price AmendPriceList returned, not the argument; Held() multiplies this figure.
    m_OldPrice->SetLabelText(FormatNumber(m_Numbers, 0, list.oldPrice));
    const std::string lotText = FormatNumber(m_Numbers, 0, oldLot);
    m_Rows.m_Volume->ChangeValue(lotText);
    m_OldVolume->SetLabelText(lotText);
    UpdateTotal();
    Layout();
}

double EIPOAmendBookBuildingDlg::ChosenPrice() const
{
    if (m_PriceChoice->GetSelection() == wxNOT_FOUND)
        return 0;
    return ParseNumber(m_PriceChoice->GetStringSelection().utf8_string(), m_Numbers);
}

// Values the open order from its labels: 5 lots at 200 give 5 x 200 x 100 = 100,000.
double EIPOAmendBookBuildingDlg::Held() const
{
    return ParseNumber(LabelText(m_OldVolume), m_Numbers) * ParseNumber(LabelText(m_OldPrice), m_Numbers) *
           EIPOOrderRules::kLotShares;
}

void EIPOAmendBookBuildingDlg::UpdateTotal()
{
    EIPOOrderForm::ShowTotal(*m_Rows.m_Volume, *m_Total, ChosenPrice(), m_Numbers);
}

void EIPOAmendBookBuildingDlg::OnPriceKillFocus(wxFocusEvent& event)
{
    UpdateTotal();
    // Skipped so that the native control also sees the focus loss.
    event.Skip();
}

void EIPOAmendBookBuildingDlg::OnPriceChoice(wxCommandEvent& event)
{
    UpdateTotal();
    event.Skip();
}

void EIPOAmendBookBuildingDlg::OnVolumeKillFocus(wxFocusEvent& event)
{
    UpdateTotal();
    event.Skip();
}

void EIPOAmendBookBuildingDlg::OnAllLimit(wxCommandEvent& /*event*/)
{
    // The price is demanded only while there is room; without room the click goes on, with price 0
    // if none is chosen.
    if (EIPOOrderRules::HasRoom(m_BookLimit, m_Outstanding) && m_PriceChoice->GetSelection() == wxNOT_FOUND)
    {
        ModalPrompt::ShowMessage("Please Choose Price", "Warning", wxOK | wxCENTRE, nullptr);
        return;
    }
    const std::int64_t lots = EIPOOrderRules::AllLimitLots(m_BookLimit, m_Outstanding, ChosenPrice(), Held());
    m_Rows.m_Volume->ChangeValue(FormatNumber(m_Numbers, 0, static_cast<double>(lots)));
    UpdateTotal();
}

void EIPOAmendBookBuildingDlg::OnSubmit(wxCommandEvent& /*event*/)
{
    if (!m_VolumeField.Validate())
        return;
    const double lot = m_VolumeField.Value().value_or(0);
    const double price = ChosenPrice();
    // An empty text means the amend is accepted; any other is shown and the dialog stays open for
    // a correction.
    if (const std::string refusal = EIPOOrderRules::CheckAmend(price, lot, true); !refusal.empty())
    {
        ModalPrompt::ShowMessage(refusal, wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
        return;
    }
    // Stored only after both checks, so a dialog closed without a successful Submit leaves the
    // results at 0.
    m_NewLot = lot;
    m_NewPrice = price;
    EndWith(wxID_OK);
}

void EIPOAmendBookBuildingDlg::OnClose(wxCommandEvent& /*event*/)
{
    Dismiss();
}
