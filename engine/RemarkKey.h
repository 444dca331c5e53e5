#pragma once

#include <charconv>
#include <string>
#include <string_view>

/// How the remark and notation tables key their definitions: the remark
/// position as "{:02d}", a dot, then the characters found there ("04.M",
/// "15.34"). The record handlers build several per record, so these append
/// digits by hand; a key of up to 15 characters stays in the string's own
/// buffer.

/// "{:02d}." of a position: how every key of that position begins.
inline std::string RemarkPositionPrefix(int position)
{
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, position).ptr;
    std::string prefix;
    if (position >= 0 && position < 10)
        prefix += '0';
    prefix.append(digits, end);
    prefix += '.';
    return prefix;
}

/// The key of the definition of `characters` at `position`.
inline std::string RemarkKey(int position, std::string_view characters)
{
    std::string key = RemarkPositionPrefix(position);
    key.append(characters);
    return key;
}
