/*
 * Validates the three PIN entries as typed, then trims the old and new PIN and compares them once
 * more before handing them back.
 */
#include "login/core/PinChange.h"

namespace
{
/// The white space cut from the end of a PIN: what the user may leave after it.
constexpr const char* TrailingSpace = " \t\r\n\v\f";
} // namespace

std::string PinChange::TrimRight(const std::string& text)
{
    // For "1234 \n" the last kept index is 3, so four characters remain; text of white space only
    // finds none and gives an empty string.
    const std::size_t end = text.find_last_not_of(TrailingSpace);
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

PinChange::Checked PinChange::Check(const std::string& oldPin, const std::string& newPin,
                                    const std::string& confirmation)
{
    if (oldPin.empty())
        return {"Please Insert your old PIN", Field::Old, {}, {}};
    if (newPin.empty())
        return {"Please Insert your new PIN!!", Field::New, {}, {}};
    if (confirmation.empty())
        return {"Please Confirm your new PIN!!", Field::Confirm, {}, {}};
    if (newPin != confirmation)
        return {"PIN do not match!!", Field::Confirm, {}, {}};
    Checked checked{{}, Field::None, TrimRight(oldPin), TrimRight(newPin)};
    // Compared after trimming, so "1234 " does not pass as a new PIN for "1234".
    if (checked.newPin == checked.oldPin)
        return {"New PIN cannot be the same as Current PIN!", Field::New, {}, {}};
    return checked;
}
