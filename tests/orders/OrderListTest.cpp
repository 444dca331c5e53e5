// The order list against the simulated broker, on a real display: demo01's
// orders of the day after the trading PIN (prompts answered through
// ModalPrompt), the STATUS colours and the sums, the ticks and the "Chk"
// label, a second reply, the clipboard shortcut, Track Order, the export read
// back, the saved state and the screenshot.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accountdata/OrderListData.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/requests/account_threads.h"
#include "orders/OrderList.h"
#include "orders/OrderListHost.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/RequestPolling.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/InputPinDlg.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/XlsxWorkbook.h"

namespace order_list_test
{
constexpr const char* Regular = "0011D0001";
constexpr const char* Syariah = "0011S0002";
constexpr const char* Pin = "246810";

/// The main window's part, played by the test: a list asked for is fetched
/// at once with the engine's worker, read when its status is 200, and the
/// panel told, as the main window tells every order list.
class RecordingHost : public OrderListHost
{
public:
    explicit RecordingHost(TIKOProClass& engine) : m_Engine(engine) {}

    void RefreshOrderList(const std::string& account) override
    {
        m_Asked.push_back(account);
        OwnedRequest<thread_wrapper::orderlistthread> request;
        OrderListData::PrepareOrderList(*request, m_Engine.GetServers(), m_Engine.GetSession(), account);
        RunToDone(*request);
        if (request->m_Code == 200)
            m_Engine.ProcessOrderList(account, request->m_Response);
        // Told later, as the main window's reply timer tells the panels.
        if (m_Panel != nullptr)
            m_Panel->CallAfter([panel = m_Panel] { panel->OnOrderListUpdated(); });
    }
    void RefreshTradeList(const std::string& /*account*/) override {}
    std::string CommandOfKey(const wxKeyEvent& event) const override
    {
        return event.GetKeyCode() == 'C' && event.ControlDown() ? "Copy to Clipboard" : "";
    }
    void TrackOrder(const std::string& idxNumber) override { m_Tracked.push_back(idxNumber); }

    TIKOProClass& m_Engine;
    OrderList* m_Panel = nullptr;
    std::vector<std::string> m_Asked;
    std::vector<std::string> m_Tracked;
};

class OrderListTest : public LoginSimFixture
{
protected:
    void SetUp() override
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        ASSERT_EQ(m_Engine.LoadAccList(), 1);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Order List", wxPoint(30, 30), wxSize(1180, 330));
        m_Panel = Open(m_Frame);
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

    OrderList* Open(wxWindow* parent)
    {
        auto* panel = new OrderList(parent, m_Host, m_Engine.GetServers(), m_Engine.GetSession(),
                                    m_Engine.GetAccounts(), m_Engine.GetAccountData(),
                                    m_Engine.GetReference(), m_Engine.GetDisplay().GetNumberLocale());
        m_Host.m_Panel = panel;
        return panel;
    }

    CustomGrid* Grid() const { return m_Panel->GetGrid(); }
    GridRowView& Rows() const { return m_Panel->GetGrid()->GetGridTable()->GetRowView(); }

    /// The panel's table holds `count` orders and the grid shows them.
    bool Shows(int count)
    {
        return PumpUntil(
            [&]
            {
                DataTable::ScopedLock lock(m_Panel->GetOrderTable());
                return m_Panel->GetOrderTable().GetRowCount() == count && Grid()->GetNumberRows() >= count &&
                       static_cast<int>(Rows().GetShownRows().size()) == count;
            });
    }

    /// The grid row showing order `number`; -1 when none does.
    int RowOf(const std::string& number) const
    {
        for (int row = 0; row < static_cast<int>(Rows().GetShownRows().size()); ++row)
            if (Rows().GetCellText(row, 1) == number)
                return row;
        return -1;
    }

    std::string Text(const std::string& number, int column) const
    {
        return Rows().GetCellText(RowOf(number), column);
    }

    bool Ticked(int row) const
    {
        bool ticked = false;
        Rows().GetCellValue(row, 0, &ticked);
        return ticked;
    }

