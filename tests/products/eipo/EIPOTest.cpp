// The E-IPO panel against the simulated broker, on a real display: the PIN
// gate in front of the account load, both lists with their logos, the
// refusal for a syariah account, a wrong PIN, a list asked again while one
// is out, a failed list, and order replies that update the order list
// without a reload.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "products/eipo/EIPO.h"
#include "products/eipo/EIPOAmendBookBuildingDlg.h"
#include "products/eipo/EIPOBookBuildingDlg.h"
#include "products/eipo/EIPOInfo.h"
#include "products/eipo/EIPOOrderCancelDlg.h"
#include "products/eipo/EIPOOrderConfirmationDlg.h"
#include "products/eipo/core/EIPORows.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/PinPromptAnswer.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TypedNumbers.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/InputPinDlg.h"
#include "ui/UltimateGrid.h"

namespace eipo_test
{
// The JSON bodies expected below spell this id and the demo01 login out as literals, so a change
// here has to be made in those strings as well.
constexpr const char* kRegular = "0011D0001";
constexpr const char* kSyariah = "0011S0002";
constexpr const char* kPin = "246810";

// Each test starts logged in with the accounts loaded but no PIN verified, and then picks its way
// past the gate: AnswerPin scripts the prompt, while StorePin before SetParam avoids it. Replies
// reach the panel while events are pumped, so results are awaited with PumpUntil rather than read
// straight after a click. Requests and messages pile up for the whole test, which is why the
// expected counts are running totals.
class EIPOTest : public LoginSimFixture
{
protected:
    // A failed ASSERT here returns before Open, and gtest then skips the test body but still runs
    // TearDown, so m_Frame may be null there.
    void SetUp() override
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        ASSERT_EQ(m_Engine.LoadAccList(), 1);
        Open(std::locale::classic());
    }

    /// The panel, in `numbers`, in a frame of its own (the one before it closed).
    void Open(const std::locale& numbers)
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        // Destroy on a top-level window only schedules its deletion; pumping gives the old frame
        // and its panel a chance to go before the next panel is built on the same servers and
        // session.
        PumpEvents();
        m_Frame = new wxFrame(nullptr, wxID_ANY, "E-IPO", wxPoint(30, 30), wxSize(1000, 420));
        // The frame is the panel's parent and deletes it, so m_Panel is never deleted here and any
        // copy of the pointer is stale after the next Open.
        m_Panel = new EIPO(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetAccounts(),
                           m_Engine.GetRequestJoiner(), numbers);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    void TearDown() override
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    /// The next PIN prompt gets `pin` and Enter.
    void AnswerPin(const std::string& pin)
    {
        // The pin is captured by value because the handler runs later, when a prompt opens and
        // AnswerPin has long returned. The cast to a reference throws if some other dialog
        // appears, so an unexpected dialog cannot pass for a PIN prompt.
        m_Capture.OnDialog(
            [this, pin](wxDialog& dialog)
            {
                ++m_Prompts;
                return AnswerPinPrompt(dynamic_cast<InputPinDlg&>(dialog), pin);
            });
    }

    // The lock covers the count alone and is released on return, so the number is a snapshot that
    // callers poll again rather than keep.
    int Rows(DataTable& table)
    {
        DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }

    /// Both lists hold rows and their grids show them.
    bool ShowsLists(int offerings, int orders)
    {
        // Table and grid are compared separately because filled tables do not yet prove that the
        // grids caught up. The wait also ends at once if the counts already match, so after a
        // reload that keeps the same counts a caller must first wait for something else, such as
        // the second request.
        return PumpUntil(
            [&]
            {
                return Rows(m_Panel->GetIpoTable()) == offerings &&
                       Rows(m_Panel->GetOrderTable()) == orders &&
                       m_Panel->m_EIPOListGrid->GetGrid()->GetNumberRows() == offerings &&
                       m_Panel->m_EIPOOrderListGrid->GetGrid()->GetNumberRows() == orders;
            });
    }

