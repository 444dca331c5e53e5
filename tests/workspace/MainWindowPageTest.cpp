// A workspace page in the main window's notebook: opened there, given the
// window's skin, its windows saved and loaded again.
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/core/AppConfig.h"
#include "engine/TIKOProClass.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomPanel.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/WorkspaceView.h"
#include "workspace/core/WsPage.h"

namespace main_window_page_test
{
class Host : public MainFormHost
{
public:
    AppConfig& GetConfig() override { return m_Config; }
    void WriteConfig() override {}
    void SetGridFont(const wxFont&) override {}
    TIKOProClass& GetEngine() override { return m_Engine; }
    bool IsSyariahUser() const override { return false; }
    const std::map<int, wxAnimation>& GetTickerAnimations() const override { return m_Animations; }
    void OnMainFormDestroyed() override { m_Engine.StopThread(); }

    AppConfig m_Config;
    TIKOProClass m_Engine;
    std::map<int, wxAnimation> m_Animations;
};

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

class MainWindowPageTest : public TempWorkDirTest
{
protected:
    MainWindowPageTest()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
            wxInitAllImageHandlers();
        for (const auto& picture : std::filesystem::directory_iterator(TICKORA_RESOURCES_DIR))
            std::filesystem::copy_file(picture.path(), m_WorkDir.Path() / picture.path().filename());
    }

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
} // namespace main_window_page_test
