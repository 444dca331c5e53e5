#include "ui/core/TabTextColour.h"

bool TabTextIsBlack(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    // 195075 is 3 x 255 x 255: the colour is light when its weighted channel
    // sum reaches half of the brightest opaque white.
    const long weighted = 2L * (long(red) + long(green) + long(blue)) * long(alpha);
    return weighted > 195074L;
}