    /// The next PIN prompt: OK with `pin`, YES by verifying its account
    /// elsewhere, or Cancel; its account is noted.
    void Answer(int answer, const std::string& pin = Pin)
    {
        m_Capture.OnDialog(
            [this, answer, pin](wxDialog& dialog)
            {
                auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
                prompt.Show();
                PumpEvents();
                m_Prompted.push_back(prompt.m_Account.utf8_string());
                if (answer == wxID_YES)
                {
                    m_Engine.GetAccounts().SetPinValid(prompt.m_Account.utf8_string(), 1);
                    EXPECT_TRUE(PumpUntil([&] { return !prompt.IsShown(); }));
                    return prompt.GetReturnCode();
                }
                if (answer != wxID_OK)
                    return static_cast<int>(wxID_CANCEL);
                prompt.m_PinText->SetValue(wxString::FromUTF8(pin));
                wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt.m_PinText->GetId());
                enter.SetEventObject(prompt.m_PinText);
                prompt.m_PinText->GetEventHandler()->ProcessEvent(enter);
                return prompt.GetReturnCode();
            });
    }

    int Count(const std::string& request) const { return static_cast<int>(m_Sim.Received(request).size()); }

    void ClickCell(int row, int column)
    {
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, Grid(), row, column, 5, 5);
        Grid()->GetEventHandler()->ProcessEvent(click);
    }
    void ClickLabel(int column)
    {
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, Grid(), -1, column, 5, 5);
        Grid()->GetEventHandler()->ProcessEvent(click);
    }

    /// A reply of `open` open orders "3000N" (BBRI, 10 lots at 4600) after
    /// one match "2999".
    static std::string OpenOrders(int open)
    {
        std::string reply =
            R"({"id":"2999","data":["09:00:00","8099","BBCA","0",9275,1,0,1,"RG",2,"demo01",0]})"
            "\n";
        for (int i = 0; i < open; ++i)
            reply += wxString::Format(R"({"id":"300%d","data":["09:0%d:00","810%d","BBRI","0",4600,10,10,0,)"
                                      R"("RG",1,"demo01",0]})"
                                      "\n",
                                      i, i, i)
                         .utf8_string();
        return reply;
    }

    TempWorkDir m_Dir;
    MessageBoxCapture m_Capture;
    RecordingHost m_Host{m_Engine};
    wxFrame* m_Frame = nullptr;
    OrderList* m_Panel = nullptr;
    std::vector<std::string> m_Prompted;
};

TEST_F(OrderListTest, AVerifiedAccountShowsItsOrdersWithTheirColoursAndSums)
{
    ASSERT_EQ(m_Engine.StorePin(Regular, Pin), 1);
    const int pins = Count("storePin");
    m_Panel->SetParam(wxString(Regular) + "[]");
    EXPECT_TRUE(IsFocusInWindow(m_Panel->m_RefreshButton));
    EXPECT_TRUE(m_Prompted.empty()) << "no prompt for a verified account";
    EXPECT_EQ(Count("storePin"), pins) << "and no request";
    EXPECT_EQ(m_Host.m_Asked, std::vector<std::string>{Regular});
    EXPECT_EQ(m_Panel->m_AccountCombo->GetValue(), Regular);
    ASSERT_TRUE(Shows(7));

    EXPECT_EQ(Text("210002", 11), "Match");
    EXPECT_EQ(Rows().GetCellStyle(RowOf("210002"), 11)->textColour, 0x00FF00) << "Match is green";
    EXPECT_EQ(Rows().GetCellStyle(RowOf("210004"), 11)->textColour, 0x6F6F6F) << "Reject is grey";
    EXPECT_EQ(Rows().GetCellStyle(RowOf("210004"), 4)->textColour, 0xCCCCCC) << "other cells the column's";
    EXPECT_EQ(Text("210001", 4), "BMRI");
    EXPECT_EQ(Text("210001", 3), "8010000001");
    EXPECT_EQ(Text("210003", 13), "FOK");
    EXPECT_FALSE(Grid()->IsColShown(15)) << "Note is hidden";
    EXPECT_FALSE(Grid()->IsColShown(19)) << "Group Id is hidden";
    EXPECT_EQ(Grid()->GetColLabelValue(0), "Chk");
    // Bought and matched: BMRI open 10 x 6525, ICBP 1 x 11350 (UNVR at market: 0); sold TLKM 3 x 3130.
    EXPECT_TRUE(PumpUntil([&] { return Rows().GetSummaryValue(16) == 7660000.0; }));
    EXPECT_DOUBLE_EQ(Rows().GetSummaryValue(17), 939000.0);
    EXPECT_DOUBLE_EQ(Rows().GetSummaryValue(0), 0.0);
    ClickCell(RowOf("210001"), 0);
    ClickCell(RowOf("210003"), 0);
    EXPECT_TRUE(Ticked(RowOf("210001")));
    EXPECT_TRUE(PumpUntil([&] { return Rows().GetSummaryValue(0) == 2.0; })) << "ticks are summed";
    ClickCell(RowOf("210003"), 0);
    EXPECT_TRUE(PumpUntil([&] { return Rows().GetSummaryValue(0) == 1.0; }));
    ClickCell(RowOf("210003"), 4);
    EXPECT_FALSE(Ticked(RowOf("210003"))) << "only a Chk cell ticks";
}

