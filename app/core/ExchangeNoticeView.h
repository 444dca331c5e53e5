#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

/// What the heartbeat raises for the stream's last exchange notice (the
/// 176-byte record: its kind at offset 40, its text from offset 41).
struct ExchangeNoticeView
{
    /// The notification's title, untranslated: "Board Suspension", ...
    std::string title;
    /// The notice text as UTF-8.
    std::string text;
};

/// The notice's title and text for kinds 'e' to 'l' (trading, board,
/// instrument and market suspensions and activations); nothing for any other
/// kind, a zero-filled record among them. The text runs from offset 41 up to
/// the first zero byte or the record's end and is read as Windows-1252, the
/// exchange's code page.
std::optional<ExchangeNoticeView> ReadExchangeNotice(const std::array<std::uint8_t, 176>& record);

/// Windows-1252 bytes as UTF-8 (the five bytes the code page leaves
/// undefined stay the control characters of the same number).
std::string Windows1252ToUtf8(const std::uint8_t* bytes, std::size_t size);
