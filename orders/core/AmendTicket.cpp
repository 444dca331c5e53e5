#include "orders/core/AmendTicket.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "ui/core/NumberText.h"

namespace
{
/// The number as the order request carries it: digits only, no grouping,
/// no decimals (the fields take none).
std::string PlainDigits(double value)
{
    return fmt::format("{:.0f}", std::trunc(value));
}
} // namespace

AmendVerdict AmendTicket::Check(const std::string& newPrice, const std::string& newVolume,
                                const std::string& oldPrice, const std::string& oldVolume) const
{
    AmendVerdict verdict;
    const std::optional<double> price = ReadNumber(newPrice, m_Numbers);
    const std::optional<double> volume = ReadNumber(newVolume, m_Numbers);
    if (!price || !volume)
    {
        verdict.refusal = kFillBoth;
        return verdict;
    }
    if (*price == ParseNumber(oldPrice, m_Numbers) && *volume >= ParseNumber(oldVolume, m_Numbers))
    {
        verdict.refusal = kSameVolume;
        return verdict;
    }
    verdict.accepted = true;
    verdict.newPrice = PlainDigits(*price);
    verdict.newVolume = PlainDigits(*volume);
    return verdict;
}
