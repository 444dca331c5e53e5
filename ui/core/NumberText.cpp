#include "ui/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace
{
// Past 17 decimals the scaled fraction no longer fits the 64-bit arithmetic
// of the rounding rule; no column shows that many.
constexpr int kMaxDecimals = 17;

std::string NonFiniteText(double value)
{
    if (std::isnan(value))
        return "nan";
    return value < 0 ? "-inf" : "inf";
}

// The decimal digits of a non-negative integral double, written from
// `first` (room for 400 characters); returns their end. Exact for every
// double, so values beyond the 64-bit range print their digits instead of
// wrapping as a cast would.
char* WriteIntegerDigits(char* first, double integral)
{
    constexpr std::size_t Room = 400;
    // Below 10^18 the conversion is exact, and integers print far faster.
    if (integral < 1e18)
        return std::to_chars(first, first + Room, static_cast<std::uint64_t>(integral)).ptr;
    return std::to_chars(first, first + Room, integral, std::chars_format::fixed, 0).ptr;
}

std::string IntegerDigits(double integral)
{
    char buffer[400];
    return std::string(buffer, WriteIntegerDigits(buffer, integral));
}

// Writes the digits [first, last) from `out` with the locale's thousands
// separator inserted by its grouping rule: sizes from the right, the last
// size repeating, a size of 0 or less (or CHAR_MAX) ending the grouping.
// Returns the end of what it wrote (at most twice the digits).
char* WriteGrouped(char* out, const char* first, const char* last, const std::numpunct<char>& punct)
{
    const std::string grouping = punct.grouping();
    if (grouping.empty())
        return std::copy(first, last, out);
    const char separator = punct.thousands_sep();
    char* const start = out;
    std::size_t groupIndex = 0;
    int groupSize = grouping[0];
    int inGroup = 0;
    for (const char* digit = last; digit != first;)
    {
        if (groupSize > 0 && groupSize != CHAR_MAX && inGroup == groupSize)
        {
            *out++ = separator;
            inGroup = 0;
            if (groupIndex + 1 < grouping.size())
                groupSize = grouping[++groupIndex];
        }
        *out++ = *--digit;
        ++inGroup;
    }
    std::reverse(start, out);
    return out;
}
} // namespace

std::string FormatNumber(const std::locale& locale, int decimals, double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    decimals = std::min(decimals, kMaxDecimals);
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    double integral = std::trunc(magnitude);
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;

    const double scaled = (magnitude - integral) * static_cast<double>(scale);
    std::int64_t fraction = static_cast<std::int64_t>(scaled);
    // The first digit the fraction drops, as the double sees it: this is why
    // 1.005 (stored as 1.00499...) keeps 1.00.
    const double dropped = std::trunc(10.0 * scaled) - static_cast<double>(10 * fraction);
    if (dropped >= 5)
    {
        if (decimals <= 0 || fraction + 1 == scale)
        {
            integral += 1;
            fraction = 0;
        }
        else
        {
            ++fraction;
        }
    }

    // Every cell of every grid repaint comes through here: the text is
    // written once, into one buffer, and becomes one string.
    const auto& punct = std::use_facet<std::numpunct<char>>(locale);
    char digits[400];
    const char* digitsEnd = WriteIntegerDigits(digits, integral);
    char text[1 + 2 * sizeof digits + 1 + kMaxDecimals];
    char* out = text;
    // A value that shows as zero shows without a sign: -0.001 is "0.00".
    if (negative && (integral > 0 || fraction > 0))
        *out++ = '-';
    out = WriteGrouped(out, digits, digitsEnd, punct);
    if (decimals >= 1)
    {
        char fractionDigits[24];
        char* end = std::to_chars(fractionDigits, fractionDigits + sizeof fractionDigits, fraction).ptr;
        const auto count = static_cast<std::size_t>(end - fractionDigits);
        *out++ = punct.decimal_point();
        out = std::fill_n(out, static_cast<std::size_t>(decimals) - std::min<std::size_t>(count, decimals),
                          '0');
        out = std::copy(fractionDigits, end, out);
    }
    return std::string(text, out);
}

std::string AbbreviateNumber(double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    static constexpr const char* kSuffixes[] = {"", "K", "M", "B", "T", "Q"};
    const std::string digits = IntegerDigits(std::trunc(std::fabs(value)));
    const std::size_t count = digits.size();
    std::string text = value < 0 && digits != "0" ? "-" : "";
    if (count <= 3)
        return text + digits;
    const std::size_t lead = count % 3 == 0 ? 3 : count % 3;
    const std::size_t groups = (count - 1) / 3;
    text += digits.substr(0, lead);
    text += '.';
    text += digits.substr(lead, 2);
    if (groups < std::size(kSuffixes))
        text += kSuffixes[groups];
    return text;
}

std::optional<double> ReadNumber(const std::string& text, const std::locale& locale)
{
    const char separator = std::use_facet<std::numpunct<char>>(locale).thousands_sep();
    std::string plain = text;
    ReplaceAll(plain, std::string_view(&separator, 1), {});
    std::istringstream in(plain);
    in.imbue(locale);
    double value = 0;
    if (!(in >> value))
        return std::nullopt;
    return value;
}

double ParseNumber(const std::string& text, const std::locale& locale)
{
    return ReadNumber(text, locale).value_or(0);
}

int ParseInt(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int value = 0;
    if (!(in >> value))
        return 0;
    return value;
}

int ParseHexColour(const std::string& text)
{
    std::string digits = text.empty() ? std::string() : text.substr(1);
    if (digits.size() == 3)
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    std::istringstream in(digits);
    in.imbue(std::locale::classic());
    int value = 0;
    if (!(in >> std::hex >> value))
        value = 0;
    const int red = (value >> 16) & 0xFF;
    const int green = (value >> 8) & 0xFF;
    const int blue = value & 0xFF;
    return red + green * 256 + blue * 65536;
}

std::string TrimSpaces(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

int ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement)
{
    if (pattern.empty())
        return 0;
    int count = 0;
    std::size_t position = 0;
    while ((position = text.find(pattern, position)) != std::string::npos)
    {
        text.replace(position, pattern.size(), replacement);
        position += replacement.size();
        ++count;
    }
    return count;
}
