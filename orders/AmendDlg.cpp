/*
 * Shows one open order, takes a new price and volume for it and hands accepted values to a
 * callback. SetOrder fills the labels, the edit fields and the two market views, and keeps the old
 * price and volume for the later check. A click on Amend goes through field validation, the
 * customer's confirmation and the AmendTicket check, in that order; the callback runs inside the
 * confirmation, before the dialog ends. Ask wraps the whole sequence and returns the ended dialog,
 * from which the new values can still be read.
 */
#include "orders/AmendDlg.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "orders/core/AmendTicket.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "ui/ModalPrompt.h"
#include "ui/UltimateGrid.h"
#include "ui/core/NumberText.h"

namespace
{
const wxColour kBuyBackground(128, 0, 0);
const wxColour kOtherBackground(0, 128, 0);

/// Whether the order's command, as a code ("0" B, "2" MB) or as the side the
/// order list shows ("Buy"), is a buy.
bool IsBuy(const wxString& command)
{
    // Both forms occur: Ask turns "0" into "Buy" before SetOrder but passes "2" on as it is.
    return command == "0" || command == "2" || command == "Buy";
}

/// A number the order list wrote in plain digits, as the customer reads numbers.
wxString InUserNumbers(const std::string& plain, const std::locale& numbers)
{
    // The input is read with the classic locale, whatever the customer's own is. A text that does
    // not read as a number is returned unchanged.
    const std::optional<double> value = ReadNumber(plain, std::locale::classic());
    return wxString::FromUTF8(value ? FormatNumber(numbers, 0, *value) : plain);
}
} // namespace

// The base class has created the controls by the time the two number fields take references to
// them. The fields also use m_Numbers, which is declared ahead of them and so is initialised
// first.
AmendDlg::AmendDlg(wxWindow* parent, const OrderLayoutConcerns& concerns, const std::string& skin,
                   wxWindowID /*id*/, const wxPoint& pos, const wxSize& size)
    : AmendDlgUI(parent, concerns, wxID_ANY, "Amend Order", pos, size), m_Numbers(concerns.numbers),
      m_NewPriceField(*m_NewPriceText, *m_NewPriceCaption, AmendTicket::PriceKind(), m_Numbers),
      m_NewVolumeField(*m_NewVolumeText, *m_NewVolumeCaption, AmendTicket::VolumeKind(), m_Numbers)
{
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    for (wxStaticText* label :
         {m_IdxLabel, m_CommandLabel, m_StockLabel, m_PriceLabel, m_VolumeLabel, m_BoardLabel, m_ExpiryLabel})
        label->SetBackgroundColour(kOtherBackground);
    m_QuoteBox->ApplyTheme(skin);
    m_OrderBook->m_grid->ApplyTheme(skin);
    SetSendButtons({m_AmendButton});
}

void AmendDlg::SetOrder(const wxString& idx, const wxString& command, const wxString& stock,
                        const wxString& price, const wxString& volume, const wxString& board,
                        const wxString& expiry)
{
    // Kept in the customer's number format, the same one the edit fields are typed in, so that the
    // check compares like with like.
    m_OldPrice = price;
    m_OldVolume = volume;
    m_IdxLabel->SetLabel(idx);
    m_CommandLabel->SetLabel(command);
    m_StockLabel->SetLabel(stock);
    m_PriceLabel->SetLabel(price);
    m_VolumeLabel->SetLabel(volume);
    m_BoardLabel->SetLabel(board);
    m_ExpiryLabel->SetLabel(expiry);
    // ChangeValue fills the field without sending a text event.
    m_NewPriceText->ChangeValue(price);
    m_NewVolumeText->ChangeValue(volume);
    // An amendment stays on the regular market, whatever board the order is on.
    m_OrderBook->SetStock("OB." + stock + ".RG", false);
    m_QuoteBox->SetStock("SQ." + stock + ".RG");
    const wxColour background = IsBuy(command) ? kBuyBackground : kOtherBackground;
    SetBackgroundColour(background);
    for (wxStaticText* label :
         {m_IdxLabel, m_CommandLabel, m_StockLabel, m_PriceLabel, m_VolumeLabel, m_BoardLabel, m_ExpiryLabel})
        label->SetBackgroundColour(background);
    // FAK and FOK orders carry no price of their own, so the old price is greyed. With "Day" it
    // stays enabled.
    m_PriceLabel->Enable(expiry != "FAK" && expiry != "FOK");
    Layout();
    Refresh();
}

void AmendDlg::OnInitDialog(wxInitDialogEvent& /*event*/) {}

void AmendDlg::OnAmendClick(wxCommandEvent& /*event*/)
{
    // Unreadable numbers stop here, before the customer is asked to confirm.
    if (!NumberField::ValidateAll({&m_NewPriceField, &m_NewVolumeField}))
        return;
    // Out on the customer's OK, inside the question's answer: the question's
    // teardown, the dialog's end and its teardown come after.
    AmendVerdict verdict;
    // Capturing verdict by reference works because the question is modal: the callback runs before
    // this method returns.
    const auto handOn = [this, &verdict]
    {
        verdict = AmendTicket(m_Numbers).Check(m_NewPriceText->GetValue().utf8_string(),
                                               m_NewVolumeText->GetValue().utf8_string(),
                                               m_OldPrice.utf8_string(), m_OldVolume.utf8_string());
        if (verdict.accepted && m_OnAmended)
            m_OnAmended(AmendedValues{verdict.newPrice, verdict.newVolume});
    };
    // On a "no" the dialog stays open with the typed values, and verdict is not looked at.
    if (!ModalPrompt::AskBeforeSending("Are you sure?", "Execute Amend", wxOK | wxCANCEL, this, handOn))
        return;
    // A refusal is told after the question has closed; the callback was not run and m_NewPrice and
    // m_NewVolume keep their former values.
    if (!verdict.accepted)
    {
        ModalPrompt::ShowMessage(wxString::FromUTF8(verdict.refusal), "Error!!", wxOK | wxICON_ERROR, this);
        return;
    }
    // Set after m_OnAmended has run, so that callback must take the values from its argument and
    // not from these members.
    m_NewPrice = wxString::FromUTF8(verdict.newPrice);
    m_NewVolume = wxString::FromUTF8(verdict.newVolume);
    EndWith(Amended);
}

std::unique_ptr<AmendDlg> AmendDlg::Ask(wxWindow& parent, const OrderLayoutConcerns& concerns,
                                        const std::string& skin, const AmendOrder& order, OnAmended onAmended)
{
    auto dialog = std::make_unique<AmendDlg>(&parent, concerns, skin, 0);
    // The order's command code as the customer reads it: its side.
    const wxString side = order.command == "0"   ? wxString("Buy")
                          : order.command == "1" ? wxString("Sell")
                                                 : wxString::FromUTF8(order.command);
    dialog->SetOrder(wxString::FromUTF8(order.jsxId), side, wxString::FromUTF8(order.stock),
                     InUserNumbers(order.price, concerns.numbers),
                     InUserNumbers(order.volume, concerns.numbers), wxString::FromUTF8(order.board),
                     wxString::FromUTF8(order.validity));
    // Must be set before ShowPrompt, which returns after the click that uses it.
    dialog->SetOnAmended(std::move(onAmended));
    dialog->CentreOnParent();
    dialog->ShowPrompt();
    return dialog;
}

void AmendDlg::OnCancelClick(wxCommandEvent& /*event*/)
{
    Dismiss();
}

void AmendDlg::OnDismiss()
{
    // Replaces the usual wxID_CANCEL with the dialog's own code, 16, for which callers test.
    EndWith(Cancelled);
}
