// The Order List on a main window's workspace page crowded with windows that
// have notebooks of their own, over demo01's orders of the day: its fitted
// columns show their labels whole, and its account picker's face and
// drop-down list show the longest account id whole.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/servers/Servers.h"
#include "orders/OrderList.h"
#include "tables/DataTable.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomGrid.h"
#include "ui/CustomPanel.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/wxLVComboPopupBase.h"
#include "workspace/IFMWorkspacePanel.h"

namespace crowded_page_pickers_and_labels_test
{
// Builds a real main window against the simulated broker, fills one workspace page, and measures
// what the toolkit laid out. The fixture's constructor logs in, sets the account state and opens
// the panels, with the order list last; the test then waits for the rows and compares pixel widths
// of text with the space given to them. Filling and fitting happen while events are pumped, so the
// grid checks come after waits on a condition. The grid is checked first, then the picker closed
// and open.
constexpr const char* Regular = "0011D0001";

// The window is made on the heap and closed in the destructor body, which runs before the members
// go, so the host it was built on outlives it. Checks in the constructor are EXPECT, since ASSERT
// returns from the function and a constructor cannot use it.
class CrowdedPagePickersAndLabelsTest : public SimBrokerTest
{
protected:
    CrowdedPagePickersAndLabelsTest()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        // The service addresses point at the simulator before any panel exists, so a panel opened
        // below finds them already set.
        engine.GetServers().SetChartBase(m_Sim.Url(""));
        engine.GetServers().SetCorpActionBase(m_Sim.Url("/api/v1/corporate/actions"));
        engine.GetServers().SetCompanyProfileUrl(m_Sim.Url("/api/v1/corporate/profile"));
        EXPECT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, "demo01", "Tickora#01"));
        engine.SetCurrentAccount(Regular);
        engine.GetAccounts().SetPinValid(Regular, 1);
        m_Form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(20, 20), wxSize(1000, 640));
        m_Form->SetHeartbeatTimerRunning(false);
        m_Form->Show();
        PumpEvents();
        m_Form->NewWorkspace();
        IFMWorkspacePanel& page = *m_Form->GetCurrentWorkspacePage();
        page.AddResearch("");
        page.AddCompanyProfile("");
        page.AddCorpAction("");
        page.AddOrderList(Regular);
        PumpEvents();
    }

    ~CrowdedPagePickersAndLabelsTest() override
    {
        m_Form->Destroy();
        PumpEvents();
    }

    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    MainForm* m_Form = nullptr;
};

TEST_F(CrowdedPagePickersAndLabelsTest, FittedColumnsShowTheirLabelsAndThePickerItsLongestId)
{
    IFMWorkspacePanel& page = *m_Form->GetCurrentWorkspacePage();
    ASSERT_EQ(PanelsOf<OrderList>(page).size(), 1u);
    ASSERT_GE(PanelsOf<CustomPanel>(page).size(), 4u) << "windows with inner notebooks beside the list";
    OrderList& list = *PanelsOf<OrderList>(page).front();
    // The lock is taken anew at each poll and released when the lambda returns, so it is not held
    // while events are pumped.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            DataTable::ScopedLock lock(list.GetOrderTable());
            return list.GetOrderTable().GetRowCount() == 7;
        }));
    CustomGrid& grid = *list.GetGrid();

    // Every shown column is at least as wide as its label's text in the
    // label font with the label window's inset of 2 on each side.
    const auto cutLabels = [&]
    {
        // Gives back the labels that do not fit, each with its column's width, or an empty string
        // when all fit. A label 40 pixels wide needs a column of 44, so at 43 it is listed. Hidden
        // and zero-width columns are skipped.
        wxClientDC dc(grid.GetGridColLabelWindow());
        dc.SetFont(grid.GetLabelFont());
        std::string cut;
        for (int c = 0; c < grid.GetNumberCols(); ++c)
            if (grid.IsColShown(c) && grid.GetColSize(c) > 0 &&
                grid.GetColSize(c) < dc.GetTextExtent(grid.GetColLabelValue(c)).x + 4)
                cut +=
                    grid.GetColLabelValue(c).utf8_string() + " (" + std::to_string(grid.GetColSize(c)) + ") ";
        return cut;
    };
    // Row count and widths are polled together, because an empty grid could pass the width check
    // before its columns are fitted to the rows.
    EXPECT_TRUE(PumpUntil([&] { return grid.GetNumberRows() >= 7 && cutLabels().empty(); }))
        << grid.GetNumberRows() << " rows; cut: " << cutLabels();
    for (int c = 0; c < grid.GetNumberCols(); ++c)
    {
        if (grid.IsColShown(c) && grid.GetColSize(c) > 0)
        {
            EXPECT_GE(grid.GetColSize(c), grid.GetTextExtent(grid.GetColLabelValue(c)).x)
                << grid.GetColLabelValue(c);
        }
    }

    // The picker's face and its list, opened with the mouse, hold the longest account id.
    TIKOProAccountCombo& picker = *list.m_AccountCombo;
    int longest = 0;
    {
        // The inner block ends the lock before the popup is opened and events are pumped.
        DataTable& accounts = m_Host.m_Engine.GetAccounts().GetAccountTable();
        DataTable::ScopedLock lock(accounts);
        ASSERT_GE(accounts.GetRowCount(), 2);
        for (int row = 0; row < accounts.GetRowCount(); ++row)
        {
            std::string id;
            accounts.GetRow(row)->GetString(0, id);
            longest = std::max(longest, picker.GetTextExtent(wxString::FromUTF8(id)).x);
        }
    }
    EXPECT_GE(picker.GetSize().x - picker.GetButtonSize().x, longest) << "the face shows the id";
    const wxRect face = picker.GetScreenRect();
    // Aims at the middle of the drop-down button at the right end: with the right edge at 300 and
    // a button 20 wide, x is 290.
    ClickOnScreen(wxPoint(face.GetRight() - picker.GetButtonSize().x / 2, face.y + face.height / 2));
    ASSERT_TRUE(PumpUntil([&] { return picker.IsPopupShown(); }));
    PumpEvents(5);
    wxLVComboPopupBase& popup = *picker.GetPopup();
    EXPECT_GE(popup.GetColumnWidth(0), popup.GetTextExtent("0011D0001").x) << "the list's id column";
    int columns = 0;
    for (int c = 0; c < popup.GetColumnCount(); ++c)
        columns += popup.GetColumnWidth(c);
    // Columns of 80 and 120 need a popup at least 200 wide, or the last one would run past its
    // edge.
    EXPECT_GE(popup.GetScreenRect().width, columns) << "the list shows its columns";
    EXPECT_GE(popup.GetScreenRect().width, longest);
    SaveScreenshot(wxGetTopLevelParent(&popup), "order-list-account-picker");
    wxUIActionSimulator keys;
    // Escape closes the popup before the fixture destroys the window it hangs from.
    keys.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !picker.IsPopupShown(); }));
}
} // namespace crowded_page_pickers_and_labels_test
