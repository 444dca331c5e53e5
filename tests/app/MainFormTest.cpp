// The main window as far as it is built: its title and its close path.
#include <chrono>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/ScaledAnimationCtrl.h"
#include "app/core/AppConfig.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "engine/servers/ServerSettings.h"
#include "tests/app/TestPictures.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"

namespace
{
class Host : public MainFormHost
{
public:
    AppConfig& GetConfig() override { return m_Config; }
    TIKOProClass& GetEngine() override { return m_Engine; }
    bool IsSyariahUser() const override { return m_Syariah; }
    const std::map<int, wxAnimation>& GetTickerAnimations() const override { return m_Animations; }
    void OnMainFormDestroyed() override { ++m_Destroyed; }

    AppConfig m_Config;
    TIKOProClass m_Engine;
    bool m_Syariah = false;
    int m_Destroyed = 0;
    std::map<int, wxAnimation> m_Animations;
};

class MainFormTest : public SimBrokerTest
{
protected:
    MainFormTest()
    {
        m_Host.m_Engine.SetServerSettings("127.0.0.1", "80", std::to_string(m_Sim.HttpsPort()),
                                          "/tk2/tickoraData", "/tk2/oltOrder", "/tk2/orderStatus", "", "");
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        m_Host.m_Engine.SetTransferSettings(transfer);
    }

    MainForm* Open()
    {
        auto* form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), wxSize(800, 500));
        form->Show();
        PumpEvents();
        return form;
    }

    int Logouts() const
    {
        int count = 0;
        for (const SimRequest& request : m_Sim.Received())
            count += request.name == "logout";
        return count;
    }

    TempWorkDir m_Dir;
    Host m_Host;
};
} // namespace

TEST_F(MainFormTest, TitleNamesSyariahSessions)
{
    MainForm* regular = Open();
    EXPECT_EQ(regular->GetTitle(), "TIKO Pro 3.4.0.28");
    EXPECT_EQ(regular->GetMinSize(), wxSize(640, 480));
    regular->Destroy();
    PumpEvents();

    m_Host.m_Syariah = true;
    MainForm* syariah = Open();
    EXPECT_EQ(syariah->GetTitle(), "TIKO Pro Syariah 3.4.0.28");
    syariah->Destroy();
    PumpEvents();
    EXPECT_EQ(m_Host.m_Destroyed, 2);
}

TEST_F(MainFormTest, ClosingAsksAndOnYesLogsOutAndKeepsThePlace)
{
    MessageBoxCapture prompts;
    MainForm* form = Open();
    wxWindow* const window = form;

    prompts.QueueAnswer(wxNO);
    form->Close();
    PumpEvents();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Are you sure?");
    EXPECT_EQ(prompts.Messages()[0].caption, "Quit?");
    EXPECT_TRUE(wxTopLevelWindows.Find(window)) << "No keeps the window";
    EXPECT_EQ(Logouts(), 0);
    EXPECT_EQ(m_Host.m_Destroyed, 0);

    const wxPoint position = form->GetPosition();
    const wxSize size = form->GetClientSize();
    prompts.QueueAnswer(wxYES);
    form->Close();
    PumpUntil([&] { return m_Host.m_Destroyed == 1; });
    EXPECT_EQ(m_Host.m_Destroyed, 1);
    EXPECT_EQ(Logouts(), 1);
    EXPECT_FALSE(wxTopLevelWindows.Find(window));

    const AppConfig::Values kept = m_Host.m_Config.Get();
    EXPECT_EQ(kept.m_Status, 0);
    EXPECT_EQ(wxPoint(kept.m_PosX, kept.m_PosY), position);
    EXPECT_EQ(wxSize(kept.m_SizeX, kept.m_SizeY), size);
}

TEST_F(MainFormTest, AClosedSessionStillEndsWhenTheServerIsGone)
{
    // Nothing listens there: the logout fails at once and the window still goes.
    m_Host.m_Engine.SetServerSettings("127.0.0.1", "80", "1", "/tk2/tickoraData", "/tk2/oltOrder",
                                      "/tk2/orderStatus", "", "");
    MainForm* form = Open();
    form->EndSession();
    PumpUntil([&] { return m_Host.m_Destroyed == 1; });
    EXPECT_EQ(m_Host.m_Destroyed, 1);
}

TEST_F(MainFormTest, AStalledLogoutHidesTheWindowAtOnceAndEndsItWithinTheBound)
{
    // The server never answers the logout while the test runs.
    m_Sim.HoldNext("logout");
    TransferSettings patient = m_Host.m_Engine.GetTransferSettings();
    patient.timeout = std::chrono::minutes(10);
    m_Host.m_Engine.SetTransferSettings(patient);
    MainForm* form = Open();
    wxWindow* const window = form;
    form->EndSession();
    EXPECT_FALSE(form->IsShown()) << "out of sight before the logout is sent";
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("logout") == 1 || m_Host.m_Destroyed == 1; }));
    form->EndSession(); // a second end while the first runs changes nothing
    const auto held = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] { return m_Host.m_Destroyed == 1; }, std::chrono::seconds(30)))
        << "the logout is bounded, whatever the server does";
    EXPECT_LT(std::chrono::steady_clock::now() - held, MainForm::LogoutBound + std::chrono::seconds(7));
    EXPECT_FALSE(wxTopLevelWindows.Find(window));
    EXPECT_EQ(Logouts(), 1);
    EXPECT_EQ(m_Sim.Held("logout"), 1) << "the server still holds it: the bound ended the wait";
}

TEST_F(MainFormTest, TickerBannersShowForTheirAudience)
{
    WriteGif("banner/ticker.gif", wxSize(200, 80), {{*wxRED}, {*wxBLUE}}, 100);
    wxAnimation animation = ScaledAnimationCtrl::CreateCompatibleAnimation();
    ASSERT_TRUE(animation.LoadFile("banner/ticker.gif", wxANIMATION_TYPE_GIF));
    // Everybody, syariah accounts only, other accounts only, and one whose picture did not load.
    const int audiences[] = {-1, 1, 0, -1};
    for (int key = 0; key < 4; ++key)
    {
        BannerItem banner;
        banner.Sharia = audiences[key];
        banner.BackColour = 0x0000FF;
        m_Host.m_Engine.GetDisplay().GetTickerBanners()[key] = banner;
        if (key < 3)
            m_Host.m_Animations[key] = animation;
    }

    const auto shown = [this](bool syariah)
    {
        m_Host.m_Syariah = syariah;
        MainForm* form = Open();
        std::vector<int> ids;
        for (wxWindow* child : form->GetToolBar()->GetChildren())
        {
            if (auto* control = dynamic_cast<ScaledAnimationCtrl*>(child))
            {
                ids.push_back(control->GetId());
                EXPECT_DOUBLE_EQ(control->GetScale(), 0.375);
                EXPECT_TRUE(control->IsPlaying());
                EXPECT_EQ(control->GetBackgroundColour(), *wxRED);
                EXPECT_EQ(control->GetSize(), wxSize(140, 40));
            }
        }
        form->Destroy();
        PumpEvents();
        return ids;
    };
    EXPECT_THAT(shown(false), ::testing::ElementsAre(0, 2));
    EXPECT_THAT(shown(true), ::testing::ElementsAre(0, 1));
}
