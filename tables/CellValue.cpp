#include "tables/CellValue.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>

#include <wx/datetime.h>

namespace
{
// Rounds toward zero like a C cast, but defined for NaN and out-of-range
// values, which a C cast is not.
std::int64_t TruncateToInt64(long double v)
{
    if (std::isnan(v))
        return 0;
    constexpr auto lo = static_cast<long double>(std::numeric_limits<std::int64_t>::min());
    constexpr auto hi = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
    if (v <= lo)
        return std::numeric_limits<std::int64_t>::min();
    if (v >= hi)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(v);
}

// Floating values are "truncated to 32 bits" before a narrower cut.
std::int64_t TruncateThrough32(long double v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(TruncateToInt64(v)));
}

std::string FormatFloating(long double v)
{
    // A fresh stream with the classic locale: the text must not follow the
    // user's locale (these strings are keys and wire values, not display).
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << static_cast<double>(v);
    return out.str();
}
} // namespace

CellValue CellValue::Extended(long double v)
{
    return CellValue(Storage(std::in_place_index<KindExtended>, StoredExtended::Of(v)));
}

CellValue::StoredExtended CellValue::StoredExtended::Of(long double v)
{
    StoredExtended stored;
    std::memcpy(stored.Bytes, &v, std::min(Size, sizeof v));
    return stored;
}

long double CellValue::StoredExtended::Get() const
{
    long double v = 0.0L;
    std::memcpy(&v, Bytes, std::min(Size, sizeof v));
    return v;
}

std::int64_t CellValue::WideInteger() const
{
    switch (GetKind())
    {
    case KindBool:
        return std::get<KindBool>(m_Value) ? 1 : 0;
    case KindChar:
        return std::get<KindChar>(m_Value);
    case KindShort:
        return std::get<KindShort>(m_Value);
    case KindInt:
        return std::get<KindInt>(m_Value);
    case KindInt64:
        return std::get<KindInt64>(m_Value);
    case KindFloat:
        return TruncateThrough32(std::get<KindFloat>(m_Value));
    case KindDouble:
        return TruncateThrough32(std::get<KindDouble>(m_Value));
    case KindExtended:
        return TruncateThrough32(std::get<KindExtended>(m_Value).Get());
    case KindText:
        return static_cast<std::int64_t>(std::get<KindText>(m_Value).size());
    case KindDateTime:
    {
        // No reader takes a date-time as a number; seconds since the epoch is
        // the least surprising answer.
        const StoredDateTime& dt = std::get<KindDateTime>(m_Value);
        return dt.IsValid() ? dt.Ms / 1000 : 0;
    }
    }
    return 0;
}

bool CellValue::ToBool() const
{
    switch (GetKind())
    {
    case KindBool:
        return std::get<KindBool>(m_Value);
    case KindFloat:
        return std::get<KindFloat>(m_Value) != 0.0f;
    case KindDouble:
        return std::get<KindDouble>(m_Value) != 0.0;
    case KindExtended:
        return std::get<KindExtended>(m_Value).Get() != 0.0L;
    case KindText:
        return !std::get<KindText>(m_Value).empty();
    case KindDateTime:
        return std::get<KindDateTime>(m_Value).IsValid();
    default:
        return WideInteger() != 0;
    }
}

char CellValue::ToChar() const
{
    if (GetKind() == KindText)
        return 0;
    return static_cast<char>(static_cast<std::uint8_t>(WideInteger()));
}

short CellValue::ToShort() const
{
    return static_cast<short>(static_cast<std::uint16_t>(WideInteger()));
}

int CellValue::ConvertToInt() const
{
    switch (GetKind())
    {
    case KindFloat:
        return static_cast<int>(TruncateToInt64(std::get<KindFloat>(m_Value)));
    case KindDouble:
        return static_cast<int>(TruncateToInt64(std::get<KindDouble>(m_Value)));
    case KindExtended:
        return static_cast<int>(TruncateToInt64(std::get<KindExtended>(m_Value).Get()));
    default:
        return static_cast<int>(static_cast<std::uint32_t>(WideInteger()));
    }
}

std::int64_t CellValue::ToInt64() const
{
    switch (GetKind())
    {
    case KindFloat:
        return TruncateToInt64(std::get<KindFloat>(m_Value));
    case KindDouble:
        return TruncateToInt64(std::get<KindDouble>(m_Value));
    case KindExtended:
        return TruncateToInt64(std::get<KindExtended>(m_Value).Get());
    default:
        return WideInteger();
    }
}

float CellValue::ConvertToFloat() const
{
    switch (GetKind())
    {
    case KindFloat:
        return std::get<KindFloat>(m_Value);
    case KindDouble:
        return static_cast<float>(std::get<KindDouble>(m_Value));
    case KindExtended:
        return static_cast<float>(std::get<KindExtended>(m_Value).Get());
    case KindDateTime:
        return static_cast<float>(WideInteger());
    default:
        return 0.0f;
    }
}

double CellValue::ConvertToDouble() const
{
    switch (GetKind())
    {
    case KindShort:
        return std::get<KindShort>(m_Value);
    case KindInt:
        return std::get<KindInt>(m_Value);
    case KindInt64:
        return static_cast<double>(std::get<KindInt64>(m_Value));
    case KindFloat:
        return std::get<KindFloat>(m_Value);
    case KindDouble:
        return std::get<KindDouble>(m_Value);
    case KindExtended:
        return static_cast<double>(std::get<KindExtended>(m_Value).Get());
    case KindDateTime:
        return static_cast<double>(WideInteger());
    default:
        return 0.0;
    }
}

std::string CellValue::ToString() const
{
    switch (GetKind())
    {
    case KindBool:
        return std::get<KindBool>(m_Value) ? "true" : "false";
    case KindChar:
        return std::string(1, std::get<KindChar>(m_Value));
    case KindShort:
    case KindInt:
    case KindInt64:
        return std::to_string(WideInteger());
    case KindFloat:
        return FormatFloating(std::get<KindFloat>(m_Value));
    case KindDouble:
        return FormatFloating(std::get<KindDouble>(m_Value));
    case KindExtended:
        return FormatFloating(std::get<KindExtended>(m_Value).Get());
    case KindText:
        return std::get<KindText>(m_Value);
    case KindDateTime:
    {
        const wxDateTime dt = ToDateTime();
        if (!dt.IsValid())
            return {};
        return dt.Format("%Y-%m-%d %H:%M:%S").utf8_string();
    }
    }
    return {};
}

wxDateTime CellValue::ToDateTime() const
{
    switch (GetKind())
    {
    case KindDateTime:
    {
        const StoredDateTime& dt = std::get<KindDateTime>(m_Value);
        return dt.IsValid() ? wxDateTime(wxLongLong(dt.Ms)) : wxDateTime();
    }
    case KindFloat:
    {
        const float jdn = std::get<KindFloat>(m_Value);
        return std::isfinite(jdn) ? wxDateTime(static_cast<double>(jdn)) : wxDateTime();
    }
    default:
        return wxDateTime();
    }
}

bool CellValue::operator==(const CellValue& other) const
{
    if (GetKind() != other.GetKind())
        return false;
    return m_Value == other.m_Value;
}

CellValue::StoredDateTime CellValue::Store(const wxDateTime& v)
{
    return v.IsValid() ? StoredDateTime{v.GetValue().GetValue()} : StoredDateTime{};
}

CellValue::CellValue(const wxDateTime& v) : m_Value(Store(v)) {}

void CellValue::AssignDateTime(const wxDateTime& v)
{
    Assign(Store(v));
}
