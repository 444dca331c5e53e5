// The banner load the application runs before the login dialog, against the
// simulated banner storage: the engine's maps, the ticker animations, and the
// promotional dialog on the pictures that came down.
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "app/AdsDlg.h"
#include "app/BannerLoader.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"

namespace
{
class BannerLoaderTest : public SimBrokerTest
{
protected:
    BannerLoaderTest()
    {
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        m_Engine.SetTransferSettings(transfer);
        m_Engine.SetBannerListUrl(m_Sim.Url("/banners/tikopro3desktop.json"));
    }

    /// The load as the application starts it, until the banners are in.
    void LoadBanners()
    {
        BannerLoader loader(m_Engine.GetServers(), m_Engine.GetDisplay(), m_Animations);
        bool loaded = false;
        loader.Start([&loaded] { loaded = true; });
        ASSERT_TRUE(PumpUntil([&loaded] { return loaded; }));
    }

    TempWorkDir m_WorkDir;
    TIKOProClass m_Engine;
    std::map<int, wxAnimation> m_Animations;
};

TEST_F(BannerLoaderTest, EveryTickerBannerWithAGoodPictureGetsItsAnimation)
{
    // A damaged picture from an earlier run is not empty, so it stays and
    // is not fetched again: its banner simply has no animation.
    WriteFileBytes("banner/ticker-eipo.gif", "GIF89a, cut short");
    LoadBanners();

    ASSERT_EQ(m_Engine.GetDisplay().GetTickerBanners().size(), 3u);
    EXPECT_EQ(m_Animations.size(), 2u);
    for (int key : {0, 1})
    {
        ASSERT_EQ(m_Animations.count(key), 1u) << key;
        EXPECT_TRUE(m_Animations[key].IsOk());
        EXPECT_EQ(m_Animations[key].GetSize(), wxSize(200, 80));
        EXPECT_GT(m_Animations[key].GetFrameCount(), 1u) << "animated";
    }
    EXPECT_EQ(m_Animations.count(2), 0u) << "the damaged picture";
    for (const SimRequest& request : m_Sim.Received())
        EXPECT_NE(request.path, "/banners/ticker-eipo.gif");
    EXPECT_EQ(m_Engine.GetDisplay().GetLoginBanners().size(), 3u);
}

TEST_F(BannerLoaderTest, NoListNoBannersAndNoAnimations)
{
    m_Sim.NextReply("/banners/tikopro3desktop.json", 404, "Not Found");
    LoadBanners();
    EXPECT_TRUE(m_Animations.empty());
    EXPECT_TRUE(m_Engine.GetDisplay().GetPopupBanners().empty());
}

TEST_F(BannerLoaderTest, ScreenOfThePromotionalDialog)
{
    // As the application does at start.
    wxInitAllImageHandlers();
    LoadBanners();
    auto* dialog = new AdsDlg(m_Engine.GetDisplay());
    dialog->Move(40, 40);
    dialog->Show();
    dialog->Raise();
    PumpEvents(10);
    const std::string path = SaveScreenshot(dialog, "ads-dialog");
    const wxImage screen(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(screen.IsOk()) << path;
    // The downloaded picture fills the dialog inside its 5-pixel border.
    const wxImage margin("banner/Margin.png", wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(margin.IsOk());
    for (const wxPoint& at : {wxPoint(312, 100), wxPoint(312, 260), wxPoint(20, 500)})
    {
        EXPECT_EQ(screen.GetRed(at.x + 5, at.y + 5), margin.GetRed(at.x, at.y));
        EXPECT_EQ(screen.GetBlue(at.x + 5, at.y + 5), margin.GetBlue(at.x, at.y));
    }
    dialog->Destroy();
    PumpEvents();
}
} // namespace
