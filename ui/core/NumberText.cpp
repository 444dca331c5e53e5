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

// The decimal digits of a non-negative integral double. Exact for every
// double, so values beyond the 64-bit range print their digits instead of
// wrapping as a cast would.
std::string IntegerDigits(double integral)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, integral, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

// Inserts the locale's thousands separator by its grouping rule: sizes from
// the right, the last size repeating, a size of 0 or less (or CHAR_MAX)
// ending the grouping.
std::string GroupDigits(const std::string& digits, const std::numpunct<char>& punct)
{
    const std::string grouping = punct.grouping();
    if (grouping.empty())
        return digits;
    const char separator = punct.thousands_sep();
    std::string reversed;
    reversed.reserve(digits.size() * 2);
    std::size_t groupIndex = 0;
    int groupSize = grouping[0];
    int inGroup = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
    {
        if (groupSize > 0 && groupSize != CHAR_MAX && inGroup == groupSize)
        {
            reversed.push_back(separator);
            inGroup = 0;
            if (groupIndex + 1 < grouping.size())
                groupSize = grouping[++groupIndex];
        }
        reversed.push_back(*it);
        ++inGroup;
    }
    return std::string(reversed.rbegin(), reversed.rend());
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

    const auto& punct = std::use_facet<std::numpunct<char>>(locale);
    std::string text = negative ? "-" : "";
    text += GroupDigits(IntegerDigits(integral), punct);
    if (decimals >= 1)
    {
        std::string digits = std::to_string(fraction);
        text += punct.decimal_point();
        text.append(static_cast<std::size_t>(decimals) - std::min<std::size_t>(digits.size(), decimals), '0');
        text += digits;
    }
    return text;
}

std::string AbbreviateNumber(double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    static constexpr const char* kSuffixes[] = {"", "K", "M", "B", "T", "Q"};
    const std::string digits = IntegerDigits(std::trunc(std::fabs(value)));
    const std::size_t count = digits.size();
    std::string text = value < 0 ? "-" : "";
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

double ParseNumber(const std::string& text, const std::locale& locale)
{
    const char separator = std::use_facet<std::numpunct<char>>(locale).thousands_sep();
    std::string plain = text;
    ReplaceAll(plain, std::string_view(&separator, 1), {});
    std::istringstream in(plain);
    in.imbue(locale);
    double value = 0;
    if (!(in >> value))
        return 0;
    return value;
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
