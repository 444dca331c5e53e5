// The portfolio panels as a workspace page builds them: "PortFolio" (type 20)
// and "Combined Portf" (type 30) open on the account they are given, and a
// saved workspace brings them back on that account (the portfolio with its
// grids' settings).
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
/// A `Panel` opened by PIN command `pinCode` (named `command`) with `param`
/// on a page asks for its verified account at once, saves a parameter that
/// starts with `saved`, and comes back with it from the saved workspace.
template <class Panel>
void CheckSavedPanelComesBack(int pinCode, const char* command, PanelKind kind, int type, const char* param,
                              const std::string& saved)
{
    const PinCommand* pin = FindPinCommand(pinCode);
    ASSERT_NE(pin, nullptr);
    EXPECT_STREQ(pin->name, command);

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
    page->Add(kind, param);
    PumpEvents();
    ASSERT_EQ(PanelsOf<Panel>(*page).size(), 1u);
    Panel& panel = *PanelsOf<Panel>(*page).front();
    EXPECT_EQ(panel.WindowType, type);
    EXPECT_TRUE(capture.Messages().empty()) << "a verified account is asked for at once";
    const std::string written = panel.GetParam().utf8_string();
    EXPECT_EQ(written.rfind(saved, 0), 0u) << written;

    const std::string path = (workDir.Path() / "portfolio.kxw").string();
    page->SetLayoutPath(path);
    ASSERT_TRUE(page->SaveWorkspace());
    IFMWorkspacePanel* reopened = workspaces.NewPage(*notebook, "Workspace 2");
    reopened->LoadWorkspace(path);
    EXPECT_TRUE(PumpUntil([&] { return !reopened->IsLoading(); }));
    PumpEvents();
    ASSERT_EQ(PanelsOf<Panel>(*reopened).size(), 1u) << "type " << type << " comes back";
    EXPECT_EQ(PanelsOf<Panel>(*reopened).front()->GetParam().utf8_string().rfind(saved, 0), 0u);
    frame->Destroy();
    PumpEvents();
}

TEST(MainWorkspacesPortfolioTest, ASavedPanelComesBackOnItsAccount)
{
    CheckSavedPanelComesBack<PortFolio>(1, "AddPortfolio", PanelKind::Portfolio, 20, "0011D0001[][]",
                                        "0011D0001[");
}

TEST(MainWorkspacesPortfolioTest, ASavedCombinedPortfolioComesBackOnItsAccount)
{
    CheckSavedPanelComesBack<CombinedPortfolio>(9, "AddCombinedPortfolio", PanelKind::CombinedPortfolio, 30,
                                                "0011D0001", "0011D0001");
}
} // namespace main_workspaces_portfolio_test
