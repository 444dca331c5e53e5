#pragma once

#include <charconv>
#include <string>
#include <string_view>

/// How the remark and notation tables key their definitions: the remark
/// position as "{:02d}", a dot, then the characters found there ("04.M",
/// "15.34"). The record handlers build several keys per record, so the text
/// is put together in a local buffer and copied into the string once; a key
/// of up to 15 characters stays in the string's own buffer.

/// The key of the definition of `characters` at `position`.
inline std::string RemarkKey(int position, std::string_view characters)
{
    char text[32];
    std::size_t n = 0;
    if (position >= 0 && position < 100)
    {
        text[n++] = static_cast<char>('0' + position / 10);
        text[n++] = static_cast<char>('0' + position % 10);
    }
    else
        n = static_cast<std::size_t>(std::to_chars(text, text + 16, position).ptr - text);
    text[n++] = '.';
    if (characters.size() > sizeof text - n)
        return std::string(text, n).append(characters);
    n += characters.copy(text + n, characters.size());
    return std::string(text, n);
}

/// "{:02d}." of a position: how every key of that position begins.
inline std::string RemarkPositionPrefix(int position)
{
    return RemarkKey(position, {});
}