    bool MessagesShown(std::size_t count)
    {
        // Accepts more messages than asked for, so a test that must rule out an extra one checks
        // the exact size itself. Message number n is then read at index n - 1.
        return PumpUntil([&] { return m_Capture.Messages().size() >= count; });
    }

    std::string OrderStatus(const char* id)
    {
        // The lock is held until the status has been copied out, because the row pointer refers
        // into the table. A missing row gives an empty string, which equals none of the statuses
        // the tests wait for.
        DataTable::ScopedLock lock(m_Panel->GetOrderTable());
        const DataRow* row = m_Panel->GetOrderTable().FindRow(id);
        std::string status;
        if (row != nullptr)
            row->GetString(EIPORows::StatusDesc, status);
        return status;
    }

    void Refresh()
    {
        // The click is handed directly to the button's handler, with no pointer movement, and
        // returns without waiting for the lists to come back.
        wxCommandEvent click(wxEVT_BUTTON, EIPOUI::RefreshButtonId);
        click.SetEventObject(m_Panel->m_RefreshButton);
        m_Panel->m_RefreshButton->GetEventHandler()->ProcessEvent(click);
    }

    /// Clicks the cell under column `label` of the grid row showing `text` in column `keyColumn`.
    void ClickCell(CustomGrid& grid, int keyColumn, const std::string& text, const std::string& label,
                   wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
    {
        // Declared outside the lambda so that the index found by the last poll survives it.
        // Looking the row up by its text keeps the click on the right order whatever the sort, and
        // polling allows for rows that arrive late.
        int row = -1;
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                for (row = 0; row < grid.GetNumberRows(); ++row)
                    if (grid.GetCellValue(row, keyColumn).utf8_string() == text)
                        return true;
                return false;
            }))
            << text;
        int column = 0;
        while (column < grid.GetNumberCols() && grid.GetColLabelValue(column).utf8_string() != label)
            ++column;
        // The loop stops at the column count when no label matches. Like every ASSERT in these
        // helpers, a failure leaves only the helper and the calling test carries on, so later
        // failures may be mere consequences of this one.
        ASSERT_LT(column, grid.GetNumberCols()) << label;
        // Where a mouse click lands: the grid's own coordinates, labels included.
        const wxRect cell = grid.CellToRect(row, column);
        // CellToRect ignores scrolling and the label strips, so both are corrected here. For
        // example, an unscrolled 100 by 20 cell at (200, 60), with row labels 40 wide and column
        // labels 30 high, gives (200 + 50 + 40, 60 + 10 + 30) = (290, 100).
        const wxPoint centre =
            grid.CalcScrolledPosition(cell.GetTopLeft() + wxPoint(cell.width / 2, cell.height / 2)) +
            wxPoint(grid.GetRowLabelSize(), grid.GetColLabelSize());
        wxGridEvent click(grid.GetId(), type, &grid, row, column, centre.x, centre.y);
        grid.GetEventHandler()->ProcessEvent(click);
    }

    void ClickOrder(const char* orderId, const char* label)
    {
        // Column 1 holds the order id in this grid and the ticker code in the offerings grid, so
        // both helpers search the same column number for different keys.
        ClickCell(*m_Panel->m_EIPOOrderListGrid->GetGrid(), 1, orderId, label);
    }

    void ClickIpo(const char* code, const char* label)
    {
        ClickCell(*m_Panel->m_EIPOListGrid->GetGrid(), 1, code, label);
    }

    void LoadRegular()
    {
        // Verifying the PIN before SetParam is what keeps the gate from prompting; without it a
        // test with no dialog handler would meet the prompt.
        ASSERT_EQ(m_Engine.StorePin(kRegular, kPin), 1);
        m_Panel->SetParam(kRegular);
        ASSERT_TRUE(ShowsLists(4, 4));
    }

    TempWorkDir m_Dir;
    MessageBoxCapture m_Capture;
    wxFrame* m_Frame = nullptr;
    EIPO* m_Panel = nullptr;
    // Raised by the dialog handlers and never reset, not even by Open, so it counts the prompts of
    // the whole test.
    int m_Prompts = 0;
};

