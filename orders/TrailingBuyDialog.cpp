/*
 * Keeps one trigger price in three places: the text field, the spin button and m_TriggerPrice,
 * which the field's validator uses. Keys, spin clicks and ladder clicks go through ShowTrigger,
 * which sets all three, while typing leaves the text alone and updates the other two. Everything
 * else, such as volume, fractions, execute and cancel, is handed to m_Controller. The price is
 * read from the text again when an order is executed.
 */
#include "orders/TrailingBuyDialog.h"

#include <optional>

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "orders/OrderFormEditor.h"
#include "orders/core/TrailingOrderTicket.h"
#include "settings/AppConfig.h"
#include "ui/OrderBoardPanelEvent.h"
#include "ui/PriceSelectEvent.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/core/NumberText.h"

// Members are initialised in the order the header declares them. m_TriggerField takes m_Numbers
// and the address of m_TriggerPrice, so both must stay declared before it. The controls it refers
// to already exist, made by the base class.
TrailingBuyDialog::TrailingBuyDialog(wxWindow* parent, const Services& services, wxWindowID id,
                                     const wxString& title, const wxPoint& pos, const wxSize& size,
                                     long style)
    : TrailingBuyDialogUI(parent, services.layout, id, title, pos, size, style),
      m_Fractions(PriceFractions::FromSettings(services.settings.Get().m_FractionLimit,
                                               services.settings.Get().m_FractionValue)),
      m_Numbers(services.layout.numbers),
      m_TriggerField(*m_TriggerText, *m_TriggerCaption, TrailingOrderTicket::TriggerPriceKind(), m_Numbers,
                     &m_TriggerPrice),
      m_Controller(*this, services, false)
{
    m_PriceSpin->SetRange(0, PriceFractions::kMaxPrice);
    Bind(EVT_TIKOPRO_COMBO, &TrailingOrderController::OnComboSelect, &m_Controller);
    Bind(EVT_ORDERBOARDPANEL, &TrailingOrderController::OnBoardSelect, &m_Controller);
    Bind(EVT_PRICE_SELECT, &TrailingBuyDialog::OnPriceSelect, this);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            // A refused trigger text stops here and the controller is not called. It receives a
            // function rather than a number, so the price is read when the controller asks for it.
            if (m_TriggerField.Validate())
                m_Controller.OnExecute([this] { return GetTriggerPrice(); });
        },
        ID_EXECUTE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Dismiss(); }, ID_CANCEL);
}

void TrailingBuyDialog::SetOrder(int /*side*/, const wxString& account, const wxString& stockCode,
                                 int /*board*/, double price)
{
    m_Controller.SetOrder(account, stockCode);
    // A price of 0 or below leaves the present trigger as it is.
    if (price > 0)
    {
        m_TriggerPrice = price;
        // A hidden dialog gets the value from the validator when it is shown; a visible one has to
        // be told now.
        if (IsShown())
            m_TriggerText->GetValidator()->TransferToWindow();
    }
}

int TrailingBuyDialog::GetTriggerPrice() const
{
    // Reads the text on screen, not m_TriggerPrice, which still holds the last accepted number
    // when the text is refused.
    return TrailingOrderTicket::ReadTriggerPrice(m_TriggerText->GetValue().utf8_string(), m_Numbers);
}

void TrailingBuyDialog::ShowTrigger(int price)
{
    // Kept for the validator too, which writes it into the field when the dialog is shown.
    m_TriggerPrice = price;
    m_PriceSpin->SetValue(price);
    // ChangeValue sends no text event, unlike SetValue. OnTriggerText therefore does not run and
    // the spin button keeps exactly the price set above.
    m_TriggerText->ChangeValue(wxString::FromUTF8(FormatNumber(m_Numbers, 0, price)));
}

void TrailingBuyDialog::StepTrigger(bool up)
{
    // Steps start from the spin button, which holds the last accepted price, so they work even
    // while the field is empty or unreadable.
    const int price = m_PriceSpin->GetValue();
    ShowTrigger(up ? m_Fractions.StepUp(price) : m_Fractions.StepDown(price));
}

void TrailingBuyDialog::OnTriggerKeyDown(wxKeyEvent& event)
{
    // The condition asks whether there is a step at all; an optional holding false still enters
    // and steps down.
    if (const std::optional<bool> up = OrderFormEditor::StepKey(event))
        StepTrigger(*up);
}

void TrailingBuyDialog::OnTriggerText(wxCommandEvent& event)
{
    // The field keeps what is typed; the spin button holds it on the step grid.
    const std::optional<double> typed =
        ReadTypedNumber(event.GetString().utf8_string(), m_Numbers, TrailingOrderTicket::TriggerPriceKind())
            .Value();
    if (typed)
    {
        m_TriggerPrice = *typed;
        // The cast drops any decimals before the rounding. m_TriggerPrice keeps the number as
        // typed, so the two may differ until the next step.
        m_PriceSpin->SetValue(m_Fractions.RoundToStep(static_cast<int>(*typed)));
    }
}

void TrailingBuyDialog::OnPriceSpinTrack(wxSpinEvent& event)
{
    // The control's own change of value is refused; its value moves through the SetValue calls in
    // this class.
    event.Veto();
}

void TrailingBuyDialog::OnPriceSpinDown(wxSpinEvent& event)
{
    event.Veto();
    // wxGTK puts a vetoed value back after the handler: the step lands once the click is over.
    CallAfter([this] { StepTrigger(false); });
}

void TrailingBuyDialog::OnPriceSpinUp(wxSpinEvent& event)
{
    event.Veto();
    CallAfter([this] { StepTrigger(true); });
}

void TrailingBuyDialog::OnPriceSelect(PriceSelectEvent& event)
{
    // The chosen price is taken as it comes, with no rounding to a step.
    ShowTrigger(event.GetPrice());
}

void TrailingBuyDialog::OnVolumeKeyDown(wxKeyEvent& event)
{
    m_Controller.OnVolumeKey(event);
}

void TrailingBuyDialog::OnVolumeSetFocus(wxFocusEvent& event)
{
    // Skipped so that the native control still does its own focus handling.
    event.Skip();
    m_Controller.NoticeMissing(false);
}

void TrailingBuyDialog::OnVolumeSpin(wxSpinEvent& /*event*/) {}

void TrailingBuyDialog::OnTriggerSetFocus(wxFocusEvent& event)
{
    event.Skip();
    m_Controller.NoticeMissing(true);
}

void TrailingBuyDialog::OnPercentSetFocus(wxFocusEvent& event)
{
    event.Skip();
    // NoticeMissing runs first on each visit, and the empty price is mentioned only if it returned
    // true.
    if (m_Controller.NoticeMissing(true) && m_TriggerText->GetValue().empty())
        m_Controller.Notify("Trigger price", "Please Input Price");
}

void TrailingBuyDialog::OnFractionKeyDown(wxKeyEvent& event)
{
    m_Controller.OnFractionKey(event);
}

void TrailingBuyDialog::OnFractionSpin(wxSpinEvent& /*event*/) {}

void TrailingBuyDialog::OnDismiss()
{
    m_Controller.OnCancel();
}
