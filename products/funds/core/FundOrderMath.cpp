#include "products/funds/core/FundOrderMath.h"

#include <algorithm>
#include <cmath>

#include "ui/core/NumberText.h"

namespace FundOrderMath
{
std::string RupiahText(const std::locale& numbers, int decimals, double value)
{
    return RupiahPrefix + FormatNumber(numbers, decimals, value);
}

NumberFieldKind AmountKind()
{
    NumberFieldKind kind = NumberFieldKind::Whole(NumberFieldKind::kLargestExact);
    kind.prefix = RupiahPrefix;
    return kind;
}

NumberFieldKind UnitsKind()
{
    return NumberFieldKind::Fraction(4, NumberFieldKind::kLargestExact);
}

double ReadAmount(const std::string& text, const std::locale& numbers)
{
    return ReadTypedNumber(text, numbers, AmountKind()).Value().value_or(0);
}

double SubscriptionAmount(double typed, double minimum, double balance)
{
    if (minimum > typed)
        return minimum;
    // Amounts are shown in whole rupiah: a balance with a fraction must not
    // be shown (and so sent) rounded up past what it holds.
    return std::min(std::floor(balance), typed);
}

std::string SubscriptionAmountNote(const std::locale& numbers, double typed, double minimum, double amount)
{
    if (amount == typed)
        return {};
    // Raised when the minimum was above what was typed; otherwise only the
    // balance can have made it smaller.
    const std::string why =
        minimum > typed ? "Nominal beli di bawah minimum pembelian" : "Nominal beli melebihi Saldo";
    return why + ", diubah menjadi " + RupiahText(numbers, 0, amount) + ".";
}

double EstimatedUnits(double amount, double nav)
{
    return nav > 0 ? amount / nav : 0;
}

double AvailableUnits(double units)
{
    return units > 0 ? units : 0;
}

double UnitsToSell(double typed, double available)
{
    return std::min(available, typed);
}

double ShareOfUnits(double available, int percent)
{
    // All of a holding is the holding itself: a product with the share
    // could round away the last fraction of a unit.
    if (percent == 100)
        return available;
    return available * (percent / 100.0);
}

std::string SaleTotalText(const std::locale& numbers, double nav, double units)
{
    return RupiahText(numbers, 2, nav > 0 ? nav * units : 0);
}

std::string ReturnText(const std::locale& numbers, double percent)
{
    return FormatNumber(numbers, 2, percent) + "%";
}

ReturnTrend TrendOf(double percent)
{
    if (percent > 0)
        return ReturnTrend::Up;
    if (percent < 0)
        return ReturnTrend::Down;
    return ReturnTrend::Flat;
}
} // namespace FundOrderMath
