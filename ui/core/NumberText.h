#pragma once

#include <locale>
#include <optional>
#include <string>
#include <string_view>

// Number and text helpers shared by every panel: display numbers in the
// user's locale, read them back, read colours from server replies, tidy texts.
// Pure functions over their arguments; any thread may call them.

/// The value with exactly `decimals` decimals (0 or less: none), grouped and
/// pointed as `locale` says. Rounds on the first dropped digit as the double
/// computes it (1.005 gives "1.00", 0.995 gives "1.00"); a negative value
/// has its sign unless it shows as zero (-0.001 and -0.0 give "0.00"). More
/// than 17 decimals are cut to 17. NaN and infinities give "nan", "inf" and
/// "-inf".
std::string FormatNumber(const std::locale& locale, int decimals, double value);

/// The value truncated to an integer, shortened to three significant digits
/// with K, M, B, T or Q once it reaches 1000 ("12.34K", "1.23M"); the digits
/// are cut, never rounded, and always use ".". 19 digits and more get no
/// suffix; a value cut to 0 has no sign. NaN and infinities give "nan",
/// "inf" and "-inf".
std::string AbbreviateNumber(double value);

/// The number at the start of a text the program or a server wrote (blanks
/// before it skipped), with the locale's grouping and decimal point: "12a"
/// gives 12, "1,250" 1250 where "," groups. Nothing when the text does not
/// start with a number ("", "-", ".", "a1"). Never for a text a customer
/// typed: that is read whole, or refused, by ReadTypedNumber (TypedNumber.h).
std::optional<double> ReadNumber(const std::string& text, const std::locale& locale);
/// ReadNumber's number; 0 when the text does not start with a number.
double ParseNumber(const std::string& text, const std::locale& locale);

/// The int at the start of `text` (classic locale); 0 when none can be read
/// or it does not fit an int.
int ParseInt(const std::string& text);

/// A colour written "#RRGGBB" or "#RGB" as 0x00BBGGRR. The first character is
/// dropped whatever it is; text that does not hold hexadecimal digits gives 0.
int ParseHexColour(const std::string& text);

/// The text without leading and trailing spaces (only ' '; tabs and line breaks stay).
std::string TrimSpaces(const std::string& text);

/// Replaces every occurrence of `pattern` from left to right, continuing after
/// each inserted replacement (so a replacement holding the pattern is not
/// replaced again). Returns the number of replacements; an empty pattern replaces nothing.
int ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);
