#pragma once

#include <wx/defs.h>

#include <initializer_list>

struct OrderLayoutConcerns;

class CustomButton;
class OrderBoardPanel;
class OrderBook;
class SelectedQuote;
class TIKOProAccountCombo;
class TIKOProStockCombo;
class wxBoxSizer;
class wxCheckBox;
class wxChoice;
class wxPanel;
class wxSizer;
class wxSpinButton;
class wxSpinCtrl;
class wxStaticText;
class wxWindow;

/// What the advanced, GTC and conditional order layouts build alike.
namespace OrderFormParts
{
/// Sizer flags of the order layouts: border on all sides, centred vertically.
inline const int Centred = wxALL | wxALIGN_CENTER_VERTICAL;
/// Border on all sides, expanded.
inline const int Expanded = wxALL | wxEXPAND;
/// Expanded, without a border.
inline const int Grown = wxEXPAND;

/// The automatic opposite order box's tool tip.
inline const char* const AutoOrderTip =
    "Jika Order Buy, maka setelah match akan ada Order Sell\nJika Order Sell, maka setelah "
    "match akan ada Order Buy\nDisclaimer: Auto Buy Sell Fraction ini tidak bisa di ubah "
    "setelah submit";

/// A field's caption: a right-aligned static text.
wxStaticText* Caption(wxWindow* parent, const char* text);
/// A form row added to `column`: `caption` first (none: nullptr), then what the caller adds.
wxBoxSizer* Row(wxSizer* column, int proportion, int border, wxWindow* caption);

/// Labels a selector's first toggles with `texts` and hides its third and fourth
/// (a longer list labels them too, and they stay hidden until shown).
void LabelToggles(OrderBoardPanel* panel, std::initializer_list<const char*> texts);
/// The price stepper: a vertical spin button with arrow keys, at least 22 x 22,
/// stepped by its arrows, the Up and Down keys and clicks only, never by typed text.
wxSpinButton* PriceStepper(wxWindow* parent, int id, const char* name);
/// An estimate's value: "0", right-aligned, of a fixed size.
wxStaticText* EstimateValue(wxWindow* parent);
/// Gives `panel` three rows of the estimates (stock value, fee, payable),
/// each a caption beside its value, laid out and fitted.
void LayOutEstimates(wxPanel* panel, wxStaticText* const (&captions)[3], wxStaticText* const (&values)[3]);

/// The quote box of an order layout, over the engine's `concerns`.
SelectedQuote* QuoteBox(wxWindow* parent, const OrderLayoutConcerns& concerns);
/// The order-book ladder of an order layout, over the engine's `concerns`.
OrderBook* Ladder(wxWindow* parent, const OrderLayoutConcerns& concerns);

/// The account picker of the advanced and GTC forms: read-only, taking Enter and Tab itself.
TIKOProAccountCombo* AccountPicker(wxWindow* parent, int id);
/// The stock picker of the advanced and GTC forms: read-only, taking Enter and Tab itself.
TIKOProStockCombo* StockPicker(wxWindow* parent, const OrderLayoutConcerns& concerns, int id);
/// The side choice: "Buy" (selected), "Sell".
wxChoice* SideChoice(wxWindow* parent);
/// The volume in lots, 0 to `maxLots`, 1 at first; it has no arrow-key stepping,
/// since the window class steps the volume by lots itself.
wxSpinCtrl* LotSpin(wxWindow* parent, int maxLots);
/// The automatic opposite order box, its label left of the box, with its tool tip.
wxCheckBox* AutoOrderCheck(wxWindow* parent);
/// The automatic order's fraction count: 1 to `maxFractions`, 10 at first.
wxSpinCtrl* FractionSpin(wxWindow* parent, int maxFractions);
/// The "All Limit" (`limitId`) and "All Cash" (`cashId`) buttons, in that order.
void QuickVolumeButtons(wxWindow* parent, int limitId, int cashId, CustomButton*& allLimit,
                        CustomButton*& allCash);
/// An estimate on `panel`: its caption `text`, then its value ("0").
void Estimate(wxPanel* panel, const char* text, wxStaticText*& caption, wxStaticText*& value);

/// The price row added to `column`: `caption`, then `text` beside its `stepper`.
void AddPriceRow(wxSizer* column, wxWindow* caption, wxWindow* text, wxWindow* stepper);
/// The volume row added to `column`: `caption`, then `spin` beside `available`,
/// a panel given one row of its own `availableCaption` and `availableValue`, laid out and fitted.
void AddVolumeRow(wxSizer* column, wxWindow* caption, wxWindow* spin, wxPanel* available,
                  wxWindow* availableCaption, wxWindow* availableValue);
/// The quick volume row added to `column`: `caption` (none: a stretch spacer), then the two buttons.
void AddQuickVolumeRow(wxSizer* column, wxWindow* caption, wxWindow* allLimit, wxWindow* allCash);
/// The automatic opposite order row added to `column`: the box, its fraction count, its label.
void AddAutoOrderRow(wxSizer* column, wxWindow* check, wxWindow* fractions, wxWindow* label);
/// The action buttons' row added to `column`, the buttons side by side, each sharing alike.
void AddActionRow(wxSizer* column, std::initializer_list<CustomButton*> buttons);
/// The market column: the quote box over the ladder, each with `border`.
wxBoxSizer* MarketColumn(wxWindow* quote, wxWindow* ladder, int border);
/// Gives `dialog` its top row: the entry column (`entryShare`), the market column
/// (`marketShare`) and `presets`, laid out and fitted.
void LayOutTop(wxWindow* dialog, wxSizer* entry, int entryShare, wxSizer* market, int marketShare,
               wxSizer* presets);
} // namespace OrderFormParts
