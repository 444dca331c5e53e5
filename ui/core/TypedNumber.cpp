/*
 * Reads a number as typed into a field, using a locale's decimal and grouping marks, and words the
 * message for a refused one. ReadTypedNumber() strips blanks, prefix and sign, has WholeDigits()
 * check and remove the grouping, rebuilds the number in plain form for std::from_chars and
 * compares the value with the field's limits. NumberRefusal() turns the resulting fault into a
 * sentence with a limit or an example in the same locale. MarksOf() settles the grouping mark for
 * both reading and example.
 */
#include "ui/core/TypedNumber.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

#include "ui/core/NumberText.h"

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct Marks
{
    char decimal = '.';
    /// 0 when the field takes no grouping mark.
    char group = 0;
    // Group sizes as numpunct gives them: each char is a count, not a digit, starting with the
    // rightmost group.
    std::string grouping;
};

Marks MarksOf(const std::locale& numbers, const NumberFieldKind& kind)
{
    const auto& punct = std::use_facet<std::numpunct<char>>(numbers);
    Marks marks;
    marks.decimal = punct.decimal_point();
    marks.grouping = punct.grouping();
    const char group = punct.thousands_sep();
    // A locale without a usable first size does not group; the mark then stays 0 and WholeDigits()
    // refuses a typed separator like any other non-digit.
    const bool groups = !marks.grouping.empty() && marks.grouping[0] > 0 && marks.grouping[0] != CHAR_MAX;
    // A mark that is no plain visible character, or the decimal mark itself,
    // could not be told from what surrounds it.
    if (kind.grouped && groups && group != marks.decimal && group > ' ' && group < 0x7F && !IsDigit(group))
        marks.group = group;
    return marks;
}

/// Whether digit groups (left to right) stand as the locale groups them:
/// sizes counted from the right, the last size repeating, a size of 0 or
/// less (or CHAR_MAX) taking every digit left of it; the leftmost group may
/// be shorter, never empty.
bool GroupsStand(const std::vector<std::string_view>& groups, const std::string& grouping)
{
    // `grouping` must not be empty: it is indexed at once, and MarksOf() sets a mark to split on
    // only when it has a first size. With groups of three, 1,234,567 stands, while 12,34 fails
    // because 34 is not three long.
    std::size_t rule = 0;
    for (std::size_t fromRight = 0; fromRight < groups.size(); ++fromRight)
    {
        const std::string_view group = groups[groups.size() - 1 - fromRight];
        const bool leftmost = fromRight + 1 == groups.size();
        if (group.empty())
            return false;
        const int size = grouping[rule];
        if (size <= 0 || size == CHAR_MAX)
            return leftmost;
        if (leftmost ? group.size() > static_cast<std::size_t>(size)
                     : group.size() != static_cast<std::size_t>(size))
            return false;
        if (rule + 1 < grouping.size())
            ++rule;
    }
    return true;
}

/// The whole digits of `text` with the grouping marks gone; nothing when a
/// mark stands out of place or anything but a digit or a mark is there.
std::optional<std::string> WholeDigits(std::string_view text, const Marks& marks)
{
    if (text.empty())
        return std::nullopt;
    std::vector<std::string_view> groups;
    std::size_t start = 0;
    // Runs one step past the end so that the last group is closed by the same branch as the
    // others.
    for (std::size_t at = 0; at <= text.size(); ++at)
    {
        if (at == text.size() || (marks.group != 0 && text[at] == marks.group))
        {
            groups.push_back(text.substr(start, at - start));
            start = at + 1;
        }
        else if (!IsDigit(text[at]))
        {
            return std::nullopt;
        }
    }
    // Digits typed without a mark form one group and skip the check, so 1234567 reads as well as
    // 1,234,567.
    if (groups.size() > 1 && !GroupsStand(groups, marks.grouping))
        return std::nullopt;
    std::string digits;
    for (std::string_view group : groups)
        digits.append(group);
    return digits;
}

