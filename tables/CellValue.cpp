/*
 * Stores, converts and compares the tagged value of one table cell. A kind tag says how the
 * payload bytes are read; short texts sit inside the cell, longer ones in a heap block the cell
 * owns. PutText, ReassignText, AssignOther and FreeText manage that block, while most integer
 * conversions go through WideInteger and then cut its result to their width.
 */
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
    // Where long double is no wider than double, hi rounds up to 2^63, which int64 cannot hold; >=
    // catches that value before the cast.
    if (v >= hi)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(v);
}

// Floating values are "truncated to 32 bits" before a narrower cut.
std::int64_t TruncateThrough32(long double v)
{
    // Keeps the low 32 bits and reads them as signed: 3000000000.0 becomes -1294967296.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(TruncateToInt64(v)));
}

std::string FormatFloating(long double v)
{
    // A fresh stream with the classic locale: the text must not follow the
    // user's locale (these strings are keys and wire values, not display).
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // The stream's default precision is six significant digits, so 1234567.0 becomes
    // "1.23457e+06".
    out << static_cast<double>(v);
    return out.str();
}
} // namespace

CellValue CellValue::Extended(long double v)
{
    CellValue cell;
    cell.m_Kind = KindExtended;
    // The size of long double differs between platforms, so the copy is bounded by both the
    // payload and the type.
    std::memcpy(cell.m_Bytes, &v, std::min(ExtendedBytes, sizeof v));
    return cell;
}

long double CellValue::ExtendedValue() const
{
    long double v = 0.0L;
    std::memcpy(&v, m_Bytes, std::min(ExtendedBytes, sizeof v));
    return v;
}

// Overwrites the payload without releasing anything, so a cell that owns a heap block must go
// through FreeText first.
void CellValue::PutText(std::string_view v)
{
    m_Kind = KindText;
    if (v.size() <= InlineText)
    {
        std::memset(m_Bytes, 0, sizeof m_Bytes);
        // An empty string_view may have a null data pointer, which memcpy must not be given even
        // for zero bytes.
        if (!v.empty())
            std::memcpy(m_Bytes, v.data(), v.size());
        m_Size = static_cast<std::uint8_t>(v.size());
        return;
    }
    // Room to spare, so a text that grows a little keeps its buffer.
    const std::size_t capacity = (v.size() + 15) & ~std::size_t(15);
    // One allocation holds the header and the characters after it. A text of 20 bytes gets a
    // capacity of (20 + 15) & ~15 = 32.
    auto* heap = static_cast<HeapText*>(::operator new(sizeof(HeapText) + capacity));
    heap->Size = static_cast<std::uint32_t>(v.size());
    heap->Capacity = static_cast<std::uint32_t>(capacity);
    std::memcpy(heap->Data(), v.data(), v.size());
    std::memset(m_Bytes, 0, sizeof m_Bytes);
    std::memcpy(m_Bytes, &heap, sizeof heap);
    // A marker instead of a length; the real length is in the block's Size.
    m_Size = OnHeapSize;
}

// Does not check OnHeap itself, so call it only on a cell with a heap text. The cell is left as an
// empty KindBool, no longer referring to the deleted block, ready for a new value.
void CellValue::FreeText()
{
    ::operator delete(Heap());
    m_Kind = KindBool;
    m_Size = 0;
}

void CellValue::ReassignText(std::string_view v)
{
    if (OnHeap())
    {
        HeapText* heap = Heap();
        // The block is reused only for texts too long to sit inline; a shorter one gives the block
        // up and moves into the cell.
        if (v.size() > InlineText && v.size() <= heap->Capacity)
        {
            // memmove, because the new text may be a part of this same buffer.
            std::memmove(heap->Data(), v.data(), v.size());
            heap->Size = static_cast<std::uint32_t>(v.size());
            return;
        }
        // The text may be this cell's own.
        const std::string kept(v);
        FreeText();
        PutText(kept);
        return;
    }
    PutText(v);
}

// Unless the other cell has a heap text, this cell's own block is freed unconditionally, so this
// cell must own one on entry.
void CellValue::AssignOther(const CellValue& other)
{
    if (other.OnHeap())
    {
        // The characters are copied, not the pointer, so that two cells never delete the same
        // block.
        ReassignText(other.HeapView());
        return;
    }
    FreeText();
    // Without a heap block the other cell is complete in its own bytes, so a bytewise copy brings
    // kind, size and payload together.
    std::memcpy(static_cast<void*>(this), &other, sizeof(CellValue));
}

std::int64_t CellValue::WideInteger() const
{
    switch (GetKind())
    {
    case KindBool:
        return Load<bool>() ? 1 : 0;
    case KindChar:
        return Load<char>();
    case KindShort:
        return Load<short>();
    case KindInt:
        return Load<int>();
    case KindInt64:
        return Load<std::int64_t>();
    case KindFloat:
        // Floating kinds pass through 32 bits even though the result is 64 bits wide; ToInt64
        // handles them itself to avoid that cut.
        return TruncateThrough32(Load<float>());
    case KindDouble:
        return TruncateThrough32(Load<double>());
    case KindExtended:
        return TruncateThrough32(ExtendedValue());
    case KindText:
        // A text counts as its length: "abc" gives 3.
        return static_cast<std::int64_t>(GetText()->size());
    case KindDateTime:
    {
        // No reader takes a date-time as a number; seconds since the epoch is
        // the least surprising answer.
        const std::int64_t ms = DateTimeMs();
        return ms != InvalidDateTime ? ms / 1000 : 0;
    }
    }
    return 0;
}