TEST_F(EIPOTest, ThePinOpensBothListsWithTheirLogos)
{
    EXPECT_EQ(m_Panel->WindowType, 40);
    AnswerPin(kPin);
    EXPECT_TRUE(m_Panel->SetParam(kRegular));
    ASSERT_TRUE(ShowsLists(4, 4));
    EXPECT_EQ(m_Prompts, 1);
    EXPECT_EQ(m_Panel->GetParam(), kRegular);
    EXPECT_TRUE(m_Capture.Messages().empty());
    // The literal holds raw UTF-8 bytes, so it is decoded explicitly instead of through the
    // current locale.
    EXPECT_TRUE(m_Panel->GetTermsHtml().Contains(wxString::FromUTF8("\xC2\xBD lot")));
    for (const char* logo : {"eipo/NUSA.png", "eipo/BARU.png", "eipo/TEKO.png", "eipo/LAMA.png"})
        EXPECT_TRUE(std::filesystem::exists(logo)) << logo;
    CustomGrid& ipo = *m_Panel->m_EIPOListGrid->GetGrid();
    EXPECT_EQ(ipo.GetCellValue(0, 1), "NUSA") << "the service's order";
    // One column shows a range for one offering and a single figure for the next, so both ways of
    // showing it are covered.
    EXPECT_EQ(ipo.GetCellValue(0, 4), "100 - 150");
    EXPECT_EQ(ipo.GetCellValue(1, 4), "250");
    EXPECT_EQ(m_Panel->m_EIPOOrderListGrid->GetGrid()->GetCellValue(0, 1), "IPO-1002") << "newest id first";
    m_Panel->ApplyTheme("Dark");
    PumpEvents();
    SaveScreenshot(m_Frame, "eipo-panel");

    // Verified now: a second selection asks nothing.
    Refresh();
    // The lists already show 4 and 4 from the first load, so only the second request proves that
    // the button asked again.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Received("ipolist").size() == 2; }));
    ASSERT_TRUE(ShowsLists(4, 4));
    EXPECT_EQ(m_Prompts, 1);
}

TEST_F(EIPOTest, ASyariahAccountGetsTheOfferingsAlone)
{
    ASSERT_EQ(m_Engine.StorePin(kSyariah, "246810"), 1);
    // With the PIN already valid, the one message that follows can only be about the account, not
    // about the gate.
    ASSERT_EQ(m_Engine.GetPinValid(kSyariah), 1);
    m_Panel->SetParam(kSyariah);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "This Account is not authorized to order IPO");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Message");
    // The refusal stops the order list alone: the four offerings still load and the order grid
    // stays empty.
    ASSERT_TRUE(ShowsLists(4, 0));
    EXPECT_EQ(m_Prompts, 0);
    EXPECT_TRUE(m_Sim.Received("orderlist").empty());
}

TEST_F(EIPOTest, AWrongPinLoadsNothing)
{
    AnswerPin("000000");
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Invalid Pin");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Pin Status");
    EXPECT_EQ(m_Panel->GetParam(), "") << "a refused account never becomes the panel's";
    // Neither list may be asked for, which shows that the gate comes before the requests and does
    // not merely hide their results.
    EXPECT_TRUE(m_Sim.Received("ipolist").empty());
    EXPECT_TRUE(m_Sim.Received("orderlist").empty());
}

