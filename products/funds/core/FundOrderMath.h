#pragma once

#include <locale>
#include <string>

#include "ui/core/TypedNumber.h"

/// The numbers of the fund subscription, redemption and information dialogs:
/// how a typed amount or number of units is read and limited, the estimate
/// and total shown beside it, and how a return is written. Amounts are in
/// rupiah, units in fund units, returns in percent. Texts are UTF-8 and
/// numbers are written and read in the given locale (FormatNumber,
/// ReadTypedNumber). Pure functions; any thread.
namespace FundOrderMath
{
/// The prefix of every rupiah amount shown.
inline constexpr const char* RupiahPrefix = "Rp. ";

/// What the subscription amount field takes: whole rupiah, "Rp. " before
/// them or not.
NumberFieldKind AmountKind();
/// What the redemption units field takes: units with up to four decimals.
NumberFieldKind UnitsKind();

/// "Rp. " + the value with `decimals` decimals.
std::string RupiahText(const std::locale& numbers, int decimals, double value);
/// The amount a field's text reads as (ReadTypedNumber, AmountKind): 0 for
/// an empty text or one that does not read cleanly.
double ReadAmount(const std::string& text, const std::locale& numbers);

/// The subscription amount for what was typed: the minimum when it is above
/// the typed value, else the smaller of the balance's whole rupiah and the
/// typed value (so a balance under the minimum gives the balance for any
/// value at or above the minimum).
double SubscriptionAmount(double typed, double minimum, double balance);
/// What the customer is told when SubscriptionAmount changed a typed
/// `typed` into `amount`: why, and what it became ("Nominal beli melebihi
/// Saldo, diubah menjadi Rp. 1,000,000."); empty when it stayed.
std::string SubscriptionAmountNote(const std::locale& numbers, double typed, double minimum, double amount);
/// The units an amount buys at `nav` per unit; 0 when the NAV is not above 0.
double EstimatedUnits(double amount, double nav);

/// The units a holding can sell: `units` when above 0, else 0.
double AvailableUnits(double units);
/// The units to sell for what was typed: the smaller of the typed value and
/// the units available (no lower limit: the dialog refuses what is not above 0).
double UnitsToSell(double typed, double available);
/// `percent` (25, 50, 75 or 100) of the units available; 100 is exactly all of them.
double ShareOfUnits(double available, int percent);
/// The value of a sale: "Rp. " + NAV x units with 2 decimals, or of 0 when
/// the NAV is not above 0.
std::string SaleTotalText(const std::locale& numbers, double nav, double units);

/// How a return is coloured.
enum class ReturnTrend
{
    Up,   ///< above 0: green
    Down, ///< below 0: red
    Flat, ///< exactly 0 (or not a number): yellow
};
/// The return with 2 decimals followed directly by "%" ("-1.50%").
std::string ReturnText(const std::locale& numbers, double percent);
ReturnTrend TrendOf(double percent);
} // namespace FundOrderMath
