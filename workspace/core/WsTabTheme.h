#pragma once

#include <cstdint>
#include <string>

/// A colour of the tab look, 0-255 per channel.
struct WsColour
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const WsColour&) const = default;
};

/// The colours of a tab look: A the active tab, B the inactive tabs, C the
/// tab bar; the base line D under the bar and under inactive tabs is C, or the
/// border (the system's button-shadow colour) when `baseLineIsBorder`. The
/// text is white and bold in every look.
struct WsTabTheme
{
    std::string name;
    WsColour active;
    WsColour inactive;
    WsColour bar;
    bool baseLineIsBorder = false;

    bool operator==(const WsTabTheme&) const = default;

    static WsTabTheme Default();
    static WsTabTheme Dark();
    static WsTabTheme Material();
    /// The look of a skin: `skin` equal to `material` (case-sensitive) gives
    /// Material, equal to `dark` gives Dark, anything else the default.
    /// Callers pass the skin names as the application's catalogue translates them.
    static WsTabTheme ForSkin(const std::string& skin, const std::string& material = "Material",
                              const std::string& dark = "Dark");
};
