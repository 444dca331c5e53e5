// The banner load against the simulated banner storage: the list and its
// pictures, which are fetched once and then taken from the folder "banner".
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/BannerCache.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "engine/servers/Servers.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
/// The whole load on this thread: what the banner worker fetches, then what
/// the GUI thread adds.
std::vector<int> LoadBannerMaps(TIKOProClass& engine)
{
    // The fetch is the argument of AddBanners, so all downloads are over before the display is
    // changed. The numbers returned are those of the ticker banners, which the first test expects
    // as 0, 1, 2.
    return AddBanners(engine.GetDisplay(), FetchBanners(engine.GetServers()));
}

class BannerCacheTest : public SimBrokerTest
{
protected:
    // The settings stay in m_Transfer as well as in the engine, because tests also hand them to a
    // second engine and straight to CacheBannerImage.
    BannerCacheTest()
    {
        m_Transfer.caBundle = m_Sim.CaFile();
        m_Engine.SetTransferSettings(m_Transfer);
        m_Engine.SetBannerListUrl(m_Sim.Url("/banners/tikopro3desktop.json"));
    }

    /// The paths of the pictures the simulator was asked for, in order.
    std::vector<std::string> PictureRequests() const
    {
        // The list itself is left out, so a test can state exactly which pictures went over the
        // network, repeats included.
        std::vector<std::string> paths;
        for (const SimRequest& request : m_Sim.Received())
        {
            if (request.path != "/banners/tikopro3desktop.json")
                paths.push_back(request.path);
        }
        return paths;
    }

    // Runs the picture step alone, without a list. Callers that expect a file make the "banner"
    // folder first, and the null stop flag means that nothing cuts the download short.
    BannerItem CachedItem(const std::string& imageUrl)
    {
        BannerItem item;
        item.ImageUrl = imageUrl;
        CacheBannerImage(item, m_Transfer, nullptr);
        return item;
    }

    // Declared before the engine, so it is destroyed after it: the engine is gone before the
    // folder it worked in.
    TempWorkDir m_WorkDir;
    TIKOProClass m_Engine;
    TransferSettings m_Transfer;
};

TEST_F(BannerCacheTest, TheListAndEveryPictureAreDownloadedOnceAndThenTakenFromTheFolder)
{
    EXPECT_THAT(LoadBannerMaps(m_Engine), ElementsAre(0, 1, 2)) << "every ticker banner has a picture";
    const Display& display = m_Engine.GetDisplay();
    ASSERT_EQ(display.GetLoginBanners().size(), 3u);
    ASSERT_EQ(display.GetTickerBanners().size(), 3u);
    ASSERT_EQ(display.GetPopupBanners().size(), 3u);
    EXPECT_EQ(display.GetLoginBanners().at(0).ImageFile, "banner/login-margin.png");
    EXPECT_EQ(display.GetTickerBanners().at(0).Title, "Margin");
    EXPECT_EQ(display.GetTickerBanners().at(1).Sharia, 1);
    EXPECT_EQ(display.GetPopupBanners().at(0).ImageFile, "banner/Margin.png");
    // Three kinds with three banners each give nine pictures, each asked for once.
    EXPECT_EQ(PictureRequests().size(), 9u);
    for (const auto* banners :
         {&display.GetLoginBanners(), &display.GetTickerBanners(), &display.GetPopupBanners()})
    {
        for (const auto& [key, banner] : *banners)
            EXPECT_GT(std::filesystem::file_size(banner.ImageFile), 0u) << banner.ImageFile;
    }
    for (const SimRequest& request : m_Sim.Received())
        EXPECT_FALSE(request.HasHeader("Cookie")) << request.path;

    // The next start finds the pictures: only an emptied one is fetched again.
    WriteFileBytes("banner/Reksadana.png", "");
    // Forgets the nine requests of the first load, so that the check below sees just those of the
    // second.
    m_Sim.Reset();
    // A fresh engine has an empty display but shares the folder, which is what a restart of the
    // program looks like. Eight pictures are still there with content; the emptied one has size 0
    // and counts as not cached.
    TIKOProClass next;
    next.SetTransferSettings(m_Transfer);
    next.SetBannerListUrl(m_Sim.Url("/banners/tikopro3desktop.json"));
    LoadBannerMaps(next);
    EXPECT_THAT(PictureRequests(), ElementsAre("/banners/Reksadana.png"));
    EXPECT_GT(std::filesystem::file_size("banner/Reksadana.png"), 0u);
    EXPECT_EQ(next.GetDisplay().GetPopupBanners().size(), 3u);
}

