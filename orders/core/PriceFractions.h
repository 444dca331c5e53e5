#pragma once

#include <array>

/// One band of the price-step table: from `bound` upward a price moves in
/// steps of `step`. A band with a negative bound, or a step that is not
/// positive, is not used.
struct PriceFractionBand
{
    int bound = -1;
    int step = -1;
};

/// The exchange's price steps as the order forms use them: ten bands, read
/// from the highest index down, the first usable band whose bound the price
/// reaches giving the step. Pure values; any thread may use a copy.
class PriceFractions
{
public:
    static constexpr int kBandCount = 10;
    /// The highest price a step up gives.
    static constexpr int kMaxPrice = 2'000'000'000;

    /// The default table: 1 from 0, 2 from 200, 5 from 500, 10 from 2000,
    /// 25 from 5000; the other five bands unused.
    PriceFractions();
    explicit PriceFractions(const std::array<PriceFractionBand, kBandCount>& bands);

    /// One step up from `price`: the step of the first band (9 down to 0)
    /// with price >= bound, at most kMaxPrice; the price unchanged when no
    /// band matches.
    [[nodiscard]] int StepUp(int price) const;
    /// One step down: the step of the first band with bound < price, at least
    /// 0; the price unchanged when no band matches.
    [[nodiscard]] int StepDown(int price) const;
    /// The step of `price`: the first band with price >= bound; 1 when none.
    /// Always positive.
    [[nodiscard]] int StepOf(int price) const;
    /// The price rounded toward zero to a multiple of its step (203 gives 202).
    [[nodiscard]] int RoundToStep(int price) const;

    [[nodiscard]] const std::array<PriceFractionBand, kBandCount>& Bands() const { return m_Bands; }

private:
    /// The step of the first usable band that `matches`, or 0 when none does.
    template <typename Match>
    [[nodiscard]] int FirstStep(Match matches) const;

    std::array<PriceFractionBand, kBandCount> m_Bands;
};
