#pragma once

#include <locale>
#include <string>

class wxDateTime;

/// The details of one fund as the fund information dialog shows them,
/// written in the given number locale. Any thread.
struct FundInfoTexts
{
    /// "Rp." followed directly by the amount without decimals.
    std::string minSubscription;
    std::string minRedemption;
    /// The fee with 2 decimals followed directly by "%".
    std::string buyFee;
    std::string sellFee;
    /// "%d %B %Y" in local time (the month's name in the C library's
    /// locale); empty for an invalid date.
    std::string inceptionDate;

    static FundInfoTexts Make(const std::locale& numbers, double minSubscription, double minRedemption,
                              double buyFee, double sellFee, const wxDateTime& inception);
};
