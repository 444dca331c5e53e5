#pragma once

#include <string_view>

/// The mark some editors put at the start of a UTF-8 text file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

/// `text` without a leading UTF-8 byte-order mark. Only the first is taken
/// off: a second one is part of the text. Every reader of a text file the
/// programs read (settings, indexes, profiles, layouts, markers) passes the
/// file's bytes through here first, so a file saved by an editor that adds
/// the mark reads as the same file without it. Any thread.
std::string_view WithoutByteOrderMark(std::string_view text);
