#pragma once

#include <cstdint>
#include <string>

/// An amount written out in title-case Indonesian words, as a withdrawal
/// request carries it beside the number: "Satu Juta Lima Ratus Ribu",
/// "Minus Lima", "Nol Koma Lima Nol Nol" (the fraction always as three
/// digit words, rounded half away from zero to thousandths).
///
/// NaN, infinities and amounts whose whole part does not fit a signed 64-bit
/// integer give the empty text.
std::string AmountToWords(double amount);
/// A whole number of at least 0 ("Nol" for 0); a negative one gives the empty text.
std::string IntegerToWords(std::int64_t number);
/// 0 to 999; 0 gives the empty text, a larger value its last three digits.
std::string HundredsToWords(unsigned int number);
/// Thousandths 1 to 999 as three digit words with leading zeros ("Nol Lima Nol" for 50).
std::string DigitsToWords(int thousandths);
