/*
 * Brings the bytes of a text file to plain UTF-8. DecodeTextFile picks the path by the leading
 * mark: after a UTF-16 mark, FromUtf16 joins units into code points and AppendUtf8 encodes them;
 * otherwise a UTF-8 mark is dropped and IsUtf8Text checks the rest, which is copied unchanged.
 * Both paths refuse a NUL.
 */
#include "platform/ByteOrderMark.h"

std::string_view WithoutByteOrderMark(std::string_view text)
{
    if (text.starts_with(kUtf8ByteOrderMark))
        text.remove_prefix(kUtf8ByteOrderMark.size());
    return text;
}

namespace
{
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

std::optional<std::string> FromUtf16(std::string_view bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    // Reads the two bytes at `at` as one unit: 41 00 is 0x0041 little-endian and 0x4100
    // big-endian. The casts to unsigned char keep bytes from 0x80 up from turning negative.
    const auto unit = [&](std::size_t at)
    {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); at += 2)
    {
        char32_t code = unit(at);
        // A low surrogate is valid only as the second half of a pair, which the branch below
        // consumes, so one met here is unpaired.
        if (code >= 0xDC00 && code <= 0xDFFF)
            return std::nullopt;
        if (code >= 0xD800 && code <= 0xDBFF)
        {
            at += 2;
            if (at >= bytes.size())
                return std::nullopt;
            const char32_t low = unit(at);
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code == 0)
            return std::nullopt;
        AppendUtf8(out, code);
    }
    return out;
}

/// Whether `text` is well-formed UTF-8 (no overlong form, no surrogate,
/// nothing past U+10FFFF) without a NUL.
bool IsUtf8Text(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead == 0)
            return false;
        std::size_t length = 1;
        char32_t code = lead;
        // The smallest code point that needs this length; a smaller result means an overlong form.
        char32_t least = 0;
        if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            code = lead & 0x07;
            least = 0x10000;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            code = lead & 0x0F;
            least = 0x800;
        }
        else if (lead >= 0xC2 && lead <= 0xDF)
        {
            length = 2;
            code = lead & 0x1F;
            least = 0x80;
        }
        else if (lead >= 0x80)
        {
            // Continuation bytes 80 to BF, C0 and C1 (which could only start overlong forms) and
            // F5 upwards cannot lead a sequence.
            return false;
        }
        if (at + length > text.size())
            return false;
        for (std::size_t next = 1; next < length; ++next)
        {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if ((byte & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (byte & 0x3F);
        }
        // E0 80 80 decodes to 0, below 0x800; ED A0 80 gives the surrogate 0xD800; F4 90 80 80
        // gives 0x110000, past the end.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}
} // namespace

std::optional<std::string> DecodeTextFile(std::string_view bytes)
{
    if (bytes.starts_with(kUtf16LittleEndianMark))
        return FromUtf16(bytes.substr(kUtf16LittleEndianMark.size()), false);
    if (bytes.starts_with(kUtf16BigEndianMark))
        return FromUtf16(bytes.substr(kUtf16BigEndianMark.size()), true);
    const std::string_view text = WithoutByteOrderMark(bytes);
    if (!IsUtf8Text(text))
        return std::nullopt;
    return std::string(text);
}

void AppendUtf8(std::string& text, char32_t code)
{
    if (code < 0x80)
    {
        text += static_cast<char>(code);
    }
    else if (code < 0x800)
    {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        // Four, six and six bits: U+20AC becomes E2 82 AC.
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}
