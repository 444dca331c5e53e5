/*
 * Splits the banner load in two so that the display's maps are touched only in the second half:
 * FetchBanners collects the entries and their pictures in a vector of its own, and AddBanners
 * moves them into the maps.
 */
#include "app/core/BannerCache.h"

#include <chrono>
#include <map>
#include <string>
#include <utility>

#include "engine/display/Display.h"
#include "engine/reference/ReferenceLoader.h"
#include "engine/servers/Servers.h"

namespace
{
std::map<int, BannerItem>& BannerMap(Display& display, BannerKind kind)
{
    switch (kind)
    {
    case BannerKind::Ticker:
        return display.GetTickerBanners();
    case BannerKind::Popup:
        return display.GetPopupBanners();
    case BannerKind::Login:
        break;
    }
    return display.GetLoginBanners();
}
} // namespace

void CacheBannerImage(BannerItem& item, const TransferSettings& transfer, const std::atomic<bool>* stop)
{
    if (item.ImageUrl.empty())
        return;
    // Set before the download, so the name stays in the item even when the transfer fails or is
    // stopped.
    item.ImageFile = BannerImageFile(item.ImageUrl);
    if (item.ImageFile.empty())
        return;
    CacheDownload(item.ImageUrl, item.ImageFile, transfer, stop);
}

std::vector<BannerEntry> FetchBanners(const Servers& servers, const std::atomic<bool>* stop)
{
    // The banner list needs neither a session nor reference data; the
    // loader only lends its request.
    const std::string list = ReferenceLoader::DownloadBannerList(servers, stop);
    if (list.empty())
        return {};
    const TransferSettings transfer = servers.GetTransfer();
    std::vector<BannerEntry> banners = ParseBannerList(list, std::chrono::steady_clock::now());
    for (BannerEntry& banner : banners)
    {
        // Banners not reached before a stop stay in the result with an empty ImageFile.
        if (stop != nullptr && stop->load())
            break;
        CacheBannerImage(banner.Item, transfer, stop);
    }
    return banners;
}

std::vector<int> AddBanners(Display& display, std::vector<BannerEntry> banners)
{
    std::vector<int> tickerKeys;
    for (BannerEntry& banner : banners)
    {
        std::map<int, BannerItem>& map = BannerMap(display, banner.Kind);
        // The size is the next free key as long as the keys run from 0 without gaps: with entries
        // 0 to 2 the new one gets 3. emplace does not replace an entry already under the key.
        const int key = static_cast<int>(map.size());
        // Has to come before the move below, which takes the item's texts away.
        if (banner.Kind == BannerKind::Ticker && !banner.Item.ImageFile.empty())
            tickerKeys.push_back(key);
        map.emplace(key, std::move(banner.Item));
    }
    return tickerKeys;
}
