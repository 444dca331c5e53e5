// The withdrawal request list on a real display against the simulated
// broker: the account's requests through the PIN gate, the cancel of the
// request taken at the right click, and what is refused or does nothing.
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "engine/accountdata/AccountData.h"
#include "panels/account/WDList.h"
#include "tables/DataTable.h"
#include "tests/panels/account/WithdrawalGuiFixture.h"
#include "ui/CustomGrid.h"
#include "ui/ListFailureLine.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace wd_list_test
{
// Starts its tests from a panel that already shows two open requests of Regular, with ids 1 and 2.
// The helpers drive the panel through events, as a user would, and read the outcome from the grid,
// the engine's table, the captured message boxes or the requests the simulator received. Whatever
// needs a reply from the broker finishes while events are pumped, so the tests poll for it.
class WDListTest : public WithdrawalGuiFixture
{
protected:
    void SetUp() override
    {
        // Two requests of the account, entered before the panel opens.
        ASSERT_EQ(m_Engine.StorePin(Regular, Pin), 1);
        // The two entries become requests 1 and 2, the ids the tests look for.
        for (const char* amount : {"1000000", "2500000"})
        {
            ASSERT_EQ(m_Engine.ProcessCashWithdraw(Regular, "2026-12-21", amount, "872000110001",
                                                   "001900110001", "Satu Juta"),
                      1);
            ASSERT_EQ(m_Engine.GetWdSubmitReply(), "Request Accepted");
        }
        // StorePin above left the PIN valid; clearing that sends the panel's own listing through
        // the PIN prompt.
        m_Engine.GetAccounts().ClearPinValid();

        m_Frame = new wxFrame(nullptr, wxID_ANY, "Cash Withdraw List", wxPoint(30, 30), wxSize(1000, 320));
        // The frame is the panel's parent and deletes it. The last callback counts into this
        // fixture, so the fixture has to outlive the frame.
        m_Panel = new WDList(
            m_Frame, m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetAccounts(),
            m_Engine.GetReference(), m_Engine.GetAccountData(), std::locale::classic(),
            [] { return std::string("10.1.2.3"); }, [this](const std::string&) { ++m_NewWithdraws; });
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
        // Has to come before SetParam: the listing started there asks for the PIN in a dialog, and
        // the answer must be in place by then.
        AnswerPins(Pin);
        EXPECT_TRUE(m_Panel->SetParam(""));
        ASSERT_TRUE(ShowsRows(2));
    }

    void TearDown() override
    {
        // Null when an assertion in SetUp stopped before the frame was made; TearDown still runs
        // then.
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        // Destroy only schedules a top-level window for deletion, so events are pumped to let it
        // go while the fixture is still alive.
        PumpEvents();
    }

    CustomGrid* Grid() const { return m_Panel->m_Grid->GetGrid(); }

    // Waits for both conditions. The row count alone could be met by the rows from before a
    // refresh, and the end of the listing alone could come before the grid has been updated.
    bool ShowsRows(int count)
    {
        return PumpUntil([&] { return !m_Panel->IsListing() && Grid()->GetNumberRows() == count; });
    }

    /// The grid row showing request `id`.
    int RowOf(int id) const
    {
        // Compares column 0 as text. Sorting and reloads move the rows, so tests look a request up
        // by id instead of keeping a row number; -1 means it is not shown.
        for (int row = 0; row < Grid()->GetNumberRows(); ++row)
            if (Grid()->GetCellValue(row, 0) == std::to_string(id))
                return row;
        return -1;
    }

    void RightClick(int row)
    {
        // Stands in for the popup while the click is processed, so no menu opens and waits for
        // input. The choice itself is made separately by ChooseCancel.
        MenuPopup::ScopedHandler none([](wxWindow&, wxMenu&, const wxPoint&) {});
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, Grid(), row, 1, 40, 40);
        Grid()->GetEventHandler()->ProcessEvent(click);
    }

    // Sends the menu's command straight to the panel. It is handled before this returns, so an
    // answer to the confirmation has to be queued beforehand.
    void ChooseCancel()
    {
        wxCommandEvent cancel(wxEVT_MENU, WDListUI::CancelId);
        m_Panel->GetEventHandler()->ProcessEvent(cancel);
    }

    std::string StatusOf(int id) const
    {
        // Reads the engine's table, not the grid, so it does not depend on a repaint or on the
        // sort order. The lock is held for as long as the row pointer is used.
        const DataTable& table = m_Panel->GetRequests()->Table;
        DataTable::ScopedLock lock(table);
        std::string status = "(none)";
        // The status is column 9 of the table but column 8 of the grid. An unknown id leaves
        // "(none)".
        if (const DataRow* row = const_cast<DataTable&>(table).FindRowByInt(id))
            row->GetString(9, status);
        return status;
    }

    // Owned by wxWidgets: released through Destroy in TearDown, never by delete.
    wxFrame* m_Frame = nullptr;
    WDList* m_Panel = nullptr;
    int m_NewWithdraws = 0;
};

