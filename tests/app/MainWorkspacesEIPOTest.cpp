// The E-IPO panel as a workspace page builds it: it opens on the account it
// is given, asks for that account's PIN before it loads anything, and a
// saved workspace brings it back asking again.
#include <string>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>

#include "app/MainWorkspaces.h"
#include "app/core/PinCommands.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "products/eipo/EIPO.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/InputPinDlg.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_workspaces_eipo_test
{
// Opens the same panel twice, first with the account's PIN marked valid, then from the saved
// layout with it marked not valid, and tells the two apart by the PIN dialogs that appeared.
TEST(MainWorkspacesEIPOTest, ASavedPanelComesBackOnItsAccountAndAsksItsPin)
{
    const PinCommand* command = FindPinCommand(22);
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->name, "AddEIPO");

    TempWorkDir workDir;
    PlainMainFormHost host;
    const std::string skin = "Dark";
    MainWorkspaces workspaces{host, skin};
    MessageBoxCapture capture;
    // Collects the account of each PIN dialog with a semicolon after it, so the number of prompts
    // shows too: two would read "0011D0001;0011D0001;" and fail the comparison.
    std::string asked;
    capture.OnDialog(
        [&asked](wxDialog& dialog)
        {
            // The cast to a reference throws if a dialog of another type appears, so an unexpected
            // dialog cannot pass as a PIN prompt. Returning wxID_CANCEL then answers it as a
            // customer who gives up.
            asked += dynamic_cast<InputPinDlg&>(dialog).m_Account.utf8_string() + ";";
            return wxID_CANCEL;
        });
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(20, 20), wxSize(700, 420));
    auto* notebook = new wxAuiNotebook(frame, wxID_ANY);
    frame->Show();
    IFMWorkspacePanel* page = workspaces.NewPage(*notebook, "Workspace 1");
    host.m_Engine.GetAccounts().ReadAccountList("[\"0011D0001\",\"R\",\"0011D0001\",\"\"]\n");
    // Has to come before the panel is added, since the panel looks at the PIN state as it opens.
    host.m_Engine.SetPinValid("0011D0001", 1);
    page->Add(PanelKind::EIPO, "0011D0001");
    PumpEvents();
    ASSERT_EQ(PanelsOf<EIPO>(*page).size(), 1u);
    EXPECT_EQ(PanelsOf<EIPO>(*page).front()->WindowType, 40);
    EXPECT_EQ(asked, "") << "a verified account is loaded at once";
    EXPECT_EQ(PanelsOf<EIPO>(*page).front()->GetParam(), "0011D0001");

    const std::string path = (workDir.Path() / "eipo.kxw").string();
    page->SetLayoutPath(path);
    // Saved while the panel still has its account, so the layout carries it. That is why the
    // reopened panel can ask for the right PIN, although its own parameter is empty after the
    // cancel.
    ASSERT_TRUE(page->SaveWorkspace());
    // A later login: the PIN is not verified yet.
    host.m_Engine.SetPinValid("0011D0001", 0);
    IFMWorkspacePanel* reopened = workspaces.NewPage(*notebook, "Workspace 2");
    reopened->LoadWorkspace(path);
    EXPECT_TRUE(PumpUntil([&] { return !reopened->IsLoading(); }));
    PumpEvents();
    ASSERT_EQ(PanelsOf<EIPO>(*reopened).size(), 1u) << "type 40 comes back";
    EXPECT_EQ(asked, "0011D0001;");
    EXPECT_EQ(PanelsOf<EIPO>(*reopened).front()->GetParam(), "") << "a cancelled PIN loads nothing";
    frame->Destroy();
    PumpEvents();
}
} // namespace main_workspaces_eipo_test
