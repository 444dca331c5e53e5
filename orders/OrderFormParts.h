#pragma once

#include <wx/defs.h>

#include <initializer_list>

class OrderBoardPanel;
class wxBoxSizer;
class wxPanel;
class wxSizer;
class wxSpinButton;
class wxStaticText;
class wxWindow;

/// What the advanced and the conditional order layouts build alike.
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
/// The price stepper: a vertical spin button with arrow keys, at least 22 x 22.
wxSpinButton* PriceStepper(wxWindow* parent, int id, const char* name);
/// An estimate's value: "0", right-aligned, of a fixed size.
wxStaticText* EstimateValue(wxWindow* parent);
/// Gives `panel` three rows of the estimates (stock value, fee, payable),
/// each a caption beside its value, laid out and fitted.
void LayOutEstimates(wxPanel* panel, wxStaticText* const (&captions)[3], wxStaticText* const (&values)[3]);
} // namespace OrderFormParts
