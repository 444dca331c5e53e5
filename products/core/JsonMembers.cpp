/*
 * Looks up the members of a RapidJSON object by key and turns them into plain C++ values. The
 * typed readers go through Find, and HasText, HasInt and HasInt64 run the same test as their
 * readers, so a caller can tell a real 0 or "" from a missing member. WholeNumber holds the
 * integer rules for both widths, and ReadIsoDateTime the date rules for DateTime. Find, Object and
 * Array give access into the document instead of copying it, so it must stay alive and unchanged
 * while their results are used.
 */
#include "products/core/JsonMembers.h"

#include <cmath>
#include <limits>
#include <optional>

#include <rapidjson/document.h>
#include <wx/datetime.h>

namespace
{
const rapidjson::Value& EmptyObject()
{
    // Static because JsonMembers keeps a reference: a local value would leave the reader returned
    // by Object dangling.
    static const rapidjson::Value empty(rapidjson::kObjectType);
    return empty;
}

/// A JSON integer in [lowest, highest], or a float with no fraction there
/// (some services write 120 as 120.0); nothing for anything else.
std::optional<std::int64_t> WholeNumber(const rapidjson::Value* value, std::int64_t lowest,
                                        std::int64_t highest)
{
    if (value == nullptr || !value->IsNumber())
        return std::nullopt;
    if (value->IsInt64())
    {
        const std::int64_t whole = value->GetInt64();
        if (whole < lowest || whole > highest)
            return std::nullopt;
        return whole;
    }
    // An integer above the int64 range, such as 9223372036854775808, is neither IsInt64 nor
    // IsDouble in RapidJSON and ends here.
    if (!value->IsDouble())
        return std::nullopt;
    // 120.0 equals its trunc and passes; 120.5 truncates to 120 and is refused. For the 64-bit
    // range, `highest` itself rounds up to 2^63 as a double, so the test against `highest` alone
    // would let 2^63 through to an undefined cast.
    const double number = value->GetDouble();
    // 2^63 itself is no int64: the bounds are compared as doubles below it.
    if (!std::isfinite(number) || std::trunc(number) != number || number < static_cast<double>(lowest) ||
        number >= -static_cast<double>(std::numeric_limits<std::int64_t>::min()) ||
        number > static_cast<double>(highest))
        return std::nullopt;
    return static_cast<std::int64_t>(number);
}

/// The digits of text[from, from + count) as a number; -1 when any is no digit.
int Digits(const std::string& text, std::size_t from, std::size_t count)
{
    // The caller must know that the text reaches from + count; ReadIsoDateTime checks the length
    // of 19 first. "07" goes 0, then 0 * 10 + 7 = 7.
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
} // namespace

const rapidjson::Value* JsonMembers::Find(const char* key) const
{
    // FindMember asserts that it is called on an object, so an array or null value has to be
    // turned away first.
    if (!m_Object.IsObject())
        return nullptr;
    const auto member = m_Object.FindMember(key);
    return member == m_Object.MemberEnd() ? nullptr : &member->value;
}

std::string JsonMembers::Text(const char* key) const
{
    const rapidjson::Value* value = Find(key);
    return value != nullptr && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                                 : std::string();
}

bool JsonMembers::HasText(const char* key) const
{
    const rapidjson::Value* value = Find(key);
    return value != nullptr && value->IsString();
}

int JsonMembers::Int(const char* key) const
{
    return static_cast<int>(
        WholeNumber(Find(key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).value_or(0));
}

bool JsonMembers::HasInt(const char* key) const
{
    return WholeNumber(Find(key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
        .has_value();
}

std::int64_t JsonMembers::Int64(const char* key) const
{
    return WholeNumber(Find(key), std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max())
        .value_or(0);
}

bool JsonMembers::HasInt64(const char* key) const
{
    return WholeNumber(Find(key), std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max())
        .has_value();
}

double JsonMembers::Number(const char* key) const
{
    const rapidjson::Value* value = Find(key);
    return value != nullptr && value->IsNumber() ? value->GetDouble() : 0.0;
}

bool JsonMembers::Bool(const char* key) const
{
    const rapidjson::Value* value = Find(key);
    return value != nullptr && value->IsBool() && value->GetBool();
}

JsonMembers JsonMembers::Object(const char* key) const
{
    const rapidjson::Value* value = Find(key);
    // A missing member gives a reader over the empty object, so nested look-ups can be chained
    // without a check at each level.
    return JsonMembers(value != nullptr && value->IsObject() ? *value : EmptyObject());
}

const rapidjson::Value* JsonMembers::Array(const char* key) const
{
    const rapidjson::Value* value = Find(key);
    return value != nullptr && value->IsArray() ? value : nullptr;
}

wxDateTime JsonMembers::DateTime(const char* key) const
{
    // A missing member reads as "", which fails the length test and so gives an invalid date.
    return ReadIsoDateTime(Text(key));
}

wxDateTime ReadIsoDateTime(const std::string& text)
{
    // wxDateTime's own readers take far more than this form (a date alone,
    // one-digit fields, trailing text), so each position is checked here.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return wxDateTime();
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    // A field holding a non-digit is -1 and falls to the lower bounds here, as does the year 0000.
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return wxDateTime();
    // wxDateTime counts months from Jan = 0, so "02" becomes Feb = 1. The range check above has to
    // come before this cast.
    const auto monthOfYear = static_cast<wxDateTime::Month>(month - 1);
    // 2023-02-29 is refused (29 > 28), while 2024-02-29 passes.
    if (day > wxDateTime::GetNumberOfDays(monthOfYear, year))
        return wxDateTime();
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), monthOfYear, year,
                      static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}
