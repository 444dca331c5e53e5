/*
 * Moves a price along a table of bands in which the step depends on the price. The public methods
 * pass FirstStep a test on the band's bound, and it returns the step of the highest-indexed usable
 * band that passes. The methods differ in that test and in what they do when no band matches.
 */
#include "trading/PriceFractions.h"

#include <algorithm>
#include <cstdint>

PriceFractions::PriceFractions()
    : m_Bands{{{0, 1}, {200, 2}, {500, 5}, {2000, 10}, {5000, 25}, {}, {}, {}, {}, {}}}
{
}

PriceFractions::PriceFractions(const std::array<PriceFractionBand, kBandCount>& bands) : m_Bands(bands) {}

PriceFractions PriceFractions::FromSettings(const std::array<int, kBandCount>& limits,
                                            const std::array<int, kBandCount>& values)
{
    std::array<PriceFractionBand, kBandCount> bands;
    for (int i = 0; i < kBandCount; ++i)
        bands[i] = {limits[i], values[i]};
    return PriceFractions(bands);
}

template <typename Match>
std::optional<int> PriceFractions::FirstStep(Match matches) const
{
    // Reading from the top index down makes the highest bound win when bounds ascend: with the
    // default table 600 matches 500 before 200 and 0.
    for (auto band = m_Bands.rbegin(); band != m_Bands.rend(); ++band)
    {
        if (band->bound < 0 || band->step < 0)
        {
            continue;
        }
        if (matches(band->bound))
        {
            return band->step;
        }
    }
    return std::nullopt;
}

int PriceFractions::StepUp(int price) const
{
    const int step = FirstStep([price](int bound) { return price >= bound; }).value_or(0);
    if (step == 0)
    {
        return price;
    }
    // Added in 64 bits because a price near the int limit would overflow before the cap could
    // apply.
    const std::int64_t next = std::int64_t{price} + step;
    return static_cast<int>(std::min<std::int64_t>(next, kMaxPrice));
}

int PriceFractions::StepDown(int price) const
{
    // The strict comparison makes a price on a bound use the band below: by default 200 steps down
    // to 199 but up to 202.
    const int step = FirstStep([price](int bound) { return bound < price; }).value_or(0);
    if (step == 0)
    {
        return price;
    }
    return std::max(price - step, 0);
}

int PriceFractions::StepOf(int price) const
{
    return FirstStep([price](int bound) { return price >= bound; }).value_or(1);
}

int PriceFractions::RoundToStep(int price) const
{
    // A band configured with a step of 0 has no multiples to round to.
    const int step = StepOf(price);
    // Integer division drops the remainder: 5012 / 25 * 25 gives 5000.
    return step == 0 ? price : price / step * step;
}
