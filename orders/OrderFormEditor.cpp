/*
 * Connects the controls of an order window with an AdvancedOrderForm, which holds the state and
 * the rules. An event method such as OnPriceText hands the input to the form and then calls Show,
 * which copies the form's view back into the controls. Show records what it last copied in the
 * m_Shown members, so that a field being edited is not overwritten without a change in the form.
 * SetUp has to run before ValidateFields and the Typed readers, because it creates the number
 * fields they use. Work that would clash with the toolkit's own handling of an event is put off
 * with CallAfter until that event is over.
 */
#include "orders/OrderFormEditor.h"

#include <utility>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>

#include "engine/reference/ReferenceData.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "settings/AppConfig.h"
#include "ui/CustomButton.h"
#include "ui/NumberField.h"
#include "ui/OrderBoardPanel.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
wxColour FormColourOf(const FormColour& colour)
{
    return {static_cast<unsigned char>(colour.red), static_cast<unsigned char>(colour.green),
            static_cast<unsigned char>(colour.blue)};
}

// IsThisEnabled reads the window's own flag. IsEnabled would also be false under a disabled
// parent, and the comparison would then go wrong while the whole dialog is disabled.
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

// `shown` is the form's value last copied, not the field's content. While the form's value stays
// the same the field is left alone, even if it shows something else. Example: 10 is recorded, the
// user types 25 and the form takes it; 25 is recorded, the field already reads 25, and nothing is
// written, so the caret stays. An empty `shown`, as at the start or after ForgetStock, equals no
// value and so leads on to the comparison with the field.
template <typename Value, typename Read, typename Write>
void ShowEdited(std::optional<Value>& shown, const Value& wanted, Read read, Write write)
{
    if (shown == wanted)
        return;
    // Recorded before the write: if writing raises an event that calls Show again, the nested call
    // finds the value already recorded and returns.
    shown = wanted;
    if (read() != wanted)
        write(wanted);
}
} // namespace

OrderFormEditor::OrderFormEditor(AdvancedOrderForm& form, AppConfig& settings, OrderFormControls controls)
    : m_Form(form), m_Settings(settings), m_Controls(std::move(controls))
{
}

// Defined here because unique_ptr needs the complete NumberField to delete it, and the header only
// declares that class.
OrderFormEditor::~OrderFormEditor() = default;

void OrderFormEditor::SetUp(double& price, DataTable& accountTable)
{
    const OrderFormControls& c = m_Controls;
    c.priceStepper->SetRange(0, PriceFractions::kMaxPrice);
    const std::locale& numbers = m_Form.GetNumbers();
    m_PriceField = std::make_unique<NumberField>(*c.price, *c.priceCaption, AdvancedOrderForm::PriceKind(),
                                                 numbers, &price);
    // Whole takes the maximum before the minimum. Both are read from the control once, so a range
    // set on the spin control later does not reach the field.
    m_VolumeField = std::make_unique<NumberField>(
        *c.volume, *c.volumeCaption, NumberFieldKind::Whole(c.volume->GetMax(), c.volume->GetMin()), numbers);
    m_FractionField = std::make_unique<NumberField>(
        *c.fractions, "Fraction(s)", NumberFieldKind::Whole(c.fractions->GetMax(), c.fractions->GetMin()),
        numbers);

    // A click on the ladder here selects a price and nothing else.
    c.book->m_AllowOrderActions = false;
    c.account->SetDataTable(&accountTable);

    const AppConfig::Values settings = m_Settings.Get();
    // The form gets the presets first, as ApplyDefaultPreset below relies on them.
    m_Form.SetPresets(settings.m_PresetVol, settings.m_DefaultVol);
    for (int preset = 0; preset < PresetVolumes::Count; ++preset)
        c.presetSpins[preset]->SetValue(settings.m_PresetVol[preset]);
    // A stored default outside 0 to Count - 1 would index past the radios; in that case no radio
    // is checked here and no preset is applied.
    if (settings.m_DefaultVol >= 0 && settings.m_DefaultVol < PresetVolumes::Count)
    {
        // Checking a radio from code sends no event, so ChoosePreset does not run and the form has
        // to be told separately.
        c.presetRadios[settings.m_DefaultVol]->SetValue(true);
        m_Form.ApplyDefaultPreset();
    }
}

