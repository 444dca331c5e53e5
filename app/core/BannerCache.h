#pragma once

#include <atomic>
#include <vector>

#include "engine/display/BannerItem.h"
#include "transport/HttpTransport.h"

class TIKOProClass;

// The banners' pictures are kept in the folder "banner" of the working
// directory between runs: a picture is downloaded only while its file is
// missing or empty. Each transfer runs on a worker thread of its own that the
// caller waits for; `stop`, when given, cancels a transfer at once (another
// thread sets it) and the flag must outlive the call.

/// The image-cache step of one banner: sets ImageFile from ImageUrl
/// (BannerImageFile), deletes an empty file there and downloads the picture
/// (no cookies) when the file is missing. Nothing happens for an empty
/// ImageUrl; an unsafe name leaves ImageFile empty and downloads nothing.
/// A failed download leaves no file and reports nothing.
void CacheBannerImage(BannerItem& item, const TransferSettings& transfer,
                      const std::atomic<bool>* stop = nullptr);

/// The whole banner load but the ticker animations: downloads the engine's
/// banner list, caches every picture and adds each banner to its engine map
/// (m_Display's m_LoginBanners, m_TickerBanners, m_PopupBanners), keyed by the
/// number of entries the map held before. A failed or empty list adds nothing.
/// Returns the keys of the ticker banners added with a picture file, whose
/// animations the caller loads. Runs on the thread that owns the maps (the
/// GUI thread, before the engine thread starts).
std::vector<int> LoadBannerMaps(TIKOProClass& engine, const std::atomic<bool>* stop = nullptr);