TEST_F(EIPOTest, AListStillOutIsNotAskedAgainAndAFailureIsShown)
{
    ASSERT_EQ(m_Engine.StorePin(kRegular, kPin), 1);
    // Keeps the first reply back so that the list is still outstanding when the refresh is
    // clicked.
    m_Sim.HoldNext("ipolist");
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("ipolist") == 1; }));
    Refresh();
    // Gives a wrongly sent second request time to arrive; without the pump the count of one would
    // prove little.
    PumpEvents();
    EXPECT_EQ(m_Sim.Received("ipolist").size(), 1u);
    m_Sim.Release("ipolist");
    ASSERT_TRUE(ShowsLists(4, 4));

    // Replaces only the next reply for this list, so the order list asked for by the same refresh
    // still succeeds.
    m_Sim.NextReply("ipolist", 500, "");
    Refresh();
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Process EIPO List: HTTP status 500");
    // A failed offerings list is emptied rather than left showing old rows, while the four orders
    // stay.
    ASSERT_TRUE(ShowsLists(0, 4));
}

TEST_F(EIPOTest, OrderRepliesUpdateTheirRowWithoutAReload)
{
    ASSERT_EQ(m_Engine.StorePin(kRegular, kPin), 1);
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(ShowsLists(4, 4));

    // Sends a finished body straight through the panel, without the dialogs, so the test is about
    // what a reply does to the order list.
    ASSERT_TRUE(m_Panel->SendOrderRequest(
        EIPO::OrderRequest::Add,
        R"({"custid":"0011D0001","stockid":"NUSA","bookprice":125,"lot":2,"is_affiliated_party":false,)"
        R"("is_employee":false,"is_beneficiary":false,"is_readprospectus":true,"is_agreetnc":true,)"
        R"("userid":"demo01","userip":"127.0.0.1","isBookMoney":false})"));
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Order IPO-2001 received");
    // Four orders were loaded and the new one makes five, although the list itself is asked for
    // only once, as the counts further down confirm.
    ASSERT_TRUE(ShowsLists(4, 5));
    EXPECT_EQ(OrderStatus("IPO-2001"), "Open");

    ASSERT_TRUE(m_Panel->SendOrderRequest(EIPO::OrderRequest::Delete,
                                          R"({"orderref":"IPO-1001","custid":"0011D0001"})"));
    ASSERT_TRUE(MessagesShown(2));
    EXPECT_EQ(m_Capture.Messages()[1].text, "Order IPO-1001 cancelled");
    ASSERT_TRUE(PumpUntil([&] { return OrderStatus("IPO-1001") == "Cancelled"; }));
    // Both counts are still the one from the first load. The rows changed through orderinfo, asked
    // once for each of the two replies, and the second body names the cancelled order.
    EXPECT_EQ(m_Sim.Received("ipolist").size(), 1u);
    EXPECT_EQ(m_Sim.Received("orderlist").size(), 1u);
    const auto infos = m_Sim.Received("orderinfo");
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[1].body, R"({"custid":"0011D0001","orderid":"IPO-1001"})");
}

