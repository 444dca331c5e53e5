#pragma once

#include <cstdint>

/// Whether a tab drawn on this colour (0-255 channels, alpha 255 opaque) gets
/// black text: true when 2 x (R + G + B) x A is above 195074, which for an
/// opaque colour means R + G + B of 383 or more; otherwise its text is white.
bool TabTextIsBlack(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255);
