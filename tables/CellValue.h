#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

class wxDateTime;

/// A signed 64-bit integer type other than std::int64_t itself.
template <typename T>
concept OtherInt64Spelling = std::is_integral_v<T> && std::is_signed_v<T> &&
                                 sizeof(T) == sizeof(std::int64_t) &&
                             !std::is_same_v<T, std::int64_t>;

/// One cell of a keyed table: a tagged value of ten kinds.
///
/// Readers ask for the kind they want through conversions that never fail.
/// Several conversions deliberately give 0 or a derived number instead of the
/// value (an int read as float is 0, a text read as int is its length); the
/// grids and record handlers rely on exactly these results, so readers must
/// use the conversion of the kind their column holds.
/// No lock of its own: cells are guarded by the lock of their table.
class CellValue
{
public:
    /// Kind indexes, in the order of the alternatives.
    enum Kind : std::uint8_t
    {
        KindBool = 0,
        KindChar = 1,
        KindShort = 2,
        KindInt = 3,
        KindInt64 = 4,
        KindFloat = 5,
        KindDouble = 6,
        KindText = 7,
        KindDateTime = 8,
        KindExtended = 9,
    };

    /// Holds bool false.
    CellValue() = default;
    CellValue(bool v) : m_Value(v) {}
    CellValue(char v) : m_Value(v) {}
    CellValue(short v) : m_Value(v) {}
    CellValue(int v) : m_Value(v) {}
    CellValue(std::int64_t v) : m_Value(v) {}
    /// The other 64-bit integer spelling (long long where std::int64_t is
    /// long, long where it is long long), stored as the 64-bit kind; without
    /// it a literal such as 5LL would fit several constructors equally well.
    template <OtherInt64Spelling T>
    CellValue(T v) : m_Value(static_cast<std::int64_t>(v))
    {
    }
    CellValue(float v) : m_Value(v) {}
    CellValue(double v) : m_Value(v) {}
    CellValue(std::string v) : m_Value(std::move(v)) {}
    CellValue(const char* v) : m_Value(std::string(v)) {}
    CellValue(const wxDateTime& v);
    /// The extended-float kind; nothing in the system stores one, it reads as a double.
    static CellValue Extended(long double v);

    /// The kind the cell holds now (follows the last value written).
    Kind GetKind() const { return static_cast<Kind>(m_Value.index()); }

    /// Writes a value of one of the stored kinds (bool, char, short, int,
    /// std::int64_t, float, double) in place: the same result as assigning
    /// CellValue(v), without building and moving a new cell.
    template <typename T>
    void Assign(const T& v)
    {
        if (T* held = std::get_if<T>(&m_Value)) [[likely]]
            *held = v;
        else
            Replace(v);
    }
    /// Writes a date-time in place.
    void AssignDateTime(const wxDateTime& v);
    /// Writes a text in place; a cell that holds a text keeps its buffer.
    void AssignText(std::string_view v)
    {
        // Most texts a handler writes (names, sectors, boards) are the ones
        // the cell holds already: comparing is cheaper than assigning.
        if (std::string* held = std::get_if<std::string>(&m_Value)) [[likely]]
        {
            if (held->size() != v.size())
                Reassign(*held, v);
            else if (v.size() <= ShortText)
                CopyShortText(held->data(), v);
            else if (*held != v)
                Reassign(*held, v);
        }
        else
            Replace(std::string(v));
    }

    /// The text of a text cell, or nullptr for every other kind: a reader
    /// that only looks at a text need not copy it. Valid until the cell is
    /// next written.
    const std::string* GetText() const { return std::get_if<std::string>(&m_Value); }

    bool ToBool() const;
    char ToChar() const;
    short ToShort() const;
    // The kind a column holds is read in line, as readers mostly ask for it
    // (a record handler or a grid rebuild reads many cells per row); other
    // kinds convert out of line.
    int ToInt() const
    {
        const int* held = std::get_if<int>(&m_Value);
        return held ? *held : ConvertToInt();
    }
    std::int64_t ToInt64() const;
    float ToFloat() const
    {
        const float* held = std::get_if<float>(&m_Value);
        return held ? *held : ConvertToFloat();
    }
    double ToDouble() const
    {
        const double* held = std::get_if<double>(&m_Value);
        return held ? *held : ConvertToDouble();
    }
    std::string ToString() const;
    wxDateTime ToDateTime() const;

    bool operator==(const CellValue& other) const;

private:
    /// A date-time as wxDateTime keeps it, milliseconds since the epoch (UTC),
    /// so that this header needs no date library; the lowest value is the
    /// invalid date-time.
    struct StoredDateTime
    {
        static constexpr std::int64_t Invalid = std::numeric_limits<std::int64_t>::min();
        std::int64_t Ms = Invalid;
        bool IsValid() const { return Ms != Invalid; }
        bool operator==(const StoredDateTime&) const = default;
    };
    /// An extended float by its significant bytes, byte-aligned: a long double
    /// member would make every cell of every table 48 bytes, where 40 hold the
    /// other kinds, and rows of cells are read and written at memory speed.
    struct StoredExtended
    {
        static constexpr std::size_t Size = 10; // the x87 format's significant bytes
        unsigned char Bytes[Size] = {};
        static StoredExtended Of(long double v);
        long double Get() const;
        bool operator==(const StoredExtended& other) const { return Get() == other.Get(); }
    };
    using Storage = std::variant<bool, char, short, int, std::int64_t, float, double, std::string,
                                 StoredDateTime, StoredExtended>;
    static StoredDateTime Store(const wxDateTime& v);
    explicit CellValue(Storage v) : m_Value(std::move(v)) {}

    /// Codes, boards, times and most names: compared and copied byte by byte
    /// in line, where the library's calls cost more than the bytes.
    static constexpr std::size_t ShortText = 16;
    static void CopyShortText(char* held, std::string_view v)
    {
        std::size_t i = 0;
        while (i < v.size() && held[i] == v[i])
            ++i;
        for (; i < v.size(); ++i)
            held[i] = v[i];
    }

    /// A text that changed, but for a short one of the same length, kept out
    /// of the writers' inline path: inlined there, a text of a length known
    /// to be 0 or 1 also made GCC 12 warn of a copy out of bounds that
    /// cannot happen.
    [[gnu::noinline]] static void Reassign(std::string& held, std::string_view v) { held.assign(v); }

    /// A write that changes the cell's kind, kept out of the writers' inline path.
    template <typename T>
    [[gnu::noinline]] void Replace(const T& v)
    {
        m_Value.template emplace<T>(v);
    }

    int ConvertToInt() const;
    float ConvertToFloat() const;
    double ConvertToDouble() const;
    /// The value as a 64-bit integer before it is cut to a narrower width.
    std::int64_t WideInteger() const;

    Storage m_Value{false};
};