TEST_F(EIPOTest, ACancelClickActsOnTheRowShownThereWhateverTheSortAndAfterALogoutAsksThePin)
{
    LoadRegular();
    CustomGrid& orders = *m_Panel->m_EIPOOrderListGrid->GetGrid();
    // Column 4 is the ticker, so after the sort the rows no longer stand in the order they were
    // loaded. A handler that used the grid row as a table index would pick the wrong order.
    orders.SetSort(4, true);
    ASSERT_TRUE(PumpUntil(
        [&] { return orders.GetCellValue(0, 4) == "BARU" && orders.GetCellValue(3, 4) == "NUSA"; }));

    std::vector<std::string> cancelled;
    // Two dialogs can come up here, the PIN prompt and the cancel dialog, so the handler tells
    // them apart by type. It refers to the local list of tickers, so it must not run once the test
    // body has ended.
    m_Capture.OnDialog(
        [&](wxDialog& dialog) -> int
        {
            if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog); prompt != nullptr)
            {
                ++m_Prompts;
                prompt->Show();
                PumpEvents();
                prompt->m_PinText->SetValue(kPin);
                wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt->m_PinText->GetId());
                enter.SetEventObject(prompt->m_PinText);
                // Enter is delivered as an event to the text field, and the prompt sets its own
                // return code, which is passed on as if the customer had closed it.
                prompt->m_PinText->GetEventHandler()->ProcessEvent(enter);
                return prompt->GetReturnCode();
            }
            auto& cancel = dynamic_cast<EIPOOrderCancelDlg&>(dialog);
            EXPECT_EQ(cancel.GetTitle(), "Cancel Order");
            EXPECT_EQ(cancel.GetParent(), m_Panel);
            cancelled.push_back(cancel.m_Summary.m_TickerCode->GetLabel().utf8_string());
            // Stands for confirming the dialog, so the delete request that follows is the panel's
            // own work.
            return wxID_OK;
        });
    // Right clicks are taken and do nothing.
    ClickCell(orders, 1, "IPO-1001", "Cancel", wxEVT_GRID_CELL_RIGHT_CLICK);
    PumpEvents();
    EXPECT_TRUE(cancelled.empty());
    // Neither an order not open nor a column without an action opens anything.
    ClickOrder("IPO-0990", "Cancel");
    ClickOrder("IPO-1001", "Ticker");
    EXPECT_TRUE(cancelled.empty());

    ClickOrder("IPO-1001", "Cancel");
    // Exactly one entry shows that the earlier clicks left nothing behind and that the ticker
    // belongs to the clicked id, not to its position.
    ASSERT_EQ(cancelled, std::vector<std::string>{"NUSA"});
    ASSERT_TRUE(PumpUntil([&] { return OrderStatus("IPO-1001") == "Cancelled"; }));
    ASSERT_EQ(m_Sim.Received("delorder").size(), 1u);
    EXPECT_EQ(m_Sim.Received("delorder")[0].body, R"({"orderref":"IPO-1001","custid":"0011D0001"})");
    EXPECT_EQ(m_Prompts, 0);

    // Logged out of the PIN: the gate asks again before the dialog opens.
    m_Engine.GetAccounts().ClearPinValid();
    ClickOrder("IPO-1002", "Cancel");
    // Waited for rather than checked at once, since the dialog opens only after the PIN has been
    // verified.
    ASSERT_TRUE(PumpUntil([&] { return cancelled.size() == 2; }));
    EXPECT_EQ(m_Prompts, 1);
    EXPECT_EQ(cancelled[1], "BARU");
    EXPECT_EQ(m_Sim.Received("ipolist").size(), 1u) << "the lists are not loaded again";
}

