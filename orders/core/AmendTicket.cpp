/*
 * Decides whether new price and volume texts may replace an open order's old ones, and hands them
 * back as plain digits. Refusals are tried in a fixed order and the first that applies sets the
 * message; the digits are filled only when none does.
 */
#include "orders/core/AmendTicket.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "orders/core/AdvancedOrderForm.h"
#include "trading/PriceFractions.h"

namespace
{
/// The number as the order request carries it: digits only, no grouping,
/// no decimals (the fields take none).
std::string PlainDigits(double value)
{
    // The format alone would round, so the fraction is cut first: 1005.7 gives "1005", not "1006".
    return fmt::format("{:.0f}", std::trunc(value));
}
} // namespace

NumberFieldKind AmendTicket::PriceKind()
{
    return NumberFieldKind::Whole(PriceFractions::kMaxPrice);
}

NumberFieldKind AmendTicket::VolumeKind()
{
    return NumberFieldKind::Whole(AdvancedOrderForm::kMaxVolume);
}

AmendVerdict AmendTicket::Check(const std::string& newPrice, const std::string& newVolume,
                                const std::string& oldPrice, const std::string& oldVolume) const
{
    AmendVerdict verdict;
    const std::optional<double> price = ReadTypedNumber(newPrice, m_Numbers, PriceKind()).Value();
    const std::optional<double> volume = ReadTypedNumber(newVolume, m_Numbers, VolumeKind()).Value();
    if (!price || !volume)
    {
        verdict.refusal = kFillBoth;
        return verdict;
    }
    const double oldPriceValue = ReadTypedNumber(oldPrice, m_Numbers, PriceKind()).Value().value_or(0);
    const double oldVolumeValue = ReadTypedNumber(oldVolume, m_Numbers, VolumeKind()).Value().value_or(0);
    // A limit order at price 0 would be run as a market order.
    if (*price <= 0 && oldPriceValue > 0)
    {
        verdict.refusal = kFillPrice;
        return verdict;
    }
    if (*volume <= 0)
    {
        verdict.refusal = kFillVolume;
        return verdict;
    }
    // With an old order of 10 lots at 1000, 5 lots at 1000 pass, 10 or 12 lots at 1000 are
    // refused, and 12 lots at 1005 pass because the price differs.
    if (*price == oldPriceValue && *volume >= oldVolumeValue)
    {
        verdict.refusal = kSameVolume;
        return verdict;
    }
    verdict.accepted = true;
    verdict.newPrice = PlainDigits(*price);
    verdict.newVolume = PlainDigits(*volume);
    return verdict;
}
