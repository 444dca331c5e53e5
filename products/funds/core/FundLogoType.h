#pragma once

#include <string_view>

/// The image format a fund logo file is read as.
enum class FundLogoType
{
    Bmp,
    Png,
    Jpeg,
    /// None of the names below occurs in the path: the content decides.
    FromContent,
};

/// The format named anywhere in `path`: ".bmp", ".BMP", ".png", ".PNG",
/// ".jpg", ".JPG", ".jpeg" and ".JPEG" are looked for one after the other,
/// and the first found decides, wherever it stands ("logo.bmp.png" is BMP).
/// Any thread.
FundLogoType FundLogoTypeOf(std::string_view path);