TEST_F(EIPOTest, ABookBuildingOrderGoesOutIsAmendedAndASecondSendWaitsForTheFirst)
{
    LoadRegular();
    int amendPrice = 3;
    // Doubles as a flag: while it is empty the first confirmation gets the full keyboard check,
    // and later ones are simply accepted.
    std::vector<std::string> confirmed;
    m_Capture.OnDialog(
        [&](wxDialog& dialog) -> int
        {
            if (auto* confirmation = dynamic_cast<EIPOOrderConfirmationDlg*>(&dialog);
                confirmation != nullptr)
            {
                if (!confirmed.empty())
                    return wxID_OK;
                // Return, with the focus in the confirmation, sends nothing; a click sends.
                confirmation->Show();
                PumpEvents();
                // A click just inside the corner moves the focus into the confirmation without
                // touching a button, so the Return that follows is aimed at this window.
                CustomerInput::ClickAt(confirmation->GetScreenRect().GetPosition() + wxPoint(6, 6));
                CustomerInput::Press(WXK_RETURN);
                PumpEvents(10);
                // Records the state before the real click: the window still open and no order
                // sent. The test compares both values afterwards.
                confirmed.push_back(confirmation->IsShown() ? "open" : "closed");
                confirmed.push_back(std::to_string(m_Sim.Received("addorder").size()));
                CustomerInput::Click(*confirmation->m_Summary.m_SendButton);
                EXPECT_TRUE(PumpUntil([&] { return !confirmation->IsShown(); }));
                return confirmation->GetReturnCode();
            }
            if (auto* order = dynamic_cast<EIPOBookBuildingDlg*>(&dialog); order != nullptr)
            {
                EXPECT_EQ(order->GetTitle(), "Book Building");
                // The dialog asks for a limit when it opens, so the fields are filled only once
                // that answer is in.
                EXPECT_TRUE(PumpUntil([&] { return !order->IsAskingLimit(); }));
                // Selection 5 is the price 105 expected in the body below, five above the 100 that
                // starts the NUSA range.
                order->m_BookPrice->SetSelection(5);
                order->m_Form.m_Volume->ChangeValue("2");
                order->m_Form.m_Answers[EIPOOrderForm::ReadProspectus]->SetSelection(1);
                order->m_Form.m_Agree->SetValue(true);
                wxCommandEvent submit(wxEVT_BUTTON, order->m_SubmitButton->GetId());
                submit.SetEventObject(order->m_SubmitButton);
                order->m_SubmitButton->GetEventHandler()->ProcessEvent(submit);
                return order->GetReturnCode();
            }
            auto& amend = dynamic_cast<EIPOAmendBookBuildingDlg&>(dialog);
            EXPECT_EQ(amend.GetTitle(), "Amend");
            amend.Show();
            EXPECT_TRUE(PumpUntil([&] { return !amend.IsAskingLimit(); }));
            // The old values come from the order just placed, 105 for 2 lots, so this also checks
            // that the row added through orderinfo carries the right figures.
            EXPECT_EQ(amend.m_OldPrice->GetLabel(), "105");
            EXPECT_EQ(amend.m_OldVolume->GetLabel(), "2");
            EXPECT_EQ(amend.m_PriceChoice->GetStringSelection(), "105");
            amend.m_PriceChoice->SetSelection(amendPrice);
            amend.m_Rows.m_Volume->ChangeValue("4");
            // ChangeValue and SetSelection send no change events, so the total has to be brought
            // up to date by hand before the screenshot.
            amend.UpdateTotal();
            PumpEvents();
            SaveScreenshot(&amend, "eipo-amend");
            wxCommandEvent submit(wxEVT_BUTTON, amend.m_Rows.m_SubmitButton->GetId());
            submit.SetEventObject(amend.m_Rows.m_SubmitButton);
            amend.m_Rows.m_SubmitButton->GetEventHandler()->ProcessEvent(submit);
            return amend.GetReturnCode();
        });

    // The dialogs run inside this call, one within the other, so when it returns the order has
    // been confirmed and only the reply is awaited.
    ClickIpo("NUSA", "Order");
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(confirmed, (std::vector<std::string>{"open", "0"}));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Order IPO-2001 received");
    ASSERT_EQ(m_Sim.Received("addorder").size(), 1u);
    const std::string body = m_Sim.Received("addorder")[0].body;
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the body and leaves the later fields open.
    EXPECT_EQ(body.rfind(R"({"custid":"0011D0001","stockid":"NUSA","bookprice":105,"lot":2,)", 0), 0u)
        << body;
    EXPECT_NE(body.find(R"("userid":"demo01")"), std::string::npos) << body;
    ASSERT_TRUE(ShowsLists(4, 5));
    EXPECT_EQ(OrderStatus("IPO-2001"), "Open");
    EXPECT_EQ(m_Sim.Received("orderlist").size(), 1u) << "through orderinfo, no reload";

    ClickOrder("IPO-2001", "Amend");
    ASSERT_TRUE(MessagesShown(2));
    EXPECT_EQ(m_Capture.Messages()[1].text, "Order IPO-2001 amended");
    ASSERT_EQ(m_Sim.Received("amendorder").size(), 1u);
    // The new price 103 is selection 3 from amendPrice and the new lot is the 4 put into the
    // volume field.
    EXPECT_EQ(m_Sim.Received("amendorder")[0].body,
              R"({"custid":"0011D0001","orderref":"IPO-2001","newlot":4,"newprice":103})");
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            DataTable::ScopedLock lock(m_Panel->GetOrderTable());
            const DataRow* row = m_Panel->GetOrderTable().FindRow("IPO-2001");
            int price = 0;
            int lot = 0;
            if (row != nullptr)
            {
                row->GetInt(EIPORows::OrderPrice, price);
                row->GetInt(EIPORows::Lot, lot);
            }
            // Price and lot start at 0, so a missing row counts as not yet updated and the wait
            // goes on.
            return price == 103 && lot == 4;
        }));

    // A second "Send" while the first is held: said, and nothing more goes out.
    m_Sim.HoldNext("addorder");
    ClickIpo("NUSA", "Order");
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("addorder") == 1; }));
    ClickIpo("NUSA", "Order");
    ASSERT_TRUE(MessagesShown(3));
    EXPECT_EQ(m_Capture.Messages()[2].text,
              "A previous e-IPO request is still in progress. Please try again.");
    EXPECT_EQ(m_Capture.Messages()[2].caption, "Message");
    // The first order of this test and the held one make two; the refused click adds none. Once
    // the held reply is released it is answered as IPO-2002.
    EXPECT_EQ(m_Sim.Received("addorder").size(), 2u);
    m_Sim.Release("addorder");
    ASSERT_TRUE(MessagesShown(4));
    EXPECT_EQ(m_Capture.Messages()[3].text, "Order IPO-2002 received");
}

