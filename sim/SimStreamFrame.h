#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One frame the simulated stream server received, as its log and the
/// control interface give it back to tests.
struct SimStreamFrame
{
    int Connection = 0;    ///< 1 for the first accepted connection, counting up
    std::int64_t AtMs = 0; ///< milliseconds from the connection's accept to the frame
    std::uint8_t Type = 0;
    bool CrcOk = false;
    /// The record: inflated for the deflated types, as it came for the plain
    /// ones (keep-alive, news, ETF topics).
    std::vector<std::uint8_t> Record;
};

/// Damage a test asks the stream server to do to the next frame it sends.
enum SimStreamFault : unsigned
{
    /// Sent in three writes, 150 ms apart, so that the client reads it in as
    /// many pieces.
    SimStreamSplit = 1,
    /// Its CRC does not match the payload.
    SimStreamCorruptCrc = 2,
    /// One zero byte more than the record's size (CRC over all of it).
    SimStreamWrongSize = 4,
};

/// Bytes as lower-case hexadecimal text, as the control interface carries records.
inline std::string SimHex(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes)
    {
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

/// The bytes of hexadecimal text; none when it is not an even run of hex digits.
inline std::optional<std::vector<std::uint8_t>> SimFromHex(std::string_view text)
{
    const auto digit = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2)
    {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}
