#pragma once

#include <string>

/// One bid line of a bond's book-building order: a coupon-rate range of the
/// product, the volume limits and step of a bid on it, and the volume the
/// line shows. Volumes are nominal amounts in rupiah, rates in percent. A
/// line whose range is not shown keeps every field 0. The rules give the
/// line's next volume and change nothing; the dialog stores it in Volume.
struct BookBuildingBid
{
    double RangeStart = 0;
    double RangeEnd = 0;
    double MinVolume = 0;
    double MaxVolume = 0;
    double Multiple = 0;
    double Volume = 0;

    /// Takes a product's range: shown only when both rates are above 0.
    /// The step is `multiple`, or 1 when that is not above 0; without a
    /// minimum above 0, or without a maximum above it, the maximum is the
    /// minimum plus one step. Volume becomes 0. A range not shown leaves the
    /// line all 0 and returns false.
    bool SetRange(double start, double end, double minimum, double maximum, double multiple);

    /// One step down from `from` ("-", the Down arrow): from - step when that
    /// is at least the minimum, else 0.
    double StepDown(double from) const;
    /// One step up from `from` ("+", the Up arrow): the larger of the
    /// minimum and from + step when that is at most the maximum, else `from`.
    double StepUp(double from) const;
    /// A typed volume once its field loses the focus: capped at the maximum,
    /// 0 below the minimum, then moved to the whole step below it, or the one
    /// above when more than half a step remains. A maximum off the steps can
    /// so give a volume above it. A step that is no whole number's worth
    /// (below 1) moves nothing.
    double Settled(double typed) const;

    /// The range as the line shows it: "6.25% - 6.75%", whatever the locale.
    std::string RangeLabel() const;
};
