#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/display/BannerItem.h"

// Reading the broker's banner list: which banners it names, of which kind,
// and where each picture is kept. Pure functions; any thread may call them.

/// The three kinds of banners, each with its own map in the engine.
enum class BannerKind
{
    Login,  ///< "loginBanners": rotated in the login dialog
    Ticker, ///< "tickerBanners": animated GIFs on the main window's toolbar
    Popup,  ///< "afterLoginPopupBanners": the promotional dialog after login
};

/// One banner of the list, filled from its JSON object; ImageFile is left to
/// the image cache (BannerImageFile).
struct BannerEntry
{
    BannerKind Kind = BannerKind::Login;
    BannerItem Item;
};

/// The banners of a list text, in list order. The text is read line by line,
/// each line one JSON value: an object line gives the banners of its
/// "loginBanners", "tickerBanners" and "afterLoginPopupBanners" arrays in that
/// order, another JSON value is skipped, and the first line that is not JSON
/// ends the reading (the banners before it stay). Every element of
/// "loginBanners" gives a banner (a non-object an empty one); non-objects in
/// the other two arrays give none. Ticker banners get LastUpdate = `now` - 50 s
/// and FirstUpdate = 1.
std::vector<BannerEntry> ParseBannerList(const std::string& text, std::chrono::steady_clock::time_point now);

/// The local copy of the picture at `imageUrl`: "banner/" + the part after the
/// last "/", or "banner/Tempfile.bmp" when the URL holds no "/". Empty when
/// that part is no plain file name (empty, ".", "..", or holding "\", ":" or
/// a control character), so a name from the list never leaves the folder.
std::string BannerImageFile(const std::string& imageUrl);
