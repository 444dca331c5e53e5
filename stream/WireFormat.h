#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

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

inline std::int64_t GetI64(const std::uint8_t* p)
{
    std::int64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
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

/// The text up to the first NUL, never past `width`.
inline std::string GetText(const std::uint8_t* p, std::size_t width)
{
    // Codes, boards and times are a few bytes wide: a plain scan of them
    // costs less than the library call; long texts take memchr.
    std::size_t n = 0;
    if (width <= 16)
    {
        while (n < width && p[n] != 0)
            ++n;
    }
    else
    {
        const void* nul = std::memchr(p, 0, width);
        n = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p) : width;
    }
    return std::string(reinterpret_cast<const char*>(p), n);
}
} // namespace WireFormat
