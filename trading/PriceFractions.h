#pragma once

#include <array>
#include <optional>

/// One band of the price-step table: from `bound` upward a price moves in
/// steps of `step`. A band with a negative bound or step is not used; a band
/// with a step of 0 is used, and a price in it does not move.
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
    /// The table of the settings FractionLimit0..9 (bounds) and FractionValue0..9 (steps).
    static PriceFractions FromSettings(const std::array<int, kBandCount>& limits,
                                       const std::array<int, kBandCount>& values);

    /// One step up from `price`: the step of the first band (9 down to 0)
    /// with price >= bound, at most kMaxPrice; the price unchanged when no
    /// band matches or its step is 0.
    [[nodiscard]] int StepUp(int price) const;
    /// One step down: the step of the first band with bound < price, at least
    /// 0; the price unchanged when no band matches or its step is 0.
    [[nodiscard]] int StepDown(int price) const;
    /// The step of `price`: the first band with price >= bound; 1 when none,
    /// 0 when that band's step is 0.
    [[nodiscard]] int StepOf(int price) const;
    /// The price rounded toward zero to a multiple of its step (203 gives
    /// 202); a price whose step is 0 stays as it is.
    [[nodiscard]] int RoundToStep(int price) const;

    [[nodiscard]] const std::array<PriceFractionBand, kBandCount>& Bands() const { return m_Bands; }

private:
    /// The step of the first usable band that `matches`; nothing when none does.
    template <typename Match>
    [[nodiscard]] std::optional<int> FirstStep(Match matches) const;

    std::array<PriceFractionBand, kBandCount> m_Bands;
};