bool OrderFormEditor::ValidateFields()
{
    return NumberField::ValidateAll({m_PriceField.get(), m_VolumeField.get(), m_FractionField.get()});
}

std::optional<double> OrderFormEditor::TypedPrice() const
{
    return m_PriceField->Value();
}

// The field reads as a double and the cast cuts toward zero, so 12.9 would become 12. A field
// without a clean value stays nullopt rather than turning into 0, which a caller could take for a
// typed number.
std::optional<int> OrderFormEditor::TypedVolume() const
{
    const std::optional<double> volume = m_VolumeField->Value();
    return volume ? std::optional<int>(static_cast<int>(*volume)) : std::nullopt;
}

std::optional<int> OrderFormEditor::TypedFractions() const
{
    const std::optional<double> fractions = m_FractionField->Value();
    return fractions ? std::optional<int>(static_cast<int>(*fractions)) : std::nullopt;
}

void OrderFormEditor::Paint(const std::string& skin, std::initializer_list<wxWindow*> texts,
                            std::initializer_list<wxWindow*> panels,
                            std::initializer_list<CustomButton*> buttons)
{
    const wxColour background(0, 0, 0);
    const wxColour text(240, 240, 240);
    // The dialog is also among the side-coloured windows, and Show colours those only when the
    // form's background changes. Painting after the first Show would therefore leave the dialog
    // black until the next such change.
    m_Controls.dialog->SetBackgroundColour(background);
    for (wxWindow* window : texts)
        window->SetForegroundColour(text);
    for (wxWindow* window : panels)
        window->SetBackgroundColour(background);
    for (CustomButton* button : buttons)
    {
        button->FaceColour = background;
        button->TextColour = text;
        button->FocusFaceColour = wxColour(40, 40, 40);
        button->Refresh();
    }
    m_Controls.quote->ApplyTheme(skin);
    m_Controls.book->m_grid->ApplyTheme(skin);
}

void OrderFormEditor::UseStockList(ReferenceData& reference, bool oneDay)
{
    // m_OneDayList starts empty, which equals neither true nor false, so the first call sets a
    // table in either case. Later calls swap it only when the kind of account changes.
    if (m_OneDayList == oneDay)
        return;
    m_OneDayList = oneDay;
    m_Controls.stock->SetDataTable(oneDay ? &reference.GetOneDayStockListTable()
                                          : &reference.GetStockListTable());
}

void OrderFormEditor::OnPriceKey(wxKeyEvent& event)
{
    if (const std::optional<bool> up = StepKey(event))
    {
        m_Form.StepPrice(*up);
        Show();
    }
}

void OrderFormEditor::OnPriceText(const wxString& text)
{
    m_Form.SetPriceText(text.utf8_string());
    Show();
}

// The delayed step waits in the dialog's own event queue. The editor is a member of that window,
// so a step still pending when the window is destroyed is dropped with it and does not run on a
// dead editor.
void OrderFormEditor::OnStepper(wxSpinEvent& event, bool up)
{
    event.Veto();
    // wxGTK puts the vetoed value back after the handler returns, and a value
    // set inside the handler is put back too and starts another step (it
    // steps without end): the step lands once the click is over.
    m_Controls.dialog->CallAfter(
        [this, up]
        {
            m_Form.StepPrice(up);
            Show();
        });
}

void OrderFormEditor::OnVolumeKey(wxKeyEvent& event)
{
    // Kept from the control: a GTK spin button steps on arrow keys even
    // without wxSP_ARROW_KEYS, which would make every press two steps.
    if (const std::optional<bool> up = StepKey(event))
    {
        m_Form.StepVolume(*up);
        Show();
    }
}

