#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The mark some editors put at the start of a UTF-8 text file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

/// `text` without a leading UTF-8 byte-order mark. Only the first is taken
/// off: a second one is part of the text. Every reader of a text file the
/// programs read (settings, indexes, profiles, layouts, markers) passes the
/// file's bytes through here first, so a file saved by an editor that adds
/// the mark reads as the same file without it. Any thread.
std::string_view WithoutByteOrderMark(std::string_view text);

/// Appends code point `code` (at most U+10FFFF, no surrogate) to `text` in UTF-8.
void AppendUtf8(std::string& text, char32_t code);

/// The text of a text file's bytes as UTF-8 without a mark: UTF-8 with or
/// without its mark, or UTF-16 little- or big-endian after its mark (what
/// Windows editors write as "Unicode"). nullopt for bytes that are no such
/// text: invalid UTF-8, UTF-16 of an odd length or with an unpaired
/// surrogate, or a NUL character anywhere (UTF-16 without its mark, UTF-32).
/// Any thread.
std::optional<std::string> DecodeTextFile(std::string_view bytes);
