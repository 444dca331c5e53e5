// A question asked before a request goes out on the customer's behalf, over a
// crowded workspace page and answered with real keys: Return answers No and
// sends nothing. The E-IPO panel's "Request TC?" for an allotted order, asked
// by a real click on the order's "TC" cell.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "engine/TIKOProClass.h"
#include "products/eipo/EIPO.h"
#include "tables/DataTable.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/WorkspaceNotebook.h"

namespace crowded_page_questions_test
{
constexpr const char* kRegular = "0011D0001";
/// demo01's allotted order, whose "TC" cell asks.
constexpr const char* kAllotted = "IPO-0990";

class CrowdedPageQuestionsTest : public SimBrokerTest
{
protected:
    void SetUp() override
    {
        TIKOProClass& engine = m_Host.m_Engine;
        ASSERT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, "demo01", "Tickora#01"));
        // Verified on the broker too, which answers a TC request only for a verified account.
        ASSERT_EQ(engine.StorePin(kRegular, "246810"), 1);
        m_Panel = m_Crowd.Open<EIPO>(PanelKind::EIPO, kRegular);
        ASSERT_NE(m_Panel, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return OrderRow() >= 0; })) << "the account's orders are shown";
        // Its tab brought to the front with a click.
        WorkspaceNotebook* tabs = TabbedPanelOf(*m_Panel);
        ASSERT_NE(tabs, nullptr);
        const wxRect tab = tabs->GetTabScreenRect(m_Panel);
        ClickOnScreen(tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2));
        ASSERT_TRUE(PumpUntil([&] { return tabs->GetCurrentPage() == m_Panel; }));
        // Then the panel's own "Order List" tab.
        const wxRect orders = TabOnScreen(*m_Panel->m_Notebook, 1);
        ASSERT_FALSE(orders.IsEmpty());
        ClickOnScreen(orders.GetPosition() + wxPoint(orders.width / 2, orders.height / 2));
        ASSERT_TRUE(PumpUntil([&] { return m_Panel->m_EIPOOrderListGrid->GetGrid()->IsShownOnScreen(); }));
    }

    /// The grid row showing the allotted order; -1 before it is shown.
    int OrderRow() const
    {
        const CustomGrid& grid = *m_Panel->m_EIPOOrderListGrid->GetGrid();
        for (int row = 0; row < grid.GetNumberRows(); ++row)
            if (grid.GetCellValue(row, 1).utf8_string() == kAllotted)
                return row;
        return -1;
    }

    /// A real click on the allotted order's "TC" cell.
    void ClickTc()
    {
        CustomGrid& grid = *m_Panel->m_EIPOOrderListGrid->GetGrid();
        int column = 0;
        while (column < grid.GetNumberCols() && grid.GetColLabelValue(column) != "TC")
            ++column;
        ASSERT_LT(column, grid.GetNumberCols());
        // The column lies right of the panel's width: the customer scrolls to it.
        grid.MakeCellVisible(OrderRow(), column);
        PumpEvents();
        ClickOnScreen(CellOnScreen(grid, OrderRow(), column));
    }

    PlainMainFormHost m_Host;
    CrowdedWorkspacePage m_Crowd{m_Host, m_Sim};
    EIPO* m_Panel = nullptr;
    wxUIActionSimulator m_Keys;
};

TEST_F(CrowdedPageQuestionsTest, ReturnInTheTcQuestionAnswersNoAndSendsNothing)
{
    // Inside the box's own loop, once the customer sees it: the pointer onto
    // it (the keyboard follows the pointer without a window manager), Return.
    std::vector<std::string> seen;
    bool answered = false;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER,
                [&](wxTimerEvent&)
                {
                    const std::vector<ShownMessageBox> shown = ShownMessageBoxes();
                    // A box answered stays mapped for a moment: each is answered once.
                    if (shown.empty())
                        answered = false;
                    if (shown.empty() || answered)
                        return;
                    answered = true;
                    seen.push_back(shown.front().text);
                    m_Keys.MouseMove(shown.front().screen.GetPosition() + shown.front().screen.GetSize() / 2);
                    PumpEvents(3);
                    m_Keys.Char(WXK_RETURN);
                });
    answer.Start(20);
    ClickTc();
    ASSERT_TRUE(PumpUntil([&] { return !seen.empty() && ShownMessageBoxes().empty(); }));
    EXPECT_EQ(seen.front(), "Request TC?");

    // Asked again and answered Yes: its reply is the barrier, and the
    // broker's count says the Return sent nothing.
    MessageBoxCapture capture;
    capture.QueueAnswer(wxYES);
    ClickTc();
    ASSERT_TRUE(PumpUntil([&] { return capture.Messages().size() == 2; }));
    answer.Stop();
    EXPECT_EQ(capture.Messages()[0].text, "Request TC?");
    EXPECT_EQ(capture.Messages()[1].text, "TC requested for IPO-0990");
    EXPECT_EQ(m_Sim.Received("requesttc").size(), 1U);
    EXPECT_EQ(seen.size(), 1U) << "the Return asked nothing more";
}
} // namespace crowded_page_questions_test
