/*
 * Holds the fixed colour sets for tabs and picks one by comparing the skin's name with two given
 * names.
 */
#include "workspace/core/WsTabTheme.h"

WsTabTheme WsTabTheme::Default()
{
    return {"Default", {180, 180, 180}, {120, 120, 120}, {40, 40, 40}, false};
}

WsTabTheme WsTabTheme::Dark()
{
    return {"Dark", {90, 90, 90}, {60, 60, 60}, {20, 20, 20}, false};
}

WsTabTheme WsTabTheme::Material()
{
    return {"Material", {248, 156, 62}, {0, 92, 161}, {109, 110, 112}, true};
}

WsTabTheme WsTabTheme::ForSkin(const std::string& skin, const std::string& material, const std::string& dark)
{
    // Tested first, so Material wins if both names are equal.
    if (skin == material)
        return Material();
    if (skin == dark)
        return Dark();
    return Default();
}
