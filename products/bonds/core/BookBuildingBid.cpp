#include "products/bonds/core/BookBuildingBid.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

namespace
{
constexpr double kBookBuildingStepFloor = 1;
constexpr double kBookBuildingRoundUpShare = 0.5;
/// Values from here on do not fit the whole-number remainder (2^63): they stay as they are.
constexpr double kBookBuildingWholeLimit = 9223372036854775808.0;
} // namespace

bool BookBuildingBid::SetRange(double start, double end, double minimum, double maximum, double multiple)
{
    *this = BookBuildingBid{};
    if (!(start > 0 && end > 0))
        return false;
    RangeStart = start;
    RangeEnd = end;
    MinVolume = minimum;
    Multiple = multiple > 0 ? multiple : kBookBuildingStepFloor;
    MaxVolume = minimum <= 0 || maximum <= minimum ? minimum + Multiple : maximum;
    return true;
}

double BookBuildingBid::StepDown(double from) const
{
    const double next = from - Multiple;
    return next >= MinVolume ? next : 0;
}

double BookBuildingBid::StepUp(double from) const
{
    const double next = from + Multiple;
    return next <= MaxVolume ? std::max(MinVolume, next) : from;
}

double BookBuildingBid::Settled(double typed) const
{
    double volume = std::min(MaxVolume, typed);
    if (MinVolume > volume)
        volume = 0;
    const auto fitsWhole = [](double value)
    {
        return value > -kBookBuildingWholeLimit && value < kBookBuildingWholeLimit;
    };
    if (!(Multiple > 0) || !fitsWhole(Multiple) || !fitsWhole(volume))
        return volume;
    const auto whole = static_cast<std::int64_t>(volume);
    const auto step = static_cast<std::int64_t>(Multiple);
    // A step below 1 has no whole-number remainder: the volume stays as typed.
    if (step == 0)
        return volume;
    const std::int64_t remainder = whole % step;
    const auto down = static_cast<double>(whole - remainder);
    return static_cast<double>(remainder) / Multiple > kBookBuildingRoundUpShare
               ? down + static_cast<double>(step)
               : down;
}

std::string BookBuildingBid::RangeLabel() const
{
    // Rates always with a point: the label is not the user's number format.
    return fmt::format("{:.2f}% - {:.2f}%", RangeStart, RangeEnd);
}