TEST_F(EIPOTest, TheLotsTypedKeyByKeyAreTheLotsSent)
{
    using typed_numbers::TypedCase;
    // The same keys mean different things in each format. With "id" the dot groups thousands, so
    // 1.200 is 1200 and 1,5 is a fraction; with "en" the roles are swapped. An empty result means
    // the entry must be refused, since lots are whole numbers.
    const TypedCase cases[] = {
        {"id", "1.200", "1200"},
        {"id", "1,5", std::nullopt},
        {"en", "1,200", "1200"},
        {"en", "1.5", std::nullopt},
    };
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(typed_numbers::Named(c));
        // The number format is given to the panel's constructor, so each case needs a new panel.
        Open(typed_numbers::NumberFormat(c.format));
        ASSERT_EQ(m_Engine.StorePin(kRegular, kPin), 1);
        m_Panel->SetParam(kRegular);
        // Waits for the offerings only, because orders sent by earlier cases may change the number
        // of orders.
        ASSERT_TRUE(PumpUntil([&] { return m_Panel->m_EIPOListGrid->GetGrid()->GetNumberRows() == 4; }));
        // Both counts are taken before the click because requests and messages carry over from
        // case to case; only what comes after them belongs to this one.
        const std::size_t before = m_Sim.Received("addorder").size();
        const std::size_t told = m_Capture.Messages().size();
        m_Capture.OnDialog(
            [&](wxDialog& dialog) -> int
            {
                if (dynamic_cast<EIPOOrderConfirmationDlg*>(&dialog) != nullptr)
                    return wxID_OK;
                auto& order = dynamic_cast<EIPOBookBuildingDlg&>(dialog);
                // The keys and clicks below are real input, so the dialog has to be on screen to
                // receive them.
                EXPECT_TRUE(ShowOnScreen(order));
                EXPECT_TRUE(PumpUntil([&] { return !order.IsAskingLimit(); }));
                order.m_BookPrice->SetSelection(5);
                order.m_Form.m_Answers[EIPOOrderForm::ReadProspectus]->SetSelection(1);
                order.m_Form.m_Agree->SetValue(true);
                EXPECT_TRUE(typed_numbers::TypeAndLeave(*order.m_Form.m_Volume, c.keys));
                CustomerInput::Click(*order.m_SubmitButton);
                if (c.sent)
                {
                    EXPECT_TRUE(PumpUntil([&] { return order.GetReturnCode() == wxID_OK; }));
                }
                else
                {
                    EXPECT_TRUE(
                        PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.keys); }));
                    EXPECT_EQ(order.m_Form.m_Volume->GetValue(), c.keys) << "what was typed stays";
                }
                // The code is read before hiding. A refused entry leaves the dialog open without
                // an OK, and that is turned into a cancel so that the panel sends nothing.
                const int code = order.GetReturnCode();
                order.Hide();
                return code == wxID_OK ? code : static_cast<int>(wxID_CANCEL);
            });
        ClickIpo("NUSA", "Order");
        if (c.sent)
        {
            ASSERT_TRUE(PumpUntil([&] { return m_Sim.Received("addorder").size() > before; }));
            // Earlier cases may have sent orders too, so only the latest lot is compared.
            EXPECT_EQ(typed_numbers::SentValues(m_Sim, "addorder", "lot").back(), *c.sent);
            continue;
        }
        // A round trip after: an order sent would have arrived by then.
        const std::size_t lists = m_Sim.Received("orderlist").size();
        Refresh();
        ASSERT_TRUE(PumpUntil([&] { return m_Sim.Received("orderlist").size() > lists; }));
        EXPECT_EQ(m_Sim.Received("addorder").size(), before);
    }
}

