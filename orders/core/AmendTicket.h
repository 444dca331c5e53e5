#pragma once

#include <locale>
#include <string>
#include <utility>

#include "ui/core/TypedNumber.h"

/// What Amend on the amend dialog makes of the two new values against the
/// order's old ones. Pure values; any thread.
struct AmendVerdict
{
    /// True when the amendment may go; else `refusal` says why.
    bool accepted = false;
    std::string refusal;
    /// Accepted: the new price and volume as plain digits, the locale's
    /// grouping gone ("1,005" gives "1005"), for the order request.
    std::string newPrice;
    std::string newVolume;
};

/// The checks of an amendment of one open order. The texts are read with
/// the display's number locale, whole (ReadTypedNumber).
class AmendTicket
{
public:
    static constexpr const char* kFillBoth = "Please Fill the Price and Volume";
    static constexpr const char* kFillPrice = "Please Fill Price";
    static constexpr const char* kFillVolume = "Please Fill Volume (in Lot)";
    static constexpr const char* kSameVolume =
        "New Volume cannot be greater or equal to Old Volume with the same price";

    explicit AmendTicket(std::locale numbers) : m_Numbers(std::move(numbers)) {}

    /// What the new price field takes: whole rupiah.
    static NumberFieldKind PriceKind();
    /// What the new volume field takes: whole lots.
    static NumberFieldKind VolumeKind();

    /// A new price or volume that is empty or does not read cleanly is
    /// refused (kFillBoth); so is a price of 0 (kFillPrice; kept where the old
    /// price is 0 too, a market order's) and a volume of 0 (kFillVolume), as
    /// the order form refuses them; so is the old price with a volume not below the
    /// old one (kSameVolume): such an "amendment" would only queue the order
    /// anew. Old texts that do not read count as 0.
    [[nodiscard]] AmendVerdict Check(const std::string& newPrice, const std::string& newVolume,
                                     const std::string& oldPrice, const std::string& oldVolume) const;

private:
    std::locale m_Numbers;
};