TEST_F(WDListTest, ListsTheAccountsRequestsInTheirColumnsBoundToTheEngineTable)
{
    EXPECT_EQ(m_Panel->WindowType, 35);
    EXPECT_EQ(m_Panel->GetAccount(), Regular);
    EXPECT_EQ(m_Panel->m_AccountCombo->GetValue(), Regular);
    // Compares the pointers: the panel shows the engine's table itself and not a copy.
    EXPECT_EQ(m_Panel->GetRequests(), m_Engine.LoadWdList(Regular)) << "the engine's own table";
    const char* labels[] = {"ID",     "Req For",   "Last Updated", "Trade ID", "Bank Acc", "Bank Acc Name",
                            "Amount", "Bank Name", "Status",       "Type"};
    ASSERT_EQ(Grid()->GetNumberCols(), 10);
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(Grid()->GetColLabelValue(column), labels[column]);
    EXPECT_FALSE(Grid()->IsColShown(2)) << "Last Updated is there, hidden";
    const int row = RowOf(2);
    ASSERT_NE(row, -1);
    EXPECT_EQ(Grid()->GetCellValue(row, 3), Regular);
    EXPECT_EQ(Grid()->GetCellValue(row, 8), "Open");
    EXPECT_EQ(Grid()->GetCellValue(row, 1), "2026-12-21");
    EXPECT_TRUE(m_Panel->GetParam().StartsWith("0011D0001["));
    EXPECT_TRUE(m_Panel->GetParam().EndsWith("]"));

    // A request the main window's reload brings in shows at the next repaint.
    ASSERT_EQ(m_Engine.StorePin(Regular, Pin), 1);
    ASSERT_EQ(m_Engine.ProcessCashWithdraw(Regular, "2026-12-21", "300000", "872000110001", "001900110001",
                                           "Tiga Ratus Ribu"),
              1);
    // Called on the engine and not on the panel. Since both share one table, the third row shows
    // without a refresh of the panel.
    m_Engine.LoadWdList(Regular);
    EXPECT_TRUE(ShowsRows(3));

    // The temporary event lives to the end of the full expression, long enough for the handler to
    // run.
    m_Panel->ProcessWindowEvent(*std::make_unique<wxCommandEvent>(wxEVT_BUTTON, WDListUI::NewWithdrawId));
    EXPECT_EQ(m_NewWithdraws, 1);
}

TEST_F(WDListTest, CancelActsOnTheRequestClickedAndTheListTurnsCancelled)
{
    const int row = RowOf(1);
    ASSERT_NE(row, -1);
    RightClick(row);
    ASSERT_TRUE(m_Panel->GetClickedRequest().has_value());
    // A reload that reorders the grid does not change what the click took.
    Grid()->SetSort(0, false);
    PumpEvents();

    // Queued first, because the confirmation is asked while ChooseCancel is still running.
    m_Capture.QueueAnswer(wxYES);
    ChooseCancel();
    // The confirmation and the result; the second appears after the broker's reply, hence the
    // wait.
    ASSERT_TRUE(MessagesShown(2));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Are you sure?");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Confirm");
    EXPECT_EQ(m_Capture.Messages()[1].text, "Cancel Accepted");
    EXPECT_EQ(m_Capture.Messages()[1].caption, "Result");
    const auto cancels = m_Sim.Received("wdCancel");
    ASSERT_EQ(cancels.size(), 1u);
    std::map<std::string, std::string> fields;
    SimParseParams(cancels[0].body, fields);
    // The click was on request 1, so its id must be sent even though the sort may have put request
    // 2 in that row.
    EXPECT_EQ(fields["id"], "1");
    EXPECT_EQ(fields["custId"], Regular);
    EXPECT_EQ(fields["userId"], "demo01");
    EXPECT_EQ(fields["clientIp"], "10.1.2.3");
    ASSERT_TRUE(PumpUntil([&] { return StatusOf(1) == "Cancelled"; }));
    EXPECT_EQ(StatusOf(2), "Open");

    // No on the confirmation sends nothing.
    RightClick(RowOf(2));
    m_Capture.QueueAnswer(wxNO);
    ChooseCancel();
    // Still the one cancel sent for request 1.
    EXPECT_EQ(m_Sim.Received("wdCancel").size(), 1u);
}

