#include "app/core/BannerCache.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "app/core/BannerList.h"
#include "app/core/JoinedThread.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "transport/HttpTransport.h"

namespace
{
std::map<int, BannerItem>& BannerMap(TIKOProClass& engine, BannerKind kind)
{
    switch (kind)
    {
    case BannerKind::Ticker:
        return engine.GetDisplay().GetTickerBanners();
    case BannerKind::Popup:
        return engine.GetDisplay().GetPopupBanners();
    case BannerKind::Login:
        break;
    }
    return engine.GetDisplay().GetLoginBanners();
}
} // namespace

void CacheBannerImage(BannerItem& item, const TransferSettings& transfer, const std::atomic<bool>* stop)
{
    if (item.ImageUrl.empty())
        return;
    item.ImageFile = BannerImageFile(item.ImageUrl);
    if (item.ImageFile.empty())
        return;

    const std::filesystem::path file = item.ImageFile;
    std::error_code error;
    // An empty file is what an interrupted download of an earlier run leaves.
    if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0)
        std::filesystem::remove(file, error);
    if (std::filesystem::exists(file, error))
        return;
    RunOnJoinedThread([&] { HttpDownload(item.ImageUrl, file, {}, transfer, stop); });
}

std::vector<int> LoadBannerMaps(TIKOProClass& engine, const std::atomic<bool>* stop)
{
    std::string list;
    RunOnJoinedThread([&] { list = engine.DownloadBannerList(); });
    if (list.empty())
        return {};

    const TransferSettings transfer = engine.GetTransferSettings();
    std::vector<int> tickerKeys;
    for (BannerEntry& banner : ParseBannerList(list, std::chrono::steady_clock::now()))
    {
        CacheBannerImage(banner.Item, transfer, stop);
        std::map<int, BannerItem>& banners = BannerMap(engine, banner.Kind);
        const int key = static_cast<int>(banners.size());
        if (banner.Kind == BannerKind::Ticker && !banner.Item.ImageFile.empty())
            tickerKeys.push_back(key);
        banners.emplace(key, std::move(banner.Item));
    }
    return tickerKeys;
}