TEST_F(OrderListTest, AnUnverifiedAccountIsCheckedWithOneStorePinThenListed)
{
    Answer(wxID_OK);
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(PumpUntil([&] { return !m_Host.m_Asked.empty(); }));
    EXPECT_EQ(m_Prompted, std::vector<std::string>{Regular});
    EXPECT_EQ(Count("storePin"), 1);
    EXPECT_EQ(m_Host.m_Asked, std::vector<std::string>{Regular});
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), Regular);
    ASSERT_TRUE(Shows(7));
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(OrderListTest, APromptThatSeesThePinVerifiedElsewhereListsWithoutARequest)
{
    Answer(wxID_YES);
    m_Panel->SetParam(wxString(Syariah) + "[]");
    ASSERT_TRUE(PumpUntil([&] { return !m_Host.m_Asked.empty(); }));
    EXPECT_EQ(Count("storePin"), 0);
    EXPECT_EQ(m_Host.m_Asked, std::vector<std::string>{Syariah});
    EXPECT_EQ(m_Panel->GetAccount(), Syariah);
}

TEST_F(OrderListTest, CancelledOrWrongPinsListNothing)
{
    m_Panel->m_AccountCombo->SetText(Regular);
    Answer(wxID_CANCEL);
    wxCommandEvent refresh(wxEVT_BUTTON, OrderListUI::RefreshId);
    m_Panel->GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(m_Prompted.size(), 1u);
    EXPECT_EQ(Count("storePin"), 0) << "a cancelled prompt sends nothing";
    EXPECT_TRUE(m_Host.m_Asked.empty());
    EXPECT_TRUE(m_Capture.Messages().empty());

    Answer(wxID_OK, "000000");
    m_Panel->GetEventHandler()->ProcessEvent(refresh);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Invalid Pin");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Pin Status");
    EXPECT_EQ(Count("storePin"), 1);
    EXPECT_TRUE(m_Host.m_Asked.empty());

    // An empty picker: Refresh does nothing at all.
    m_Panel->m_AccountCombo->SetText("");
    m_Panel->GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(m_Prompted.size(), 2u);
}

TEST_F(OrderListTest, ARefreshWhileTheCheckIsOutSendsNothingAndTheReplyOutDecides)
{
    m_Sim.HoldNext("storePin");
    Answer(wxID_OK);
    m_Panel->SelectAccount(Regular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("storePin") == 1; }));
    EXPECT_TRUE(m_Panel->IsCheckingPin());
    // Asked again for the same account while the reply is out: no second PIN goes.
    Answer(wxID_OK, "999999");
    m_Panel->SelectAccount(Regular);
    EXPECT_EQ(m_Prompted.size(), 2u);
    m_Sim.Release("storePin");
    ASSERT_TRUE(PumpUntil([&] { return !m_Host.m_Asked.empty(); }));
    EXPECT_EQ(Count("storePin"), 1) << "the reply out decided";
    EXPECT_EQ(m_Host.m_Asked, std::vector<std::string>{Regular});
    EXPECT_TRUE(m_Capture.Messages().empty());

    // The reply out decides for the account confirmed last: a check of the
    // regular account does not verify the syariah one.
    m_Host.m_Asked.clear();
    m_Sim.HoldNext("storePin");
    m_Engine.GetAccounts().SetPinValid(Regular, 0);
    Answer(wxID_OK);
    m_Panel->SelectAccount(Regular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("storePin") == 1; }));
    Answer(wxID_OK);
    m_Panel->SelectAccount(Syariah);
    m_Sim.Release("storePin");
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Invalid Pin");
    EXPECT_EQ(Count("storePin"), 2);
    EXPECT_TRUE(m_Host.m_Asked.empty());
    EXPECT_EQ(m_Panel->m_AccountCombo->GetValue(), Syariah) << "the account confirmed last is shown";
}