TEST_F(BannerCacheTest, AFailedListGivesNoBannersAndAsksForNoPicture)
{
    // The error body is itself a readable list with one banner. If the status 500 were ignored, a
    // login banner would turn up and the checks below would fail.
    m_Sim.NextReply("/banners/tikopro3desktop.json", 500, R"({"loginBanners":[{"title":"error page"}]})");
    EXPECT_THAT(LoadBannerMaps(m_Engine), IsEmpty());
    // The second way to fail is a request that brings no usable reply. Both loads use the same
    // engine, so the display must still be empty after the two of them.
    m_Sim.FailNextGet("/banners/tikopro3desktop.json");
    EXPECT_THAT(LoadBannerMaps(m_Engine), IsEmpty());
    EXPECT_TRUE(m_Engine.GetDisplay().GetLoginBanners().empty());
    EXPECT_TRUE(m_Engine.GetDisplay().GetTickerBanners().empty());
    EXPECT_THAT(PictureRequests(), IsEmpty());
}

TEST_F(BannerCacheTest, AMissingPictureLeavesNoFileAndIsAskedForAgainNextTime)
{
    std::filesystem::create_directory("banner");
    const BannerItem missing = CachedItem(m_Sim.Url("/banners/nowhere.png"));
    // The item keeps its file name even though the download failed, so a name in ImageFile is no
    // proof that the file exists.
    EXPECT_EQ(missing.ImageFile, "banner/nowhere.png");
    EXPECT_FALSE(std::filesystem::exists("banner/nowhere.png")) << "a 404 page is no picture";
    CachedItem(m_Sim.Url("/banners/nowhere.png"));
    EXPECT_THAT(PictureRequests(), ElementsAre("/banners/nowhere.png", "/banners/nowhere.png"));
}

TEST_F(BannerCacheTest, NamesThatAreNoPlainFileOrAreSharedAskForNothingOrOnlyOnce)
{
    std::filesystem::create_directory("banner");
    // A url without a slash gets the shared name Tempfile.bmp. With that file already filled,
    // neither "first" nor "second" is fetched, and the last check shows that its bytes were not
    // overwritten.
    WriteFileBytes("banner/Tempfile.bmp", "first banner's picture");
    EXPECT_EQ(CachedItem("first").ImageFile, "banner/Tempfile.bmp");
    EXPECT_EQ(CachedItem("second").ImageFile, "banner/Tempfile.bmp") << "the second uses the first's picture";
    EXPECT_EQ(CachedItem(m_Sim.Url("/banners/")).ImageFile, "") << "an img ending in / names no file";
    EXPECT_EQ(CachedItem(m_Sim.Url("/banners/..")).ImageFile, "");
    EXPECT_EQ(CachedItem("").ImageFile, "");
    EXPECT_THAT(PictureRequests(), IsEmpty());
    EXPECT_EQ(ReadFileBytes("banner/Tempfile.bmp"), "first banner's picture");
}

TEST_F(BannerCacheTest, AStopEndsAPictureDownloadAtOnce)
{
    std::filesystem::create_directory("banner");
    // The reply is held back for 20 seconds and the stop comes after 200 milliseconds. A download
    // that ignored the flag would wait for the reply and leave the picture on disk, which the last
    // check would notice.
    m_Sim.DelayNext("/banners/Margin.png", std::chrono::seconds(20));
    std::atomic<bool> stop = false;
    std::thread stopper(
        [&stop]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            stop = true;
        });
    BannerItem item;
    item.ImageUrl = m_Sim.Url("/banners/Margin.png");
    CacheBannerImage(item, m_Transfer, &stop);
    // The thread holds a reference to the local flag, so it has to be finished before this
    // function returns.
    stopper.join();
    EXPECT_FALSE(std::filesystem::exists("banner/Margin.png")) << "the delayed reply would have made it";
}
} // namespace
