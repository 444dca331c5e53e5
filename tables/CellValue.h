#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

class wxDateTime;

/// A signed 64-bit integer type other than std::int64_t itself.
template <typename T>
concept OtherInt64Spelling = std::is_integral_v<T> && std::is_signed_v<T> &&
                                 sizeof(T) == sizeof(std::int64_t) &&
                             !std::is_same_v<T, std::int64_t>;

/// One cell of a keyed table: a tagged value of ten kinds, in 16 bytes.
///
/// Readers ask for the kind they want through conversions that never fail.
/// Several conversions deliberately give 0 or a derived number instead of the
/// value (an int read as float is 0, a text read as int is its length); the
/// grids and record handlers rely on exactly these results, so readers must
/// use the conversion of the kind their column holds.
///
/// A text of up to 14 bytes (codes, boards, times, most names) is held in
/// the cell itself; a longer one in a buffer of its own, which the cell
/// keeps while later texts fit in it. Every table holds a cell per column
/// per row, so the cell's size is most of a table's memory and of what a
/// writer or a rebuild moves through the caches.
/// No lock of its own: cells are guarded by the lock of their table.
class CellValue
{
public:
    /// Kind indexes.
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
    CellValue() noexcept { Put(KindBool, false); }
    CellValue(bool v) noexcept { Put(KindBool, v); }
    CellValue(char v) noexcept { Put(KindChar, v); }
    CellValue(short v) noexcept { Put(KindShort, v); }
    CellValue(int v) noexcept { Put(KindInt, v); }
    CellValue(std::int64_t v) noexcept { Put(KindInt64, v); }
    /// The other 64-bit integer spelling (long long where std::int64_t is
    /// long, long where it is long long), stored as the 64-bit kind; without
    /// it a literal such as 5LL would fit several constructors equally well.
    template <OtherInt64Spelling T>
    CellValue(T v) noexcept
    {
        Put(KindInt64, static_cast<std::int64_t>(v));
    }
    CellValue(float v) noexcept { Put(KindFloat, v); }
    CellValue(double v) noexcept { Put(KindDouble, v); }
    CellValue(const std::string& v) { PutText(v); }
    CellValue(const char* v) { PutText(v); }
    CellValue(const wxDateTime& v);
    /// The extended-float kind; nothing in the system stores one, it reads as a double.
    static CellValue Extended(long double v);

    CellValue(const CellValue& other)
    {
        if (other.OnHeap())
            PutText(other.HeapView());
        else
            std::memcpy(static_cast<void*>(this), &other, sizeof(CellValue));
    }
    CellValue(CellValue&& other) noexcept
    {
        std::memcpy(static_cast<void*>(this), &other, sizeof(CellValue));
        other.m_Kind = KindBool; // the buffer, if any, is this cell's now
    }
    CellValue& operator=(const CellValue& other)
    {
        // Cells copied from row to row (the readers' copies) are mostly
        // numbers and short texts: sixteen bytes.
        if (!OnHeap() && !other.OnHeap()) [[likely]]
            std::memcpy(static_cast<void*>(this), &other, sizeof(CellValue));
        else if (this != &other)
            AssignOther(other);
        return *this;
    }
    CellValue& operator=(CellValue&& other) noexcept
    {
        if (this != &other)
        {
            if (OnHeap())
                FreeText();
            std::memcpy(static_cast<void*>(this), &other, sizeof(CellValue));
            other.m_Kind = KindBool;
        }
        return *this;
    }
    ~CellValue()
    {
        if (OnHeap())
            FreeText();
    }

    /// The kind the cell holds now (follows the last value written).
    Kind GetKind() const { return static_cast<Kind>(m_Kind); }

    /// Writes a value of one of the stored kinds (bool, char, short, int,
    /// std::int64_t, float, double) in place: the same result as assigning
    /// CellValue(v), without building and moving a new cell.
    template <typename T>
    void Assign(const T& v)
    {
        constexpr Kind kind = KindOf<T>();
        if (m_Kind == kind) [[likely]]
            Store(v);
        else
            Replace(kind, v);
    }
    /// Writes a date-time in place.
    void AssignDateTime(const wxDateTime& v);
    /// Writes a text in place; a cell that holds a long text keeps its buffer
    /// for the next text that fits.
    void AssignText(std::string_view v)
    {
        // Most texts a handler writes (codes, boards, times, names) are short
        // and the ones the cell holds already: comparing is cheaper than assigning.
        if (m_Kind == KindText && m_Size != OnHeapSize && v.size() <= InlineText) [[likely]]
        {
            if (v.size() == m_Size)
                CopyShortText(m_Bytes, v);
            else
            {
                // An empty view may point nowhere, which memcpy may not be given.
                if (!v.empty())
                    std::memcpy(m_Bytes, v.data(), v.size());
                m_Size = static_cast<std::uint8_t>(v.size());
            }
        }
        else
            ReassignText(v);
    }

    /// The text of a text cell, or none for every other kind: a reader that
    /// only looks at a text need not copy it. Valid until the cell is next
    /// written.
    std::optional<std::string_view> GetText() const
    {
        if (m_Kind != KindText)
            return std::nullopt;
        return m_Size == OnHeapSize ? HeapView() : std::string_view(m_Bytes, m_Size);
    }