TEST_F(OrderListTest, AReplyThatDecidesNothingOrAFailedCheckSaysWhyUnderError)
{
    struct Case
    {
        int status;
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {200, "Session is not valid", "Session is not valid"},
        {500, "true", "The server answered with status 500."},
    };
    for (const Case& c : cases)
    {
        const std::size_t shown = m_Capture.Messages().size();
        m_Sim.NextReply("storePin", c.status, c.body);
        Answer(wxID_OK);
        m_Panel->SelectAccount(Regular);
        ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() > shown; })) << c.body;
        EXPECT_EQ(m_Capture.Messages().back().text, c.message);
        EXPECT_EQ(m_Capture.Messages().back().caption, "Error");
        EXPECT_TRUE(m_Host.m_Asked.empty()) << c.body;
    }
}

TEST_F(OrderListTest, ASecondReplyKeepsTheRowsAndClearsTheTicksAndTheChkLabelTicksTheOpenOnes)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    m_Sim.NextReply("viewOrder", 200, OpenOrders(3));
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(4));
    const int match = RowOf("2999");
    ClickCell(match, 0);
    ClickLabel(0);
    for (const char* open : {"3000", "3001", "3002"})
        EXPECT_TRUE(Ticked(RowOf(open))) << open;
    EXPECT_TRUE(Ticked(match)) << "a matched order keeps its tick";
    EXPECT_EQ(Rows().GetSortColumn(), 1) << "the Chk label never sorts";
    ClickLabel(0);
    for (const char* open : {"3000", "3001", "3002"})
        EXPECT_FALSE(Ticked(RowOf(open))) << open;
    EXPECT_TRUE(Ticked(RowOf("2999")));
    ClickLabel(0);
    EXPECT_TRUE(Ticked(RowOf("3001")));

    // The next reply: the same orders, every tick cleared.
    m_Sim.NextReply("viewOrder", 200, OpenOrders(3));
    m_Host.m_Panel = nullptr;
    m_Panel->SelectAccount(Regular);
    m_Host.m_Panel = m_Panel;
    m_Panel->OnOrderListUpdated();
    EXPECT_FALSE(m_Panel->m_RefreshButton->IsEnabled()) << "disabled until the reload";
    EXPECT_FALSE(m_Panel->m_WithdrawSelectedButton->IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->m_RefreshButton->IsEnabled(); }));
    EXPECT_TRUE(m_Panel->m_WithdrawSelectedButton->IsEnabled());
    ASSERT_TRUE(Shows(4));
    for (const char* order : {"2999", "3000", "3001", "3002"})
        EXPECT_FALSE(Ticked(RowOf(order))) << order;

    // No open order (another account's list): the label changes nothing.
    m_Engine.GetAccounts().SetPinValid(Syariah, 1);
    m_Sim.NextReply("viewOrder", 200, OpenOrders(0));
    m_Panel->SelectAccount(Syariah);
    ASSERT_TRUE(Shows(1));
    ClickLabel(0);
    EXPECT_FALSE(Ticked(0));
}