// A refusal quotes what was typed, and anything may have been typed: past
// this many characters it quotes the start, cut with "…".
constexpr std::size_t kQuotedCharacters = 32;

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size() && characters < kQuotedCharacters)
    {
        // Whole UTF-8 characters: a lead byte and its continuation bytes.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
        ++characters;
    }
    quoted.append(text.substr(0, at));
    if (at < text.size())
        quoted += "\xE2\x80\xA6";
    quoted += '"';
    return quoted;
}

std::string LimitText(const std::locale& numbers, const NumberFieldKind& kind, double limit)
{
    // A whole limit is shown without decimals even in a fraction field.
    const int decimals = std::floor(limit) == limit ? 0 : kind.decimals;
    std::string text = FormatNumber(numbers, decimals, limit);
    if (!kind.grouped)
        ReplaceAll(text, std::string(1, std::use_facet<std::numpunct<char>>(numbers).thousands_sep()), "");
    return text;
}
} // namespace

NumberFieldKind NumberFieldKind::Whole(double maximum, double minimum)
{
    NumberFieldKind kind;
    kind.maximum = maximum;
    kind.minimum = minimum;
    return kind;
}

NumberFieldKind NumberFieldKind::Fraction(int decimals, double maximum, double minimum)
{
    NumberFieldKind kind = Whole(maximum, minimum);
    kind.decimals = decimals;
    return kind;
}

std::optional<double> TypedNumber::Value() const
{
    if (!Clean())
        return std::nullopt;
    return value;
}

