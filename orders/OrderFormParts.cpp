/*
 * Builds the controls and sizer rows that order layouts have in common. The functions keep no
 * state: a layout creates its controls under a parent window, which then owns them, and passes
 * them to the row functions, which append to a column in the order they are called. Most rows give
 * the caption one share of the width and the input two, so that the inputs line up down the
 * column. LayOutTop comes last, since it sizes the dialog to what the columns hold by then.
 */
#include "orders/OrderFormParts.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "orders/OrderLayoutConcerns.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "platform/gtk/SpinButton.h"
#include "ui/CustomButton.h"
#include "ui/OrderBoardPanel.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProSpinCtrl.h"
#include "ui/TIKOProStockCombo.h"

wxStaticText* OrderFormParts::Caption(wxWindow* parent, const char* text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
}

// The column owns the returned row, so the caller adds to it but must not delete it. The caption
// has proportion 1: beside an item of proportion 2, a row 300 wide splits into 100 and 200, as
// long as both fit their minimum sizes.
wxBoxSizer* OrderFormParts::Row(wxSizer* column, int proportion, int border, wxWindow* caption)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, proportion, Grown, border);
    if (caption != nullptr)
        row->Add(caption, 1, Centred, 2);
    return row;
}

// Texts go to the toggles by position, so two texts label toggles 0 and 1. Hiding comes after
// labelling and leaves the labels in place, ready for when a toggle is shown again.
void OrderFormParts::LabelToggles(OrderBoardPanel* panel, std::initializer_list<const char*> texts)
{
    int index = 0;
    for (const char* text : texts)
        panel->GetToggle(index++)->SetLabel(text);
    panel->GetToggle(2)->Hide();
    panel->GetToggle(3)->Hide();
}

wxSpinButton* OrderFormParts::PriceStepper(wxWindow* parent, int id, const char* name)
{
    auto* stepper =
        new wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS, name);
    // GTK draws its two buttons side by side at their natural size whatever
    // the size given: a smaller minimum lets the sizer cut them to a sliver.
    wxSize least = stepper->GetBestSize();
    // IncTo raises width and height separately: a best size of 16 x 30 becomes 22 x 30, and one of
    // 60 x 30 stays as it is.
    least.IncTo(wxSize(22, 22));
    stepper->SetMinSize(least);
    // Tab from the price lands here: what is typed then (digits meant for
    // the volume) must not step the price when the focus moves on.
    KeepSpinFromTypedText(*stepper);
    return stepper;
}