bool CellValue::ToBool() const
{
    switch (GetKind())
    {
    case KindBool:
        return Load<bool>();
    // Floating kinds are compared directly, since WideInteger would truncate 0.5 to 0 and make it
    // false.
    case KindFloat:
        return Load<float>() != 0.0f;
    case KindDouble:
        return Load<double>() != 0.0;
    case KindExtended:
        return ExtendedValue() != 0.0L;
    case KindText:
        return !GetText()->empty();
    case KindDateTime:
        return DateTimeMs() != InvalidDateTime;
    default:
        return WideInteger() != 0;
    }
}

char CellValue::ConvertToChar() const
{
    // Without this a text would yield its length as a character code.
    if (GetKind() == KindText)
        return 0;
    return static_cast<char>(static_cast<std::uint8_t>(WideInteger()));
}

short CellValue::ConvertToShort() const
{
    // Keeps the low 16 bits: 70000 becomes 4464.
    return static_cast<short>(static_cast<std::uint16_t>(WideInteger()));
}

int CellValue::ConvertToInt() const
{
    switch (GetKind())
    {
    case KindFloat:
        return static_cast<int>(TruncateToInt64(Load<float>()));
    case KindDouble:
        return static_cast<int>(TruncateToInt64(Load<double>()));
    case KindExtended:
        return static_cast<int>(TruncateToInt64(ExtendedValue()));
    default:
        return static_cast<int>(static_cast<std::uint32_t>(WideInteger()));
    }
}

// Floating values keep their full 64-bit range here: 3000000000.0 stays 3000000000, NaN gives 0,
// and values out of range stop at the nearest int64 limit.
std::int64_t CellValue::ToInt64() const
{
    switch (GetKind())
    {
    case KindFloat:
        return TruncateToInt64(Load<float>());
    case KindDouble:
        return TruncateToInt64(Load<double>());
    case KindExtended:
        return TruncateToInt64(ExtendedValue());
    default:
        return WideInteger();
    }
}

float CellValue::ConvertToFloat() const
{
    switch (GetKind())
    {
    case KindFloat:
        return Load<float>();
    case KindDouble:
        return static_cast<float>(Load<double>());
    case KindExtended:
        return static_cast<float>(ExtendedValue());
    case KindDateTime:
        return static_cast<float>(WideInteger());
    // Integer kinds end here too: an int 5 gives 0 as a float, but 5.0 from ConvertToDouble.
    default:
        return 0.0f;
    }
}

double CellValue::ConvertToDouble() const
{
    switch (GetKind())
    {
    case KindShort:
        return Load<short>();
    case KindInt:
        return Load<int>();
    case KindInt64:
        return static_cast<double>(Load<std::int64_t>());
    case KindFloat:
        return Load<float>();
    case KindDouble:
        return Load<double>();
    case KindExtended:
        return static_cast<double>(ExtendedValue());
    case KindDateTime:
        // Whole seconds since the epoch, the milliseconds dropped by WideInteger.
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
        return Load<bool>() ? "true" : "false";
    case KindChar:
        return std::string(1, Load<char>());
    case KindShort:
    case KindInt:
    case KindInt64:
        return std::to_string(WideInteger());
    case KindFloat:
        return FormatFloating(Load<float>());
    case KindDouble:
        return FormatFloating(Load<double>());
    case KindExtended:
        return FormatFloating(ExtendedValue());
    case KindText:
        return std::string(*GetText());
    case KindDateTime:
    {
        const wxDateTime dt = ToDateTime();
        // An invalid date-time gives an empty string, the same as an empty text.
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
        const std::int64_t ms = DateTimeMs();
        return ms != InvalidDateTime ? wxDateTime(wxLongLong(ms)) : wxDateTime();
    }
    case KindFloat:
    {
        // wxDateTime's constructor from a double takes a Julian day number. Only KindFloat is read
        // this way; a KindDouble cell gives an invalid date.
        const float jdn = Load<float>();
        return std::isfinite(jdn) ? wxDateTime(static_cast<double>(jdn)) : wxDateTime();
    }
    default:
        return wxDateTime();
    }
}

bool CellValue::operator==(const CellValue& other) const
{
    // No conversion between kinds: an int 1 and an int64 1 are unequal.
    if (GetKind() != other.GetKind())
        return false;
    switch (GetKind())
    {
    case KindBool:
        return Load<bool>() == other.Load<bool>();
    case KindChar:
        return Load<char>() == other.Load<char>();
    case KindShort:
        return Load<short>() == other.Load<short>();
    case KindInt:
        return Load<int>() == other.Load<int>();
    case KindInt64:
    case KindDateTime:
        // Invalid date-times share one sentinel, so two of them compare equal, while a floating
        // NaN is unequal even to itself.
        return Load<std::int64_t>() == other.Load<std::int64_t>();
    case KindFloat:
        return Load<float>() == other.Load<float>();
    case KindDouble:
        return Load<double>() == other.Load<double>();
    case KindText:
        return *GetText() == *other.GetText();
    case KindExtended:
        return ExtendedValue() == other.ExtendedValue();
    }
    return false;
}

CellValue::CellValue(const wxDateTime& v)
{
    // Validity is tested first because GetValue may only be called on a valid wxDateTime.
    Put(KindDateTime, v.IsValid() ? static_cast<std::int64_t>(v.GetValue().GetValue()) : InvalidDateTime);
}

void CellValue::AssignDateTime(const wxDateTime& v)
{
    const std::int64_t ms =
        v.IsValid() ? static_cast<std::int64_t>(v.GetValue().GetValue()) : InvalidDateTime;
    // When the kind already matches, only the milliseconds need storing; any other kind goes
    // through Replace, which is given the new kind as well.
    if (m_Kind == KindDateTime)
        Store(ms);
    else
        Replace(KindDateTime, ms);
}

static_assert(sizeof(CellValue) == 16, "a cell is 16 bytes: every table holds one per column per row");
