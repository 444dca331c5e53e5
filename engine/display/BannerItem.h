#pragma once

#include <chrono>
#include <string>

/// One banner of the banner list: the value type of the engine's three banner
/// maps. The picture's animation is GUI data and lives with the window that
/// shows the banner, so the engine stays free of the GUI library.
struct BannerItem
{
    std::string ImageUrl;  ///< the banner's "img" URL
    std::string ImageFile; ///< the local copy of the picture
    std::string Target;    ///< the "target" link; opened only when it is http or https
    std::string Tooltip;
    std::string Title;
    int BackColour = 0x7F7F7F; ///< 0x00BBGGRR
    int Clicked = 0;
    std::chrono::steady_clock::time_point LastUpdate{};
    int UpdateState = 0;
    int FirstUpdate = 0;
    int Sharia = 0; ///< 1 syariah accounts only, 0 other accounts only, -1 everybody
};
