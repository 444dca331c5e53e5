/*
 * Moves and rounds prices along a table of step bands. StepUp, StepDown and StepOf each pass
 * FirstStep a test, and it returns the step of the first usable band, from the last index down,
 * that passes. Usable bands must therefore rise in bound with their index, or a low bound hides
 * the higher ones.
 */
#include "orders/core/PriceFractions.h"

#include <algorithm>
#include <cstdint>

PriceFractions::PriceFractions()
    : m_Bands{{{0, 1}, {200, 2}, {500, 5}, {2000, 10}, {5000, 25}, {}, {}, {}, {}, {}}}
{
}

PriceFractions::PriceFractions(const std::array<PriceFractionBand, kBandCount>& bands) : m_Bands(bands) {}

template <typename Match>
int PriceFractions::FirstStep(Match matches) const
{
    for (auto band = m_Bands.rbegin(); band != m_Bands.rend(); ++band)
    {
        // A step of 0 would make rounding divide by zero and a step never
        // move: such a band is as unused as a negative one.
        if (band->bound < 0 || band->step <= 0)
        {
            continue;
        }
        if (matches(band->bound))
        {
            return band->step;
        }
    }
    return 0;
}

int PriceFractions::StepUp(int price) const
{
    const int step = FirstStep([price](int bound) { return price >= bound; });
    if (step == 0)
    {
        return price;
    }
    // Added in 64 bits, since a price near the top of int would overflow before the cap applies.
    const std::int64_t next = std::int64_t{price} + step;
    return static_cast<int>(std::min<std::int64_t>(next, kMaxPrice));
}

int PriceFractions::StepDown(int price) const
{
    // Strictly below, so a price on a bound leaves by the lower band's step: by default 200 goes
    // down to 199 but up to 202.
    const int step = FirstStep([price](int bound) { return bound < price; });
    if (step == 0)
    {
        return price;
    }
    return std::max(price - step, 0);
}

int PriceFractions::StepOf(int price) const
{
    const int step = FirstStep([price](int bound) { return price >= bound; });
    return step == 0 ? 1 : step;
}

int PriceFractions::RoundToStep(int price) const
{
    const int step = StepOf(price);
    return price / step * step;
}
