/*
 * Copies an order form's state into the controls of its window, in one pass per Show call. The
 * helpers compare before they write, so a control that already matches is left alone. Stock, price
 * and volume are also compared with the value last taken from the form, which the m_Shown members
 * keep between calls. Visibility changes are gathered during the pass and answered with a single
 * layout at the end.
 */
#include "orders/OrderFormMirror.h"

#include <utility>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>

#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "ui/CustomButton.h"
#include "ui/OrderBoardPanel.h"
#include "ui/TIKOProStockCombo.h"

namespace
{
wxColour FormColourOf(const FormColour& colour)
{
    return {static_cast<unsigned char>(colour.red), static_cast<unsigned char>(colour.green),
            static_cast<unsigned char>(colour.blue)};
}

// Reads the window's own flag: IsEnabled would also be false under a disabled parent and lead to
// needless Enable calls.
void EnableWhen(wxWindow* window, bool enabled)
{
    if (window->IsThisEnabled() != enabled)
        window->Enable(enabled);
}

void SelectWhenOther(OrderBoardPanel* panel, int selection)
{
    if (panel->GetSelection() != selection)
        panel->SetSelection(selection);
}

// Tells a change made by the form from one made by the user. While the form still holds the "100"
// last taken from it, a field the user turned into "105" is left alone. Once the form holds "105"
// too, that is recorded, and nothing is written because the field already reads so. An empty
// `shown` equals no value, so a first call passes the first test.
template <typename Value, typename Read, typename Write>
void ShowEdited(std::optional<Value>& shown, const Value& wanted, Read read, Write write)
{
    if (shown == wanted)
        return;
    shown = wanted;
    if (read() != wanted)
        write(wanted);
}
} // namespace

OrderFormMirror::OrderFormMirror(OrderFormControls controls) : m_Controls(std::move(controls)) {}

std::optional<bool> OrderFormMirror::StepKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_UP || key == WXK_DOWN)
        return key == WXK_UP;
    // Up and Down are not skipped, so the control's default handling of them does not run.
    event.Skip();
    return std::nullopt;
}

void OrderFormMirror::ShowLabel(wxWindow* window, const std::string& text)
{
    const wxString label = wxString::FromUTF8(text);
    if (window->GetLabel() != label)
    {
        window->SetLabel(label);
        window->Refresh();
    }
}

void OrderFormMirror::Show(const AdvancedOrderForm& form)
{
    const OrderFormControls& c = m_Controls;
    const AdvancedOrderView& view = form.GetView();
    bool shownChanged = false;

    c.dialog->SetTitle(wxString::FromUTF8(form.GetTitle()));
    if (c.side->GetSelection() != form.GetSide())
        c.side->SetSelection(form.GetSide());
    // The one control that may be null; the others are used unchecked and must be set.
    if (c.orderType != nullptr)
        SelectWhenOther(c.orderType, form.GetOrderType());
    SelectWhenOther(c.board, form.GetBoard());
    SelectWhenOther(c.validity, form.GetValidity());
    for (int toggle = 0; toggle < 4; ++toggle)
    {
        wxToggleButton* button = c.validity->GetToggle(toggle);
        ShowLabel(button, view.validityLabels[toggle]);
        // Show returns true only when the visibility changed. With `|=` the call runs for each
        // toggle, where `||` would skip it once the flag is set.
        shownChanged |= button->Show(view.validityShown[toggle]);
    }

    ShowEdited(
        m_ShownStock, wxString::FromUTF8(form.GetStockText()), [&c] { return c.stock->GetValue(); },
        [&c](const wxString& text) { c.stock->SetText(text); });
    // ChangeValue sends no text event, so this write does not come back as if the user had typed.
    ShowEdited(
        m_ShownPrice, wxString::FromUTF8(form.GetPriceText()), [&c] { return c.price->GetValue(); },
        [&c](const wxString& text) { c.price->ChangeValue(text); });
    ShowEdited(
        m_ShownVolume, form.GetVolume(), [&c] { return c.volume->GetValue(); },
        [&c](int volume) { c.volume->SetValue(volume); });
    EnableWhen(c.price, view.priceEnabled);
    if (c.priceStepper->GetValue() != form.GetPriceStep())
        c.priceStepper->SetValue(form.GetPriceStep());

    shownChanged |= c.allLimit->Show(view.allLimitShown);
    EnableWhen(c.allLimit, view.allLimitEnabled);
    shownChanged |= c.allCash->Show(view.allCashShown);
    EnableWhen(c.allCash, view.allCashEnabled);
    ShowLabel(c.allCash, view.allCashLabel);
    ShowLabel(c.autoOrder, view.autoLabel);
    if (c.autoOrder->GetValue() != view.autoTicked)
        c.autoOrder->SetValue(view.autoTicked);
    ShowLabel(c.fractionLabel, view.fractionLabel);

    ShowLabel(c.stockValue, view.stockValue);
    ShowLabel(c.transFee, view.transFee);
    ShowLabel(c.netCaption, view.netCaption);
    ShowLabel(c.net, view.net);
    ShowLabel(c.available, view.available);

    if (m_ShownBackground != view.background)
    {
        m_ShownBackground = view.background;
        const wxColour background = FormColourOf(view.background);
        for (wxWindow* window : c.sideColoured)
        {
            window->SetBackgroundColour(background);
            window->Refresh();
        }
    }

    // The two market panels are given a stock only when the form's key differs from theirs,
    // however often Show runs.
    const wxString quoteKey = wxString::FromUTF8(form.GetQuoteKey());
    if (c.quote->GetKey() != quoteKey)
        c.quote->SetStock(quoteKey);
    const wxString bookKey = wxString::FromUTF8(form.GetBookKey());
    if (c.book->GetKey() != bookKey)
        c.book->SetStock(bookKey, false);

    if (shownChanged)
    {
        c.dialog->Layout();
        c.dialog->Refresh();
    }
}