// Without wxST_NO_AUTORESIZE each new label would resize the control to its text, and the figure
// would lose its alignment with the right edge of the column.
wxStaticText* OrderFormParts::EstimateValue(wxWindow* parent)
{
    return new wxStaticText(parent, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                            wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
}

// The array references fix the length at three, so an array of another size does not compile. The
// labels must be children of `panel`, because its sizer places them.
void OrderFormParts::LayOutEstimates(wxPanel* panel, wxStaticText* const (&captions)[3],
                                     wxStaticText* const (&values)[3])
{
    auto* rows = new wxBoxSizer(wxVERTICAL);
    for (int row = 0; row < 3; ++row)
    {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(captions[row], 1, Centred, 2);
        line->Add(values[row], 2, Centred, 2);
        rows->Add(line, 1, wxEXPAND, 2);
    }
    panel->SetSizer(rows);
    panel->Layout();
    // Fit shrinks or grows the panel to the least size of its rows, so it has to follow the adding
    // of all three.
    rows->Fit(panel);
}

SelectedQuote* OrderFormParts::QuoteBox(wxWindow* parent, const OrderLayoutConcerns& concerns)
{
    return new SelectedQuote(parent, concerns.subscriptions, concerns.market, concerns.reference,
                             concerns.numbers, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
}

OrderBook* OrderFormParts::Ladder(wxWindow* parent, const OrderLayoutConcerns& concerns)
{
    return new OrderBook(parent, concerns.subscriptions, concerns.numbers, wxID_ANY, wxDefaultPosition,
                         wxDefaultSize, 0);
}

TIKOProAccountCombo* OrderFormParts::AccountPicker(wxWindow* parent, int id)
{
    return new TIKOProAccountCombo(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxCB_READONLY | wxCB_DROPDOWN | wxTE_PROCESS_ENTER | wxTAB_TRAVERSAL);
}

// Because of wxTE_PROCESS_TAB, Tab arrives at the picker as a key instead of moving the focus, so
// leaving the field by Tab is up to its key handling.
TIKOProStockCombo* OrderFormParts::StockPicker(wxWindow* parent, const OrderLayoutConcerns& concerns, int id)
{
    return new TIKOProStockCombo(parent, concerns.reference, concerns.accounts, id, wxEmptyString,
                                 wxDefaultPosition, wxDefaultSize,
                                 wxCB_READONLY | wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER);
}

// The positions matter: OrderFormMirror::Show passes the form's side number straight to
// SetSelection, so for a form shown that way 0 has to mean Buy and 1 Sell.
wxChoice* OrderFormParts::SideChoice(wxWindow* parent)
{
    auto* side = new wxChoice(parent, wxID_ANY);
    side->Append("Buy");
    side->Append("Sell");
    side->SetSelection(0);
    return side;
}

// Zero is within the range although the count starts at 1, unlike FractionSpin, whose least value
// is 1.
wxSpinCtrl* OrderFormParts::LotSpin(wxWindow* parent, int maxLots)
{
    return new TIKOProSpinCtrl(parent, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 0,
                               maxLots, 1);
}

// The label is a starting text; OrderFormMirror::Show replaces it with the form's own wording when
// that differs.
wxCheckBox* OrderFormParts::AutoOrderCheck(wxWindow* parent)
{
    auto* check = new wxCheckBox(parent, wxID_ANY, "Automatically Sell:", wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_RIGHT);
    check->SetToolTip(AutoOrderTip);
    return check;
}

// The start value of 10 fits the range only when `maxFractions` is at least 10.
wxSpinCtrl* OrderFormParts::FractionSpin(wxWindow* parent, int maxFractions)
{
    return new TIKOProSpinCtrl(parent, wxID_ANY, "10", wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 1,
                               maxFractions, 10);
}

// The buttons come back through the reference parameters, overwriting what the pointers held.
// Creation order is also the default Tab order, so All Limit comes before All Cash.
void OrderFormParts::QuickVolumeButtons(wxWindow* parent, int limitId, int cashId, CustomButton*& allLimit,
                                        CustomButton*& allCash)
{
    allLimit = new CustomButton(parent, limitId, "All Limit", wxDefaultPosition, wxDefaultSize, 0);
    allCash = new CustomButton(parent, cashId, "All Cash", wxDefaultPosition, wxDefaultSize, 0);
}

void OrderFormParts::Estimate(wxPanel* panel, const char* text, wxStaticText*& caption, wxStaticText*& value)
{
    caption = new wxStaticText(panel, wxID_ANY, text);
    value = EstimateValue(panel);
}

// The stepper has no share of the width and keeps the minimum PriceStepper gave it, while the text
// field takes the rest.
void OrderFormParts::AddPriceRow(wxSizer* column, wxWindow* caption, wxWindow* text, wxWindow* stepper)
{
    auto* price = new wxBoxSizer(wxHORIZONTAL);
    price->Add(text, 1, Expanded, 2);
    price->Add(stepper, 0, Expanded, 2);
    Row(column, 1, 2, caption)->Add(price, 2, Grown, 2);
}

void OrderFormParts::AddVolumeRow(wxSizer* column, wxWindow* caption, wxWindow* spin, wxPanel* available,
                                  wxWindow* availableCaption, wxWindow* availableValue)
{
    // The available labels sit in a panel of their own, so they need a sizer of that panel; it is
    // fitted before the panel joins the volume row, which then counts its size.
    auto* availableRow = new wxBoxSizer(wxHORIZONTAL);
    availableRow->Add(availableCaption, 1, Centred, 2);
    availableRow->Add(availableValue, 2, Centred, 2);
    available->SetSizer(availableRow);
    available->Layout();
    availableRow->Fit(available);
    // The spin as wide as GTK draws it and no share of the spare width: a
    // share would scale the row, and every column beside it, to its width.
    auto* volume = new wxBoxSizer(wxHORIZONTAL);
    volume->Add(spin, 0, Expanded, 2);
    volume->Add(available, 1, Expanded, 0);
    Row(column, 1, 2, caption)->Add(volume, 2, Grown, 2);
}

void OrderFormParts::AddQuickVolumeRow(wxSizer* column, wxWindow* caption, wxWindow* allLimit,
                                       wxWindow* allCash)
{
    auto* quickVolume = Row(column, 0, 2, nullptr);
    // The spacer takes the caption's share, so the buttons keep to the same two thirds of the row
    // with or without a caption.
    if (caption != nullptr)
        quickVolume->Add(caption, 1, Expanded, 2);
    else
        quickVolume->AddStretchSpacer(1);
    auto* quickButtons = new wxBoxSizer(wxHORIZONTAL);
    quickButtons->Add(allLimit, 1, Expanded, 1);
    quickButtons->Add(allCash, 1, Expanded, 1);
    quickVolume->Add(quickButtons, 2, Grown, 0);
}

void OrderFormParts::AddAutoOrderRow(wxSizer* column, wxWindow* check, wxWindow* fractions, wxWindow* label)
{
    auto* autoOrder = Row(column, 0, 2, nullptr);
    autoOrder->Add(check, 1, Centred, 2);
    autoOrder->Add(fractions, 1, Centred, 2);
    // Its own width only, as the volume's spin.
    autoOrder->Add(label, 0, Centred, 2);
}

// Equal proportions divide the row evenly: three buttons in a row 300 wide get 100 each, borders
// included, if their labels fit.
void OrderFormParts::AddActionRow(wxSizer* column, std::initializer_list<CustomButton*> buttons)
{
    auto* actions = Row(column, 1, 2, nullptr);
    for (CustomButton* button : buttons)
        actions->Add(button, 1, Expanded, 2);
}

// The quote box keeps its least height and the ladder takes all the spare height. The sizer has no
// owner until the caller adds it to another, as LayOutTop does.
wxBoxSizer* OrderFormParts::MarketColumn(wxWindow* quote, wxWindow* ladder, int border)
{
    auto* market = new wxBoxSizer(wxVERTICAL);
    market->Add(quote, 0, Expanded, border);
    market->Add(ladder, 1, Expanded, border);
    return market;
}

// The shares divide what `presets` leaves: with 500 left and shares of 3 and 2, the entry column
// gets 300 and the market column 200. SetSizer makes the dialog the owner of `top` and, through
// it, of the three nested sizers.
void OrderFormParts::LayOutTop(wxWindow* dialog, wxSizer* entry, int entryShare, wxSizer* market,
                               int marketShare, wxSizer* presets)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(entry, entryShare, Grown, 2);
    top->Add(market, marketShare, Grown, 1);
    // As wide as its spins, no share: GTK draws a spin button several times
    // the width its preset asks for, and a share of the spare width would
    // scale every other column up to match it, past a big screen's width.
    top->Add(presets, 0, Grown, 0);
    dialog->SetSizer(top);
    dialog->Layout();
    top->Fit(dialog);
}
