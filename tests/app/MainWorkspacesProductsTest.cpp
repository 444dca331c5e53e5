// The bond and fund panels as a workspace page builds them: each opens on
// the account it is given without asking again for a verified one; a saved
// workspace brings the bond panel back on that account, asking its PIN when
// it is no longer verified, and never brings the fund panel back.
#include <string>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>

#include "app/MainWorkspaces.h"
#include "app/core/PinCommands.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "products/bonds/TIKOObligasi.h"
#include "products/funds/ReTIKO.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/InputPinDlg.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_workspaces_products_test
{
/// A workspace page's notebook on the screen; demo01's regular account is
/// listed and verified, and a PIN prompt is recorded and cancelled.
class MainWorkspacesProductsTest : public ::testing::Test
{
protected:
    MainWorkspacesProductsTest()
    {
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                m_Asked += dynamic_cast<InputPinDlg&>(dialog).m_Account.utf8_string() + ";";
                return wxID_CANCEL;
            });
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(20, 20), wxSize(700, 420));
        m_Notebook = new wxAuiNotebook(m_Frame, wxID_ANY);
        m_Frame->Show();
        m_Host.m_Engine.GetAccounts().ReadAccountList("[\"0011D0001\",\"R\",\"0011D0001\",\"\"]\n");
        m_Host.m_Engine.SetPinValid("0011D0001", 1);
    }
    ~MainWorkspacesProductsTest() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    IFMWorkspacePanel* NewPage(const char* name) { return m_Workspaces.NewPage(*m_Notebook, name); }
    std::string LayoutPath(const char* name) const { return (m_WorkDir.Path() / name).string(); }

    TempWorkDir m_WorkDir;
    PlainMainFormHost m_Host;
    const std::string m_Skin = "Material";
    MainWorkspaces m_Workspaces{m_Host, m_Skin};
    MessageBoxCapture m_Capture;
    std::string m_Asked;
    wxFrame* m_Frame = nullptr;
    wxAuiNotebook* m_Notebook = nullptr;
};

TEST_F(MainWorkspacesProductsTest, ASavedBondPanelComesBackOnItsAccountAndAsksItsPin)
{
    const PinCommand* command = FindPinCommand(29);
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->name, "AddObligasi");

    IFMWorkspacePanel* page = NewPage("Workspace 1");
    page->AddObligasi("0011D0001");
    PumpEvents();
    ASSERT_EQ(PanelsOf<TIKOObligasi>(*page).size(), 1u);
    EXPECT_EQ(PanelsOf<TIKOObligasi>(*page).front()->WindowType, 41);
    EXPECT_EQ(m_Asked, "") << "a verified account is loaded at once";
    EXPECT_EQ(PanelsOf<TIKOObligasi>(*page).front()->GetParam(), "0011D0001");

    const std::string path = LayoutPath("obligasi.kxw");
    page->SetLayoutPath(path);
    ASSERT_TRUE(page->SaveWorkspace());
    // A later login: the PIN is not verified yet.
    m_Host.m_Engine.SetPinValid("0011D0001", 0);
    IFMWorkspacePanel* reopened = NewPage("Workspace 2");
    reopened->LoadWorkspace(path);
    EXPECT_TRUE(PumpUntil([&] { return !reopened->IsLoading(); }));
    PumpEvents();
    ASSERT_EQ(PanelsOf<TIKOObligasi>(*reopened).size(), 1u) << "type 41 comes back";
    EXPECT_EQ(m_Asked, "0011D0001;");
    EXPECT_EQ(PanelsOf<TIKOObligasi>(*reopened).front()->GetParam(), "") << "a cancelled PIN loads nothing";

    // Verified again: the restore loads the saved account without a prompt.
    m_Host.m_Engine.SetPinValid("0011D0001", 1);
    IFMWorkspacePanel* third = NewPage("Workspace 3");
    third->LoadWorkspace(path);
    EXPECT_TRUE(PumpUntil([&] { return !third->IsLoading(); }));
    PumpEvents();
    ASSERT_EQ(PanelsOf<TIKOObligasi>(*third).size(), 1u);
    EXPECT_EQ(PanelsOf<TIKOObligasi>(*third).front()->GetParam(), "0011D0001");
    EXPECT_EQ(m_Asked, "0011D0001;");
}

TEST_F(MainWorkspacesProductsTest, TheFundPanelOpensOnItsAccountAndIsSavedButNeverRestored)
{
    const PinCommand* command = FindPinCommand(30);
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->name, "AddReksadana");

    IFMWorkspacePanel* page = NewPage("Workspace 1");
    page->AddReksadana("0011D0001");
    PumpEvents();
    ASSERT_EQ(PanelsOf<ReTIKO>(*page).size(), 1u);
    EXPECT_EQ(PanelsOf<ReTIKO>(*page).front()->WindowType, 42);
    EXPECT_EQ(PanelsOf<ReTIKO>(*page).front()->GetParam(), "0011D0001");
    EXPECT_EQ(m_Asked, "") << "a verified account is taken at once";

    const std::string path = LayoutPath("reksadana.kxw");
    page->SetLayoutPath(path);
    ASSERT_TRUE(page->SaveWorkspace());
    IFMWorkspacePanel* reopened = NewPage("Workspace 2");
    reopened->LoadWorkspace(path);
    EXPECT_TRUE(PumpUntil([&] { return !reopened->IsLoading(); }));
    PumpEvents();
    EXPECT_TRUE(PanelsOf<ReTIKO>(*reopened).empty()) << "type 42 is saved, never rebuilt";
    EXPECT_EQ(m_Asked, "");
}
} // namespace main_workspaces_products_test