TEST_F(EIPOTest, TCIsAskedForAnAllocatedOrderOnYes)
{
    LoadRegular();
    // Queued before the click because the question is answered while the click is still being
    // handled.
    m_Capture.QueueAnswer(wxNO);
    ClickOrder("IPO-0990", "TC");
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Request TC?");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "TC Request");
    PumpEvents();
    EXPECT_TRUE(m_Sim.Received("requesttc").empty());

    m_Capture.QueueAnswer(wxYES);
    ClickOrder("IPO-0990", "TC");
    // The total is three: the question answered no, the question answered yes and the reply, which
    // is therefore at index 2.
    ASSERT_TRUE(MessagesShown(3));
    EXPECT_EQ(m_Capture.Messages()[2].text, "TC requested for IPO-0990");
    ASSERT_EQ(m_Sim.Received("requesttc").size(), 1u);
    EXPECT_EQ(m_Sim.Received("requesttc")[0].body, R"({"orderref":"IPO-0990","custid":"0011D0001"})");
    ClickOrder("IPO-1001", "TC");
    PumpEvents();
    EXPECT_EQ(m_Capture.Messages().size(), 3u) << "an open order has no TC";
}

TEST_F(EIPOTest, ASyariahAccountSeesTheIssuerButMayNotOrder)
{
    ASSERT_EQ(m_Engine.StorePin(kSyariah, kPin), 1);
    m_Panel->SetParam(kSyariah);
    ASSERT_TRUE(ShowsLists(4, 0));
    ASSERT_TRUE(MessagesShown(1));
    std::vector<std::string> shown;
    m_Capture.OnDialog(
        [&](wxDialog& dialog) -> int
        {
            // The reference cast throws for any other dialog, so an order dialog opened for this
            // account would not go unnoticed.
            auto& info = dynamic_cast<EIPOInfo&>(dialog);
            shown.push_back(info.GetTitle().utf8_string());
            return wxID_CANCEL;
        });
    ClickIpo("NUSA", "Name");
    EXPECT_EQ(shown, std::vector<std::string>{"Emiten Info"});
    ClickIpo("NUSA", "Order");
    ASSERT_TRUE(MessagesShown(2));
    EXPECT_EQ(m_Capture.Messages()[1].text, "This Account is not authorized to order IPO");
    // The text is the same as at load time but the caption is not: here it is the wxWidgets
    // default, there it was "Message".
    EXPECT_EQ(m_Capture.Messages()[1].caption, wxMessageBoxCaptionStr);
    // Still the one info dialog, so the refusal came before any order dialog was opened.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(m_Sim.Received("addorder").empty());
}
} // namespace eipo_test
