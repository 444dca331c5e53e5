// The main window as far as it is built: its title and its close path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/window.h>

#include "AppConfig.h"
#include "GuiTestHelpers.h"
#include "MainForm.h"
#include "MainFormHost.h"
#include "MessageBoxCapture.h"
#include "SimProcess.h"
#include "TIKOProClass.h"
#include "TempWorkDir.h"

namespace
{
class Host : public MainFormHost
{
public:
    AppConfig& GetConfig() override { return m_Config; }
    TIKOProClass& GetEngine() override { return m_Engine; }
    bool IsSyariahUser() const override { return m_Syariah; }
    void OnMainFormDestroyed() override { ++m_Destroyed; }

    AppConfig m_Config;
    TIKOProClass m_Engine;
    bool m_Syariah = false;
    int m_Destroyed = 0;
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