TEST_F(OrderListTest, TheTooltipTheClipboardAndTrackOrder)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(7));
    wxWindow* cells = Grid()->GetGridWindow();
    const auto hover = [&](int row)
    {
        const wxRect rect = Grid()->CellToRect(row, 4);
        const wxPoint at = Grid()->CalcScrolledPosition(rect.GetPosition()) + wxPoint(3, 3);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(at);
        cells->GetEventHandler()->ProcessEvent(motion);
        return cells->GetToolTipText().utf8_string();
    };
    EXPECT_EQ(hover(RowOf("210004")), "Price is outside the auto-rejection limit");
    EXPECT_EQ(hover(RowOf("210002")), "Market") << "no note: the order type";
    wxMouseEvent outside(wxEVT_MOTION);
    outside.SetPosition(wxPoint(5, 5000));
    cells->GetEventHandler()->ProcessEvent(outside);
    EXPECT_TRUE(cells->GetToolTipText().empty());

    const auto copy = [&]
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = 'C';
        key.SetControlDown(true);
        m_Panel->GetEventHandler()->ProcessEvent(key);
        return ClipboardText();
    };
    Grid()->ClearSelection();
    EXPECT_EQ(copy(), "") << "no row selected: an empty text";
    Grid()->SelectRow(RowOf("210003"));
    EXPECT_EQ(copy(), "8010000003");

    const auto track = [&](int row)
    {
        MenuPopup::ScopedHandler choose(
            [](wxWindow& window, wxMenu&, const wxPoint&)
            {
                wxCommandEvent item(wxEVT_MENU, OrderListUI::TrackOrderMenuId);
                window.GetEventHandler()->ProcessEvent(item);
            });
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, Grid(), row, 4, 40, 40);
        Grid()->GetEventHandler()->ProcessEvent(click);
    };
    track(RowOf("210002"));
    EXPECT_TRUE(m_Host.m_Tracked.empty()) << "a matched order is not tracked";
    track(RowOf("210001"));
    EXPECT_EQ(m_Host.m_Tracked, std::vector<std::string>{"8010000001"});
    track(99);
    EXPECT_EQ(m_Host.m_Tracked.size(), 1u) << "no row under the click";
}

TEST_F(OrderListTest, TheExportIsReadBackAndTheStateComesBack)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(7));
    m_Panel->ExportXLS();
    const wxDateTime today = wxDateTime::Today();
    const std::string sheetName = wxString::Format("%04d_%02d_%02d", today.GetYear(),
                                                   static_cast<int>(today.GetMonth()) + 1, today.GetDay())
                                      .utf8_string();
    const std::filesystem::path file =
        std::filesystem::path("Exports") / wxString::Format("OrderList_%s.xlsx", sheetName).utf8_string();
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Done");
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load(file.string(), error)) << error;
    const XlsxWorkbook::Sheet* sheet = book.FindSheet(sheetName);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetRow(0).at(1), XlsxValue(std::string("Order Number")));
    EXPECT_EQ(sheet->GetRow(0).size(), 18u) << "the hidden columns stay out";
    EXPECT_EQ(sheet->GetRow(1).at(1), XlsxValue(std::string("210001")));
    EXPECT_EQ(sheet->GetRow(1).at(4), XlsxValue(std::string("BMRI")));

    // The state: the account and the grid's settings; both come back.
    Grid()->SetColSize(4, 97);
    const wxString state = m_Panel->GetParam();
    EXPECT_TRUE(state.StartsWith(wxString(Regular) + "[")) << state;
    EXPECT_TRUE(state.EndsWith("]")) << state;
    OrderList* again = Open(m_Frame);
    m_Frame->GetSizer()->Add(again, 1, wxEXPAND);
    m_Frame->Layout();
    m_Host.m_Asked.clear();
    EXPECT_TRUE(again->SetParam(state));
    EXPECT_EQ(again->GetParam(), state);
    EXPECT_EQ(m_Host.m_Asked, std::vector<std::string>{Regular});
    EXPECT_EQ(again->GetGrid()->GetColSize(4), 97);

    // An account the user does not have: the current account instead.
    m_Engine.GetAccounts().SetCurrentAccount(Syariah);
    m_Engine.GetAccounts().SetPinValid(Syariah, 1);
    m_Host.m_Asked.clear();
    EXPECT_TRUE(again->SetParam("9999X9999[]"));
    EXPECT_EQ(m_Host.m_Asked, std::vector<std::string>{Syariah});
    EXPECT_EQ(again->m_AccountCombo->GetValue(), Syariah);
}

TEST_F(OrderListTest, Screenshot)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    m_Panel->ApplyTheme("Dark");
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(7));
    ClickCell(RowOf("210001"), 0);
    PumpUntil([&] { return Rows().GetSummaryValue(0) == 1.0; });
    Grid()->SelectRow(RowOf("210003"));
    PumpEvents(20);
    EXPECT_FALSE(SaveScreenshot(m_Frame, "order-list").empty());
}
} // namespace order_list_test
