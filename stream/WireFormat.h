#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Fixed-offset fields of the stream's records: little-endian integers and
/// floats, NUL-padded texts of a fixed width.
namespace WireFormat
{
static_assert(std::endian::native == std::endian::little, "stream records are read and written in place");

inline std::uint32_t GetU32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void PutU32(std::uint8_t* p, std::uint32_t v)
{
    std::memcpy(p, &v, sizeof v);
}

inline std::int32_t GetI32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(GetU32(p));
}

inline void PutI32(std::uint8_t* p, std::int32_t v)
{
    PutU32(p, static_cast<std::uint32_t>(v));
}

inline std::uint64_t GetU64(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline std::int64_t GetI64(const std::uint8_t* p)
{
    return static_cast<std::int64_t>(GetU64(p));
}

inline void PutI64(std::uint8_t* p, std::int64_t v)
{
    std::memcpy(p, &v, sizeof v);
}

inline double GetDouble(const std::uint8_t* p)
{
    return std::bit_cast<double>(GetI64(p));
}

inline void PutDouble(std::uint8_t* p, double v)
{
    PutI64(p, std::bit_cast<std::int64_t>(v));
}

inline float GetFloat(const std::uint8_t* p)
{
    return std::bit_cast<float>(GetU32(p));
}

inline void PutFloat(std::uint8_t* p, float v)
{
    PutU32(p, std::bit_cast<std::uint32_t>(v));
}

/// Copies at most `width` bytes of the text; the rest stays as it is (0). A
/// text of `width` bytes or more has no terminating NUL.
inline void PutText(std::uint8_t* p, std::size_t width, const std::string& text)
{
    std::memcpy(p, text.data(), text.size() < width ? text.size() : width);
}

/// The length of the text up to the first NUL, never past `width`.
inline std::size_t TextLength(const std::uint8_t* p, std::size_t width)
{
    // Codes, boards and times are a few bytes wide: a plain scan of them
    // costs less than the library call; long texts take memchr.
    if (width <= 16)
    {
        std::size_t n = 0;
        while (n < width && p[n] != 0)
            ++n;
        return n;
    }
    const void* nul = std::memchr(p, 0, width);
    return nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p) : width;
}

/// The text up to the first NUL, never past `width`.
inline std::string GetText(const std::uint8_t* p, std::size_t width)
{
    return std::string(reinterpret_cast<const char*>(p), TextLength(p, width));
}

// A record's layout is one field list,
//   template <class Self, class Visit> static void Fields(Self& self, Visit&& v)
// naming each field once with its offset (and a text's width). The writer
// walks it over a const record and a zero-filled buffer, the reader over the
// record it fills; both have the same members, so the two directions cannot
// disagree on an offset. The reader's references also pin each member to its
// wire type: a float member listed as Double does not compile.

/// Fills a record's fields from its bytes; the caller has checked that the
/// bytes reach every field.
class Reader
{
public:
    explicit Reader(const std::uint8_t* bytes) : m_Bytes(bytes) {}

    void Byte(std::size_t offset, std::uint8_t& value) const { value = m_Bytes[offset]; }
    void Char(std::size_t offset, char& value) const { value = static_cast<char>(m_Bytes[offset]); }
    void I32(std::size_t offset, std::int32_t& value) const { value = GetI32(m_Bytes + offset); }
    void I64(std::size_t offset, std::int64_t& value) const { value = GetI64(m_Bytes + offset); }
    void Float(std::size_t offset, float& value) const { value = GetFloat(m_Bytes + offset); }
    void Double(std::size_t offset, double& value) const { value = GetDouble(m_Bytes + offset); }
    /// A text left where it lies: valid as long as the record's bytes are.
    void Text(std::size_t offset, std::size_t width, std::string_view& value) const
    {
        value = {reinterpret_cast<const char*>(m_Bytes + offset), TextLength(m_Bytes + offset, width)};
    }
    /// Assigned in place: no temporary string is built and moved.
    void Text(std::size_t offset, std::size_t width, std::string& value) const
    {
        value.assign(reinterpret_cast<const char*>(m_Bytes + offset), TextLength(m_Bytes + offset, width));
    }

private:
    const std::uint8_t* m_Bytes;
};

/// Puts a record's fields into its bytes, which are zero-filled and reach
/// every field; bytes no field covers stay 0.
class Writer
{
public:
    explicit Writer(std::uint8_t* bytes) : m_Bytes(bytes) {}

    void Byte(std::size_t offset, const std::uint8_t& value) const { m_Bytes[offset] = value; }
    void Char(std::size_t offset, const char& value) const
    {
        m_Bytes[offset] = static_cast<std::uint8_t>(value);
    }
    void I32(std::size_t offset, const std::int32_t& value) const { PutI32(m_Bytes + offset, value); }
    void I64(std::size_t offset, const std::int64_t& value) const { PutI64(m_Bytes + offset, value); }
    void Float(std::size_t offset, const float& value) const { PutFloat(m_Bytes + offset, value); }
    void Double(std::size_t offset, const double& value) const { PutDouble(m_Bytes + offset, value); }
    /// Cut to `width` bytes, without a terminating NUL when full.
    void Text(std::size_t offset, std::size_t width, const std::string& value) const
    {
        PutText(m_Bytes + offset, width, value);
    }

private:
    std::uint8_t* m_Bytes;
};

/// Fills `record`, a record of fixed size (Record::Size, Record::Fields),
/// from the start of `data`; false, and nothing read, when the data are shorter.
template <class Record>
bool ReadInto(std::span<const std::uint8_t> data, Record& record)
{
    if (data.size() < Record::Size)
        return false;
    Record::Fields(record, Reader(data.data()));
    return true;
}

/// A record of fixed size (Record::Size, Record::Fields) read from the start
/// of `data`; none when the data are shorter.
template <class Record>
std::optional<Record> ReadRecord(std::span<const std::uint8_t> data)
{
    if (data.size() < Record::Size)
        return std::nullopt;
    // Filled in place: returning a filled record would move every text once more.
    std::optional<Record> result(std::in_place);
    Record::Fields(*result, Reader(data.data()));
    return result;
}

/// The Record::Size bytes of a record of fixed size.
template <class Record>
std::vector<std::uint8_t> WriteRecord(const Record& record)
{
    std::vector<std::uint8_t> bytes(Record::Size);
    Record::Fields(record, Writer(bytes.data()));
    return bytes;
}
} // namespace WireFormat