void OrderFormEditor::TakeVolume()
{
    m_Form.SetVolume(m_Controls.volume->GetValue());
    Show();
}

void OrderFormEditor::TakeAutoTick()
{
    // The form holds the tick: every later copy into the controls shows it again.
    m_Form.SetAutoTicked(m_Controls.autoOrder->GetValue());
    Show();
}

void OrderFormEditor::ApplySide(int side)
{
    m_Form.ApplySide(side);
    Show();
    // Laid out in any case, because new side labels can change widths without a control being
    // shown or hidden, and Show would then not lay out by itself.
    m_Controls.dialog->Layout();
    m_Controls.dialog->Refresh();
    m_Controls.stock->SetFocus();
}

void OrderFormEditor::SelectPrice(int price)
{
    if (m_Form.SelectPrice(price))
        Show();
}

// The tests stop at the first that fails: an empty text starts no search, and a negative result
// means no hit. The final comparison ignores case, so "abc" matches a picker showing "ABC", while
// a near hit "ABCD" gives false. After false the picker may still show that near hit.
bool OrderFormEditor::FindStock(const wxString& stock)
{
    return !stock.empty() && m_Controls.stock->SelectByText(stock, false, true) >= 0 &&
           m_Controls.stock->GetValue().IsSameAs(stock, false);
}

void OrderFormEditor::AllLimit()
{
    m_Form.AllLimit();
    Show();
}

void OrderFormEditor::AllCash()
{
    m_Form.AllCash();
    Show();
}

void OrderFormEditor::Clear()
{
    m_Form.Clear();
    Show();
}

void OrderFormEditor::SelectPriceLater(wxFocusEvent& event)
{
    event.Skip();
    // The toolkit places the caret after this handler: select once it has.
    wxTextCtrl* price = m_Controls.price;
    m_Controls.dialog->CallAfter([price] { price->SelectAll(); });
}

void OrderFormEditor::SelectLater(wxFocusEvent& event)
{
    event.Skip();
    // The event names its own control, so one handler serves any spin field; another kind of
    // object casts to null and is left alone. The range -1, -1 selects the whole text.
    auto* spin = dynamic_cast<wxSpinCtrl*>(event.GetEventObject());
    if (spin != nullptr)
        m_Controls.dialog->CallAfter([spin] { spin->SetSelection(-1, -1); });
}

void OrderFormEditor::ChoosePreset(int radioId)
{
    // Radio and spin ids alternate, so a preset's radio lies two ids after the one before. With
    // firstPresetId 100, radio 104 gives (104 - 100) / 2 = preset 2.
    const int preset = (radioId - m_Controls.firstPresetId) / 2;
    if (preset < 0 || preset >= PresetVolumes::Count)
        return;
    m_Form.ChoosePreset(preset);
    // SetUp reads this value back as the default preset when it next runs.
    m_Settings.Update([preset](AppConfig::Values& values) { values.m_DefaultVol = preset; });
    Show();
}

void OrderFormEditor::ChangePreset(int spinId)
{
    // A spin's id is one above its radio's, hence the extra 1. With firstPresetId 100, spin 105
    // gives (105 - 100 - 1) / 2 = preset 2.
    const int preset = (spinId - m_Controls.firstPresetId - 1) / 2;
    if (preset < 0 || preset >= PresetVolumes::Count)
        return;
    const int volume = m_Controls.presetSpins[preset]->GetValue();
    // This edit ends without Show, so anything the form changes because of it reaches the controls
    // with the next Show.
    m_Form.SetPresetVolume(preset, volume);
    m_Settings.Update([preset, volume](AppConfig::Values& values) { values.m_PresetVol[preset] = volume; });
}