    bool ToBool() const;
    char ToChar() const { return m_Kind == KindChar ? Load<char>() : ConvertToChar(); }
    short ToShort() const { return m_Kind == KindShort ? Load<short>() : ConvertToShort(); }
    // The kind a column holds is read in line, as readers mostly ask for it
    // (a record handler or a grid rebuild reads many cells per row); other
    // kinds convert out of line.
    int ToInt() const { return m_Kind == KindInt ? Load<int>() : ConvertToInt(); }
    std::int64_t ToInt64() const;
    float ToFloat() const { return m_Kind == KindFloat ? Load<float>() : ConvertToFloat(); }
    double ToDouble() const { return m_Kind == KindDouble ? Load<double>() : ConvertToDouble(); }
    std::string ToString() const;
    wxDateTime ToDateTime() const;

    bool operator==(const CellValue& other) const;

private:
    friend class PackedRows; // packs and unpacks cells byte for byte

    /// The most bytes of a text held in the cell itself.
    static constexpr std::size_t InlineText = 14;
    /// m_Size of a text in a buffer of its own.
    static constexpr std::uint8_t OnHeapSize = 0xFF;
    /// The invalid date-time, as milliseconds since the epoch.
    static constexpr std::int64_t InvalidDateTime = std::numeric_limits<std::int64_t>::min();
    /// The significant bytes of an x87 extended float: an extended cell
    /// holds only those, so a cell stays 16 bytes.
    static constexpr std::size_t ExtendedBytes = 10;

    /// A long text's buffer: its length and room, then its bytes.
    struct HeapText
    {
        std::uint32_t Size;
        std::uint32_t Capacity;
        char* Data() { return reinterpret_cast<char*>(this + 1); }
        const char* Data() const { return reinterpret_cast<const char*>(this + 1); }
    };

    template <typename T>
    static constexpr Kind KindOf()
    {
        if constexpr (std::is_same_v<T, bool>)
            return KindBool;
        else if constexpr (std::is_same_v<T, char>)
            return KindChar;
        else if constexpr (std::is_same_v<T, short>)
            return KindShort;
        else if constexpr (std::is_same_v<T, int>)
            return KindInt;
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return KindInt64;
        else if constexpr (std::is_same_v<T, float>)
            return KindFloat;
        else
        {
            static_assert(std::is_same_v<T, double>, "a kind Assign does not write");
            return KindDouble;
        }
    }
    template <typename T>
    T Load() const
    {
        T v;
        std::memcpy(&v, m_Bytes, sizeof v);
        return v;
    }
    template <typename T>
    void Store(T v)
    {
        std::memcpy(m_Bytes, &v, sizeof v);
    }
    /// A fresh cell of a kind other than text.
    template <typename T>
    void Put(Kind kind, T v)
    {
        std::memset(m_Bytes, 0, sizeof m_Bytes);
        Store(v);
        m_Size = 0;
        m_Kind = kind;
    }
    /// A fresh text cell.
    void PutText(std::string_view v);
    bool OnHeap() const { return m_Kind == KindText && m_Size == OnHeapSize; }
    HeapText* Heap() const
    {
        HeapText* heap;
        std::memcpy(&heap, m_Bytes, sizeof heap);
        return heap;
    }
    std::string_view HeapView() const
    {
        const HeapText* heap = Heap();
        return std::string_view(heap->Data(), heap->Size);
    }
    void FreeText();

    /// Codes, boards, times and most names: compared and copied byte by byte
    /// in line, where the library's calls cost more than the bytes.
    static void CopyShortText(char* held, std::string_view v)
    {
        std::size_t i = 0;
        while (i < v.size() && held[i] == v[i])
            ++i;
        for (; i < v.size(); ++i)
            held[i] = v[i];
    }

    /// Every other text write, kept out of the writers' inline path: a long
    /// text, a change of length across the inline limit, or a cell that held
    /// another kind.
    [[gnu::noinline]] void ReassignText(std::string_view v);
    /// A copy of a cell where either holds a long text.
    void AssignOther(const CellValue& other);

    /// A write that changes the cell's kind, kept out of the writers' inline path.
    template <typename T>
    [[gnu::noinline]] void Replace(Kind kind, T v)
    {
        if (OnHeap())
            FreeText();
        Put(kind, v);
    }

    char ConvertToChar() const;
    short ConvertToShort() const;
    int ConvertToInt() const;
    float ConvertToFloat() const;
    double ConvertToDouble() const;
    /// The value as a 64-bit integer before it is cut to a narrower width.
    std::int64_t WideInteger() const;
    long double ExtendedValue() const;
    std::int64_t DateTimeMs() const { return Load<std::int64_t>(); }

    // The value: a number at the start, a short text in all 14 bytes, or the
    // address of a long text's buffer.
    alignas(8) char m_Bytes[InlineText];
    std::uint8_t m_Size; // a text's length, or OnHeapSize
    std::uint8_t m_Kind;
};
