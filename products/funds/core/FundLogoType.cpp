#include "products/funds/core/FundLogoType.h"

namespace
{
struct FundLogoName
{
    std::string_view text;
    FundLogoType type;
};

// In the order they are looked for: a name earlier here wins over one that
// stands earlier in the path.
constexpr FundLogoName kFundLogoNames[] = {
    {".bmp", FundLogoType::Bmp},   {".BMP", FundLogoType::Bmp},   {".png", FundLogoType::Png},
    {".PNG", FundLogoType::Png},   {".jpg", FundLogoType::Jpeg},  {".JPG", FundLogoType::Jpeg},
    {".jpeg", FundLogoType::Jpeg}, {".JPEG", FundLogoType::Jpeg},
};
} // namespace

FundLogoType FundLogoTypeOf(std::string_view path)
{
    for (const FundLogoName& name : kFundLogoNames)
        if (path.find(name.text) != std::string_view::npos)
            return name.type;
    return FundLogoType::FromContent;
}