// The event is const and cannot be skipped here, so passing the key on is up to the caller.
void OrderFormEditor::OnEnter(const wxKeyEvent& event, const std::string& command)
{
    const int key = event.GetKeyCode();
    if (!command.empty() || (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || m_Form.GetStockText().empty())
        return;
    const OrderFormControls& c = m_Controls;
    // The hook's object is the control that has the keyboard focus.
    const wxObject* focus = event.GetEventObject();
    if (focus == c.price)
    {
        // Read through the number field, so the text is understood in the form's locale, as it is
        // when the order is checked.
        const std::optional<double> price = TypedPrice();
        if (price && *price > 0)
            c.volume->SetFocus();
    }
    else if (focus == c.volume && c.volume->GetValue() >= 1)
    {
        // Enter never sends an order: it takes the keyboard user to Execute,
        // where a click or Space does.
        c.execute->SetFocus();
    }
}

std::optional<bool> OrderFormEditor::StepKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_UP || key == WXK_DOWN)
        return key == WXK_UP;
    // Only other keys are passed on. An arrow is held back from the control because the caller
    // makes the step itself.
    event.Skip();
    return std::nullopt;
}

void OrderFormEditor::ShowLabel(wxWindow* window, const std::string& text)
{
    // The form's texts are UTF-8; FromUTF8 returns an empty string for invalid bytes, so such a
    // label would go blank.
    const wxString label = wxString::FromUTF8(text);
    if (window->GetLabel() != label)
    {
        window->SetLabel(label);
        window->Refresh();
    }
}

// The width only grows. With a minimum of 80, a text 95 wide sets it to 95 and returns true; a
// later text 60 wide leaves it at 95 and returns false, so the layout does not jump with every
// figure.
bool OrderFormEditor::FitWhole(wxWindow& label)
{
    // A label of a fixed width cut a long figure at its box's edge: the
    // digits the customer needs went missing.
    const int width = label.GetTextExtent(label.GetLabel()).x;
    if (label.GetMinSize().x >= width)
        return false;
    label.SetMinSize(wxSize(width, label.GetMinSize().y));
    // The parent caches its best size, which was worked out with the old width, so it has to be
    // dropped before the new layout.
    label.GetParent()->InvalidateBestSize();
    label.GetParent()->Layout();
    return true;
}

void OrderFormEditor::Show()
{
    const AdvancedOrderForm& form = m_Form;
    const OrderFormControls& c = m_Controls;
    const AdvancedOrderView& view = form.GetView();
    // Collects every change of visibility and the growth of the available label, so the dialog is
    // laid out once at the end however many controls changed.
    bool shownChanged = false;

    c.dialog->SetTitle(wxString::FromUTF8(form.GetTitle()));
    if (c.side->GetSelection() != form.GetSide())
        c.side->SetSelection(form.GetSide());
    if (c.orderType != nullptr)
        SelectWhenOther(c.orderType, form.GetOrderType());
    SelectWhenOther(c.board, form.GetBoard());
    SelectWhenOther(c.validity, form.GetValidity());
    for (int toggle = 0; toggle < 4; ++toggle)
    {
        wxToggleButton* button = c.validity->GetToggle(toggle);
        ShowLabel(button, view.validityLabels[toggle]);
        // wxWindow::Show returns true only when the visibility really changed. The |= always makes
        // the call, whereas a short-circuiting || would skip it once the flag is set and leave
        // later toggles as they were.
        shownChanged |= button->Show(view.validityShown[toggle]);
    }

    ShowEdited(
        m_ShownStock, wxString::FromUTF8(form.GetStockText()), [&c] { return c.stock->GetValue(); },
        [&c](const wxString& text) { c.stock->SetText(text); });
    // ChangeValue sends no text event, unlike SetValue, so writing the price does not come back
    // through OnPriceText.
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
    // Has to follow the ShowLabel above, since FitWhole measures the text the label holds at that
    // moment.
    shownChanged |= FitWhole(*c.available);

    // Empty until the first Show, which therefore always colours the windows; after that only
    // another background from the form does, which spares a repaint on each keystroke.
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

    // Show runs after every edit, so the keys are compared first: the quote box and the ladder are
    // given a stock only when it differs from the one they have.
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
