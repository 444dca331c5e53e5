#pragma once

#include <locale>
#include <optional>
#include <string>

#include "ui/core/TypedNumber.h"

/// The arithmetic of the exercise form: the quantity the customer enters,
/// the fee and the total he pays, as the form shows them. Pure functions;
/// any thread.
namespace RightsExercise
{
/// What one instrument's exercise costs.
struct Terms
{
    double exPrice = 0;
    /// The fee in percent of the exercise value.
    double feePercent = 0;
    /// The kind of instrument: exactly "PUPS" caps the quantity at the holding.
    std::string action;
};

/// The texts of the quantity field, the fee and the total.
struct Shown
{
    std::string quantity;
    std::string fee;
    std::string total;
};

/// What the quantity field takes: whole shares, as many as an int holds.
NumberFieldKind QuantityKind();
/// The quantity a text reads as (ReadTypedNumber in `numbers`, the whole
/// text as QuantityKind takes it); 0 for an empty text or one that does not
/// read cleanly, a number beyond the field included: never its limit.
int ReadQuantity(const std::string& text, const std::locale& numbers);

/// The fee and the total of `quantity`, each raised to the next whole
/// rupiah: ceil(qty x price x fee% / 100) and ceil(qty x price x (fee% / 100 + 1)).
double Fee(int quantity, const Terms& terms);
double Total(int quantity, const Terms& terms);

/// The field left with `typed` in it: nothing for an empty field; for a
/// text that does not read cleanly (the field says why) or a quantity below
/// 1 the text stays and the amounts show "0"; otherwise a PUPS quantity is
/// cut to `available`, and the quantity, fee and total show grouped without
/// decimals.
std::optional<Shown> LeaveQuantity(const std::string& typed, const Terms& terms, int available,
                                   const std::locale& numbers);

/// "Max": the whole holding, its fee and total rounded half up, not raised.
Shown Max(int available, const Terms& terms, const std::locale& numbers);
} // namespace RightsExercise
