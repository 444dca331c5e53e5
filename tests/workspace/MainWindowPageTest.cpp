// A workspace page in the main window's notebook: opened there, given the
// window's skin, its windows saved and loaded again.
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "app/MainForm.h"
#include "app/core/AppConfig.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "panels/account/TrustedDeviceList.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/CustomPanel.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/WorkspaceView.h"
#include "workspace/core/WsPage.h"

namespace main_window_page_test
{
using Host = PlainMainFormHost;

class SkinnedPanel : public CustomPanel
{
public:
    SkinnedPanel(wxWindow* parent, int type) : CustomPanel(parent, wxID_ANY) { WindowType = type; }
    void ApplyTheme(const std::string& skin) override { m_Skin = skin; }
    wxString GetParam() const override { return m_Param; }
    bool SetParam(const wxString& param) override
    {
        m_Param = param;
        return true;
    }
    std::string m_Skin;
    wxString m_Param;
};

class MainWindowPageTest : public SimBrokerTest
{
protected:
    MainWindowPageTest()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
            wxInitAllImageHandlers();
        for (const auto& picture : std::filesystem::directory_iterator(TICKORA_RESOURCES_DIR))
            std::filesystem::copy_file(picture.path(), m_WorkDir.Path() / picture.path().filename());
    }

    /// The simulated broker's demo06, logged in from the device it trusts.
    void LogIn()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        const std::string port = std::to_string(m_Sim.HttpsPort());
        engine.SetServerSettings("127.0.0.1", port, port, "/tk2/tickoraData", "/tk2/oltOrder",
                                 "/tk2/orderStatus", "", "");
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        engine.SetTransferSettings(transfer);
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        login.body =
            R"({"user":"demo06","password":"Tickora#06","device_id":"6f1c2a9e-3b4d-4e5f-8a7b-1c2d3e4f5a6b"})";
        login.captureCookies = true;
        const HttpReply reply = PerformTransfer(login, transfer);
        ASSERT_EQ(engine.ProcessLoginV3(reply.body, reply.cookies, "demo06", ""), 1);
        engine.GetAccounts().ReadAccountList(
            "[\"0066D0008\",\"R\",\"0066D0008 - HENDRA GUNAWAN\",\"hendra.gunawan@example.co.id\"]\n");
    }

    TempWorkDir m_WorkDir;
    Host m_Host;
    MessageBoxCapture m_Messages;
};

TEST_F(MainWindowPageTest, APageInTheNotebookOpensWindowsInTheSkinAndSavesAndLoadsThem)
{
    auto* form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), wxSize(900, 600));
    form->Show();
    PumpEvents();
    form->ApplySkin("Dark");
    std::vector<SkinnedPanel*> made;
    form->GetWorkspaces().GetPanelFactories().Register(PanelKind::StockQuote,
                                                       [&made](PanelContext& context) -> CustomPanel*
                                                       {
                                                           made.push_back(
                                                               new SkinnedPanel(context.parent, 5));
                                                           return made.back();
                                                       });
    IFMWorkspacePanel* page = form->NewWorkspacePage();
    ASSERT_NE(page, nullptr);
    page->AddStockQuote("BBCA");
    PumpEvents();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->m_Skin, "Dark");
    EXPECT_TRUE(made[0]->IsShownOnScreen());
    page->AddInvalidMenu();
    EXPECT_EQ(page->GetView()->GetModel().GetPanels().size(), 2u);

    page->SetLayoutPath("main.kxw");
    ASSERT_TRUE(page->SaveWorkspace());
    IFMWorkspacePanel* again = form->NewWorkspacePage();
    again->LoadWorkspace("main.kxw");
    PumpEvents();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->m_Param, "BBCA");
    EXPECT_EQ(made[1]->m_Skin, "Dark");
    // The placeholder was saved without a type and stays out.
    EXPECT_EQ(again->GetView()->GetModel().GetPanels().size(), 1u);
    EXPECT_TRUE(m_Messages.Messages().empty());
    form->Destroy();
    PumpEvents();
}

TEST_F(MainWindowPageTest, MyDevicesOpensOnAPageTakesTheSkinAndStaysOutOfALoadedLayout)
{
    LogIn();
    auto* form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), wxSize(900, 600));
    form->Show();
    PumpEvents();
    IFMWorkspacePanel* page = form->NewWorkspacePage();
    page->AddMyDevices("");
    const std::vector<PanelHandle> panels = page->GetView()->GetModel().GetPanels();
    ASSERT_EQ(panels.size(), 1u);
    auto* devices = dynamic_cast<TrustedDeviceList*>(WorkspaceView::WindowOf(panels[0]));
    ASSERT_NE(devices, nullptr);
    // Its list comes from the broker.
    EXPECT_TRUE(PumpUntil(
        [devices]
        {
            DataTable::ScopedLock lock(devices->GetDeviceTable());
            return devices->GetDeviceTable().GetRowCount() == 2;
        }));
    const wxColour before = devices->GetBackgroundColour();
    form->ApplySkin("Dark");
    page->ApplyTheme("Dark");
    EXPECT_NE(devices->GetBackgroundColour(), before);

    page->SetLayoutPath("devices.kxw");
    ASSERT_TRUE(page->SaveWorkspace());
    EXPECT_NE(ReadFileBytes("devices.kxw").find(R"({"WindowType":-1,"Param":""})"), std::string::npos);
    IFMWorkspacePanel* again = form->NewWorkspacePage();
    again->LoadWorkspace("devices.kxw");
    EXPECT_TRUE(again->GetView()->GetModel().GetPanels().empty());
    EXPECT_TRUE(m_Messages.Messages().empty());
    form->Destroy();
    PumpEvents();
}
} // namespace main_window_page_test