TypedNumber ReadTypedNumber(std::string_view text, const std::locale& numbers, const NumberFieldKind& kind)
{
    TypedNumber reading;
    text = TrimBlanks(text);
    // The kind's prefix is trimmed too, so one stored with a trailing blank still matches when
    // typed without it.
    const std::string_view prefix = TrimBlanks(kind.prefix);
    if (!prefix.empty() && text.substr(0, prefix.size()) == prefix)
        text = TrimBlanks(text.substr(prefix.size()));
    if (text.empty())
        return reading;
    // Set up front so that the early returns below report it; it is replaced only once a value has
    // been parsed.
    reading.fault = TypedNumber::Fault::Unreadable;

    bool negative = false;
    // Where the minimum is not negative, the minus stays in the text and WholeDigits() refuses it.
    if (text.front() == '-' && kind.minimum < 0)
    {
        negative = true;
        text.remove_prefix(1);
    }
    else if (text.front() == '+')
    {
        text.remove_prefix(1);
    }
    const Marks marks = MarksOf(numbers, kind);
    const std::size_t point = text.find(marks.decimal);
    // Without a decimal mark `point` is npos and the whole text is taken. Text starting with the
    // mark, such as ".5", leaves no whole digits and is refused.
    const std::optional<std::string> whole = WholeDigits(text.substr(0, point), marks);
    if (!whole)
        return reading;
    std::string plain = negative ? std::string("-") : std::string();
    plain += *whole;
    if (point != std::string_view::npos)
    {
        const std::string_view fraction = text.substr(point + 1);
        // With two decimals 1.25 reads, while "1." and 1.255 are refused; extra digits are not
        // rounded away.
        if (kind.decimals <= 0 || fraction.empty() ||
            fraction.size() > static_cast<std::size_t>(kind.decimals))
            return reading;
        for (char c : fraction)
            if (!IsDigit(c))
                return reading;
        // std::from_chars ignores locales and expects '.', so 1.234,5 in a decimal-comma locale
        // arrives there as 1234.5.
        plain += '.';
        plain.append(fraction);
    }

    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (end != plain.data() + plain.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return reading;
    // from_chars leaves `value` unmodified on this error, so an infinity with the typed sign
    // stands in and fails a finite limit as TooLarge or TooSmall.
    if (error == std::errc::result_out_of_range)
        value = negative ? -HUGE_VAL : HUGE_VAL;
    // Turns the negative zero that "-0" parses to into plain zero.
    reading.value = value == 0 ? 0.0 : value;
    if (reading.value > kind.maximum)
        reading.fault = TypedNumber::Fault::TooLarge;
    else if (reading.value < kind.minimum)
        reading.fault = TypedNumber::Fault::TooSmall;
    else
        reading.fault = TypedNumber::Fault::None;
    return reading;
}

std::string NumberFormExample(const std::locale& numbers, const NumberFieldKind& kind)
{
    struct Example
    {
        double whole;
        double fraction;
    };
    static constexpr Example kExamples[] = {{1500000, 1500000.4}, {1234, 1234.5}, {12, 12.5}, {1, 1.5}};
    const bool fractions = kind.decimals > 0;
    double chosen = fractions ? kExamples[3].fraction : kExamples[3].whole;
    // Ordered from largest to smallest, so the first that fits shows the most digits: a maximum of
    // 5000 skips 1500000 and picks 1234. If none fits, the last example stays chosen.
    for (const Example& example : kExamples)
    {
        const double value = fractions ? example.fraction : example.whole;
        if (value <= kind.maximum && value >= kind.minimum)
        {
            chosen = value;
            break;
        }
    }
    std::string text = FormatNumber(numbers, fractions ? 1 : 0, chosen);
    // Asks MarksOf() rather than kind.grouped, because it can turn down a locale's mark even in a
    // grouped field, and the example must be readable by that field.
    if (MarksOf(numbers, kind).group == 0)
        ReplaceAll(text, std::string(1, std::use_facet<std::numpunct<char>>(numbers).thousands_sep()), "");
    return text;
}

std::string FieldName(std::string_view label)
{
    std::string name;
    for (std::size_t at = 0; at < label.size(); ++at)
    {
        // "&&" is a written ampersand; a single one marks the mnemonic.
        if (label[at] == '&')
        {
            if (at + 1 < label.size() && label[at + 1] == '&')
                name += label[++at];
            continue;
        }
        name += label[at];
    }
    std::string_view trimmed = TrimBlanks(name);
    // Blanks are trimmed again after each colon, so "&Price :" ends as "Price".
    while (!trimmed.empty() && trimmed.back() == ':')
        trimmed = TrimBlanks(trimmed.substr(0, trimmed.size() - 1));
    return std::string(trimmed);
}

std::string NumberRefusal(std::string_view fieldName, std::string_view text, const TypedNumber& reading,
                          const std::locale& numbers, const NumberFieldKind& kind)
{
    if (!reading.Refused())
        return {};
    std::string message;
    if (!fieldName.empty())
    {
        message.append(fieldName);
        message += ": ";
    }
    message += Quoted(text);
    switch (reading.fault)
    {
    case TypedNumber::Fault::TooLarge:
        message += " is larger than this field can hold (at most ";
        message += LimitText(numbers, kind, kind.maximum);
        message += ").";
        break;
    case TypedNumber::Fault::TooSmall:
        message += " is smaller than this field takes (at least ";
        message += LimitText(numbers, kind, kind.minimum);
        message += ").";
        break;
    default:
        message += " is not a number this field can read. ";
        message += kind.decimals > 0 ? "Type it like: " : "Type a whole number like: ";
        message += NumberFormExample(numbers, kind);
        break;
    }
    return message;
}

// Judges a character alone, not its place: '.', ',' and both signs pass in any locale and for any
// kind, and ReadTypedNumber() may still refuse the text.
bool TakesCharacter(char32_t character, const std::locale& numbers, const NumberFieldKind& kind)
{
    if ((character >= U'0' && character <= U'9') || character == U'.' || character == U',' ||
        character == U'-' || character == U'+')
        return true;
    // Must come before the cast to char, which could fold a wider code point onto an unrelated
    // ASCII character, as U+0141 onto 'A'.
    if (character >= 0x80)
        return false;
    const char c = static_cast<char>(character);
    const auto& punct = std::use_facet<std::numpunct<char>>(numbers);
    if (c == punct.decimal_point() || c == punct.thousands_sep())
        return true;
    return !kind.prefix.empty() && kind.prefix.find(c) != std::string::npos;
}
