/*
 * Reads a fixed-size binary record: one byte picks the title from a table, and the bytes after it,
 * converted to UTF-8, give the text.
 */
#include "app/core/ExchangeNoticeView.h"

#include <algorithm>

#include "platform/ByteOrderMark.h"

namespace
{
constexpr std::size_t KindOffset = 40;
constexpr std::size_t TextOffset = 41;

// Code points of 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char32_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// In the order of the kinds 'e' to 'l': 'h' is entry 3, "Board Activation".
constexpr const char* NoticeTitles[] = {
    "Trading Suspension",    "Trading Activation",    "Board Suspension",  "Board Activation",
    "Instrument Suspension", "Instrument Activation", "Market Suspension", "Market Activation",
};
} // namespace

std::string Windows1252ToUtf8(const std::uint8_t* bytes, std::size_t size)
{
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        const std::uint8_t byte = bytes[i];
        // 0x80 becomes 0x20AC through the table; 0xE9 lies above its range and keeps its number.
        AppendUtf8(text, byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : char32_t{byte});
    }
    return text;
}

std::optional<ExchangeNoticeView> ReadExchangeNotice(const std::array<std::uint8_t, 176>& record)
{
    const char kind = static_cast<char>(record[KindOffset]);
    if (kind < 'e' || kind > 'l')
        return std::nullopt;
    const auto begin = record.begin() + TextOffset;
    // Without a zero byte the text takes the remaining 176 - 41 = 135 bytes.
    const auto end = std::find(begin, record.end(), std::uint8_t{0});
    return ExchangeNoticeView{NoticeTitles[kind - 'e'],
                              Windows1252ToUtf8(&*begin, static_cast<std::size_t>(end - begin))};
}
