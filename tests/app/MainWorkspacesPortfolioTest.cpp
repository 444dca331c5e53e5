// The portfolio panel as a workspace page builds it: type 20 opens on the
// account it is given, and a saved workspace brings it back on that account
// with its grids' settings.
#include <string>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>

#include "app/MainWorkspaces.h"
#include "app/core/PinCommands.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "panels/account/CombinedPortfolio.h"
#include "panels/account/PortFolio.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_workspaces_portfolio_test
{
TEST(MainWorkspacesPortfolioTest, ASavedPanelComesBackOnItsAccount)
{
    const PinCommand* command = FindPinCommand(1);
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->name, "AddPortfolio");

    TempWorkDir workDir;
    PlainMainFormHost host;
    const std::string skin = "Dark";
    MainWorkspaces workspaces{host, skin};
    MessageBoxCapture capture;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(20, 20), wxSize(900, 480));
    auto* notebook = new wxAuiNotebook(frame, wxID_ANY);
    frame->Show();
    IFMWorkspacePanel* page = workspaces.NewPage(*notebook, "Workspace 1");
    host.m_Engine.GetAccounts().ReadAccountList("[\"0011D0001\",\"R\",\"0011D0001\",\"\"]\n"
                                                "[\"0011S0002\",\"S\",\"0011S0002\",\"\"]\n");
    host.m_Engine.SetCurrentAccount("0011S0002");
    host.m_Engine.SetPinValid("0011D0001", 1);
    page->Add(PanelKind::Portfolio, "0011D0001[][]");
    PumpEvents();
    ASSERT_EQ(PanelsOf<PortFolio>(*page).size(), 1u);
    PortFolio& panel = *PanelsOf<PortFolio>(*page).front();
    EXPECT_EQ(panel.WindowType, 20);
    EXPECT_TRUE(capture.Messages().empty()) << "a verified account is asked for at once";
    const std::string saved = panel.GetParam().utf8_string();
    EXPECT_EQ(saved.rfind("0011D0001[", 0), 0u) << saved;

    const std::string path = (workDir.Path() / "portfolio.kxw").string();
    page->SetLayoutPath(path);
    ASSERT_TRUE(page->SaveWorkspace());
    IFMWorkspacePanel* reopened = workspaces.NewPage(*notebook, "Workspace 2");
    reopened->LoadWorkspace(path);
    PumpEvents();
    ASSERT_EQ(PanelsOf<PortFolio>(*reopened).size(), 1u) << "type 20 comes back";
    EXPECT_EQ(PanelsOf<PortFolio>(*reopened).front()->GetParam().utf8_string().rfind("0011D0001[", 0), 0u);
    frame->Destroy();
    PumpEvents();
}

TEST(MainWorkspacesPortfolioTest, ASavedCombinedPortfolioComesBackOnItsAccount)
{
    const PinCommand* command = FindPinCommand(9);
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->name, "AddCombinedPortfolio");

    TempWorkDir workDir;
    PlainMainFormHost host;
    const std::string skin = "Dark";
    MainWorkspaces workspaces{host, skin};
    MessageBoxCapture capture;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(20, 20), wxSize(900, 480));
    auto* notebook = new wxAuiNotebook(frame, wxID_ANY);
    frame->Show();
    IFMWorkspacePanel* page = workspaces.NewPage(*notebook, "Workspace 1");
    host.m_Engine.GetAccounts().ReadAccountList("[\"0011D0001\",\"R\",\"0011D0001\",\"\"]\n"
                                                "[\"0011S0002\",\"S\",\"0011S0002\",\"\"]\n");
    host.m_Engine.SetCurrentAccount("0011S0002");
    host.m_Engine.SetPinValid("0011D0001", 1);
    page->Add(PanelKind::CombinedPortfolio, "0011D0001");
    PumpEvents();
    ASSERT_EQ(PanelsOf<CombinedPortfolio>(*page).size(), 1u);
    CombinedPortfolio& panel = *PanelsOf<CombinedPortfolio>(*page).front();
    EXPECT_EQ(panel.WindowType, 30);
    EXPECT_TRUE(capture.Messages().empty()) << "a verified account is asked for at once";
    EXPECT_EQ(panel.GetParam(), "0011D0001");

    const std::string path = (workDir.Path() / "combined.kxw").string();
    page->SetLayoutPath(path);
    ASSERT_TRUE(page->SaveWorkspace());
    IFMWorkspacePanel* reopened = workspaces.NewPage(*notebook, "Workspace 2");
    reopened->LoadWorkspace(path);
    PumpEvents();
    ASSERT_EQ(PanelsOf<CombinedPortfolio>(*reopened).size(), 1u) << "type 30 comes back";
    EXPECT_EQ(PanelsOf<CombinedPortfolio>(*reopened).front()->GetParam(), "0011D0001");
    frame->Destroy();
    PumpEvents();
}
} // namespace main_workspaces_portfolio_test
