#pragma once

#include <atomic>
#include <vector>

#include "app/core/BannerList.h"
#include "engine/display/BannerItem.h"
#include "transport/HttpTransport.h"

class Display;
class Servers;

// The banners' pictures are kept in the folder "banner" of the working
// directory between runs: a picture is downloaded only while its file is
// missing or empty. The downloads run on the calling thread (the banner
// worker); `stop`, when given, cancels a transfer at once (another thread
// sets it) and the flag must outlive the call.

/// The image-cache step of one banner: sets ImageFile from ImageUrl
/// (BannerImageFile), deletes an empty file there and downloads the picture
/// (no cookies) when the file is missing. Nothing happens for an empty
/// ImageUrl; an unsafe name leaves ImageFile empty and downloads nothing.
/// A failed download leaves no file and reports nothing.
void CacheBannerImage(BannerItem& item, const TransferSettings& transfer,
                      const std::atomic<bool>* stop = nullptr);

/// The worker's part of the banner load: downloads the banner list from the
/// address `servers` holds, reads it (ParseBannerList) and caches every
/// picture, in list order. A failed or empty list gives none; a stop ends
/// the load at once (what it returns then is incomplete). Any thread.
std::vector<BannerEntry> FetchBanners(const Servers& servers, const std::atomic<bool>* stop = nullptr);

/// The GUI's part: adds each banner to its map of `display` (login, ticker,
/// popup), keyed by the number of entries the map held before. Returns the
/// keys of the ticker banners added with a picture file, whose animations
/// the caller loads. GUI thread (the maps' owner).
std::vector<int> AddBanners(Display& display, std::vector<BannerEntry> banners);
