/*
 * Spells numbers in Indonesian words. AmountToWords splits an amount into a whole part and three
 * decimals; IntegerToWords spells the whole part in groups of three digits through
 * HundredsToWords, and DigitsToWords reads the decimals digit by digit. Input outside a function's
 * range gives an empty string, except in HundredsToWords, which wraps it.
 */
#include "panels/account/core/AmountToWords.h"

#include <array>
#include <cmath>
#include <string_view>

namespace
{
// Indexed by the digit's own value. "Nol" is taken from here only for decimals, as HundredsToWords
// leaves zeros out.
constexpr std::array<std::string_view, 12> DigitWords = {
    "Nol",  "Satu",  "Dua",     "Tiga",     "Empat",   "Lima",
    "Enam", "Tujuh", "Delapan", "Sembilan", "Sepuluh", "Sebelas",
};

// Indexed by the power of 1000. The largest int64 is about 9.2 quintillion, which is group 6, so
// the index stays inside the table.
constexpr std::array<std::string_view, 11> GroupWords = {
    "",           "Ribu",       "Juta",      "Miliar",   "Triliun",  "Kuadriliun",
    "Kuintiliun", "Sekstiliun", "Septiliun", "Oktiliun", "Noniliun",
};

// Whole phrases for a group of exactly 1, because one thousand contracts to "Seribu" while the
// higher groups keep "Satu".
constexpr std::array<std::string_view, 11> OneGroupWords = {
    "",
    "Seribu",
    "Satu Juta",
    "Satu Miliar",
    "Satu Triliun",
    "Satu Kuadriliun",
    "Satu Kuintiliun",
    "Satu Sekstiliun",
    "Satu Septiliun",
    "Satu Oktiliun",
    "Satu Noniliun",
};

void AddWord(std::string& text, std::string_view word)
{
    if (!text.empty())
        text += ' ';
    text += word;
}

/// Puts a higher group's words in front of the lower groups' ones.
void Prepend(std::string& text, const std::string& group)
{
    text = text.empty() ? group : group + " " + text;
}
} // namespace

std::string HundredsToWords(unsigned int number)
{
    // Only the last three digits count, and 0 gives an empty text. For example, 115 becomes
    // "Seratus Lima Belas" and 247 "Dua Ratus Empat Puluh Tujuh".
    number %= 1000;
    const unsigned int hundreds = number / 100;
    const unsigned int tens = number % 100 / 10;
    const unsigned int units = number % 10;
    std::string text;
    if (hundreds == 1)
        text = "Seratus";
    else if (hundreds > 1)
        text = std::string(DigitWords[hundreds]) + " Ratus";

    if (tens == 0)
    {
        if (units > 0)
            AddWord(text, DigitWords[units]);
    }
    else if (tens == 1)
    {
        if (units == 0)
            AddWord(text, "Sepuluh");
        else if (units == 1)
            AddWord(text, "Sebelas");
        else
            AddWord(text, std::string(DigitWords[units]) + " Belas");
    }
    else
    {
        std::string word = std::string(DigitWords[tens]) + " Puluh";
        // Appended: g++ 12's optimiser warns falsely on a literal in front
        // of a temporary string.
        if (units > 0)
        {
            word += ' ';
            word += DigitWords[units];
        }
        AddWord(text, word);
    }
    return text;
}

std::string IntegerToWords(std::int64_t number)
{
    if (number == 0)
        return "Nol";
    if (number < 0)
        return {};
    std::string text;
    // Works from the lowest group up, putting each in front: 1002015 gives "Lima Belas", then "Dua
    // Ribu Lima Belas", then "Satu Juta Dua Ribu Lima Belas". A group of 0 adds nothing.
    for (std::size_t group = 0; number > 0; ++group)
    {
        const auto part = static_cast<unsigned int>(number % 1000);
        number /= 1000;
        if (group == 0)
            text = HundredsToWords(part);
        else if (part == 1)
            Prepend(text, std::string(OneGroupWords[group]));
        else if (part > 1)
            Prepend(text, HundredsToWords(part) + " " + std::string(GroupWords[group]));
    }
    return text;
}

std::string DigitsToWords(int thousandths)
{
    if (thousandths < 0 || thousandths > 999)
        return {};
    std::string text;
    // Zeros are spoken, so the place of each digit survives: 50 gives "Nol Lima Nol" and 500 "Lima
    // Nol Nol".
    for (const int digit : {thousandths / 100, thousandths / 10 % 10, thousandths % 10})
        AddWord(text, DigitWords[static_cast<std::size_t>(digit)]);
    return text;
}

std::string AmountToWords(double amount)
{
    // NaN and infinity have to go first, as converting them to an integer is undefined.
    if (!std::isfinite(amount))
        return {};
    std::string text;
    if (amount < 0)
    {
        text = "Minus ";
        amount = -amount;
    }
    // 2^63 itself is the first double past the int64 range.
    if (amount >= 9223372036854775808.0)
        return {};
    auto whole = static_cast<std::int64_t>(amount);
    auto thousandths = static_cast<int>(std::round(1000.0 * (amount - static_cast<double>(whole))));
    // Rounding can fill the decimals up: 2.9996 gives 2 and 1000, which is carried over to 3 and
    // 0.
    if (thousandths == 1000)
    {
        if (whole == INT64_MAX)
            return {};
        ++whole;
        thousandths = 0;
    }
    text += IntegerToWords(whole);
    // 1250.75 ends as "Seribu Dua Ratus Lima Puluh Koma Tujuh Lima Nol"; a whole amount gets no
    // "Koma".
    if (thousandths > 0)
        text += " Koma " + DigitsToWords(thousandths);
    return text;
}