TEST_F(WDListTest, OnlyAnOpenStatusIsCancelledAndNothingWithoutARightClick)
{
    // Before any right click on a cell: nothing at all.
    ChooseCancel();
    PumpEvents();
    EXPECT_TRUE(m_Capture.Messages().empty());

    // "OPEN " with its blank is no open request.
    m_Sim.NextReply("wdList", 200, "{\"list\":[{\"id\":2,\"custId\":\"0011D0001\",\"sdesc\":\"OPEN \"}]}\n");
    wxCommandEvent refresh(wxEVT_BUTTON, WDListUI::RefreshId);
    m_Panel->ProcessWindowEvent(refresh);
    // Waits for the new text in the table, since the row count is 2 before and after. The reply
    // names just request 2, yet request 1 stays: a list updates rows by id and does not drop those
    // it leaves out.
    ASSERT_TRUE(PumpUntil([&] { return StatusOf(2) == "OPEN "; }));
    ASSERT_TRUE(ShowsRows(2));
    RightClick(RowOf(2));
    ChooseCancel();
    // Needs no pumping: the refusal is shown within the menu command, with no question asked
    // first.
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(LastMessage().text, "Can only cancel Request with status Open");
    EXPECT_EQ(LastMessage().caption, wxMessageBoxCaptionStr);
    EXPECT_TRUE(m_Sim.Received("wdCancel").empty());

    // A cancel that fails says so, not the last message.
    m_Sim.NextReply("wdList", 200, "{\"list\":[{\"id\":2,\"custId\":\"0011D0001\",\"sdesc\":\"open\"}]}\n");
    m_Panel->ProcessWindowEvent(refresh);
    // Lower case "open" does count as open, unlike "OPEN " with its blank: case is ignored, blanks
    // are not.
    ASSERT_TRUE(PumpUntil([&] { return StatusOf(2) == "open"; }));
    RightClick(RowOf(2));
    // Status 500 with a body that claims success: the status has to decide.
    m_Sim.NextReply("wdCancel", 500, "{\"msg\":\"Cancel Accepted\"}\n");
    m_Capture.QueueAnswer(wxYES);
    ChooseCancel();
    // The earlier refusal, the confirmation and the failure make three.
    ASSERT_TRUE(MessagesShown(3));
    EXPECT_EQ(LastMessage().text, WDList::CancelFailedText);
}

TEST_F(WDListTest, AListThatFailsSaysSoOverOnlyItsOwnAccountsRequests)
{
    // Another account's list fails: none of 0011D0001's requests under its id.
    ASSERT_EQ(m_Engine.StorePin(Syariah, Pin), 1);
    // The failed reply carries a row on purpose. Neither that row nor the two already shown for
    // Regular may appear under Syariah.
    m_Sim.NextReply("wdList", 500, "{\"list\":[{\"id\":9,\"custId\":\"0011D0001\",\"sdesc\":\"Open\"}]}\n");
    m_Panel->m_AccountCombo->SetText(Syariah);
    wxCommandEvent refresh(wxEVT_BUTTON, WDListUI::RefreshId);
    m_Panel->ProcessWindowEvent(refresh);
    // The first list was the one from SetUp. Waiting for the second keeps ShowsRows from judging
    // the state before the refresh.
    ASSERT_TRUE(PumpUntil([&] { return Sent("wdList") == 2u; }));
    ASSERT_TRUE(ShowsRows(0));
    EXPECT_TRUE(m_Panel->GetFailureLine().IsShownOnScreen());
    EXPECT_EQ(m_Panel->GetFailureLine().GetLabel(), "The fetch failed. The server answered with status 500.");

    // Its own account's list, then a failure of it: the rows stay, called stale.
    m_Panel->m_AccountCombo->SetText(Regular);
    m_Panel->ProcessWindowEvent(refresh);
    ASSERT_TRUE(PumpUntil([&] { return Sent("wdList") == 3u; }));
    ASSERT_TRUE(ShowsRows(2));
    // A list that succeeds clears the earlier failure.
    EXPECT_FALSE(m_Panel->GetFailureLine().IsFailing());
    m_Sim.CloseNext("wdList");
    m_Panel->ProcessWindowEvent(refresh);
    // The two rows stay through the failure, so their count cannot tell when it has arrived; the
    // failure line can.
    ASSERT_TRUE(PumpUntil([&] { return Sent("wdList") == 4u && m_Panel->GetFailureLine().IsFailing(); }));
    EXPECT_TRUE(ShowsRows(2));
    const std::string said = m_Panel->GetFailureLine().GetLabel().utf8_string();
    // A match at position 0 means the label starts with Lead; Stale may stand anywhere in it.
    EXPECT_EQ(said.rfind(ListFailureLine::Lead, 0), 0u) << said;
    EXPECT_NE(said.find(ListFailureLine::Stale), std::string::npos) << said;
}

TEST_F(WDListTest, Screenshot)
{
    m_Panel->ApplyTheme("Dark");
    // Gives the new theme time to be painted before the picture is taken.
    PumpEvents(20);
    EXPECT_FALSE(SaveScreenshot(m_Frame, "cash-withdraw-list").empty());
}
} // namespace wd_list_test
