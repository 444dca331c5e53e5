// The GTC and trailing order lists against the simulated broker, on a real
// display: a verified account and one verified through the PIN prompt, the
// "Chk" label, the bulk withdrawal one reply after another, the menu's
// withdrawal and its answers, the New buttons, the export read back, the
// clipboard, the saved state, the trailing notice, and the screenshots.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "orders/GTCOrderList.h"
#include "orders/TrailingOrderList.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/XlsxWorkbook.h"

namespace held_order_list_test
{
// The account SetUp verifies, so its lists load without a PIN prompt.
constexpr const char* Regular = "0011D0001";
// Left unverified by SetUp, so loading its list opens the prompt unless a test marks its PIN valid
// first.
constexpr const char* Syariah = "0011S0002";
constexpr const char* Pin = "246810";
// Counted in grid columns, where the "Chk" mark takes column 0 and the order number column 1.
constexpr int kStatusColumn = 13;

// The simulator and the engine come from the base fixture; this one adds a visible frame. A test
// calls Open first, because the helpers work through m_Panel, which is null until then.
class HeldOrderListTest : public LoginSimFixture
{
protected:
    void SetUp() override
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        // Comes after the login and before the PIN is stored; each step relies on the one before
        // it.
        ASSERT_EQ(m_Engine.LoadAccList(), 1);
        // Verified on the broker too, which withdraws only for a verified account.
        ASSERT_EQ(m_Engine.StorePin(Regular, Pin), 1);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Held Orders", wxPoint(30, 30), wxSize(1180, 330));
        // Open adds its panel to this sizer, so it has to be in place first.
        m_Frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_Frame->Show();
    }

    void TearDown() override
    {
        // Deletes the panels as well, because they are the frame's children; m_Panel itself is not
        // deleted.
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    HeldOrderListServices Services()
    {
        return {m_Engine.GetServers(),
                m_Engine.GetSession(),
                m_Engine.GetAccounts(),
                m_Engine.GetAccountData(),
                m_Engine.GetReference(),
                m_Engine.GetRequestJoiner(),
                &m_Engine.GetReplies(),
                [] { return std::string("127.0.0.1"); },
                m_Engine.GetDisplay().GetNumberLocale(),
                [](const wxKeyEvent& event) {
                    // Maps Ctrl+C to the action's name and every other key to the empty string.
                    return std::string(event.GetKeyCode() == 'C' && event.ControlDown() ? "Copy to Clipboard"
                                                                                        : "");
                },
                [this](wxWindow&, int side, const std::string& account)
                {
                    // No order dialog opens. The side and account are noted, and m_NewOrderOk says
                    // whether an order was placed, which decides if the list reloads.
                    m_NewOrders.emplace_back(side, account);
                    return m_NewOrderOk;
                }};
    }

    // Creates the panel in the frame and makes it the one the helpers use. The template lets GTC
    // and trailing lists share the same helpers.
    template <class Panel>
    Panel* Open()
    {
        auto* panel = new Panel(m_Frame, Services());
        m_Frame->GetSizer()->Add(panel, 1, wxEXPAND);
        // The frame is already shown when the panel is added, so the sizer has to be run again to
        // give it its size.
        m_Frame->Layout();
        panel->ApplyTheme("Dark");
        m_Panel = panel;
        PumpEvents();
        return panel;
    }

    CustomGrid* Grid() const { return m_Panel->GetGrid(); }
    GridRowView& Rows() const { return Grid()->GetGridTable()->GetRowView(); }
    // Reads by shown row, not by table row. A reload or a sort can move an order, so the tests
    // look its row up with RowOf each time.
    std::string Cell(int row, int column) const { return Rows().GetCellText(row, column); }
    // Counts from the start of the fixture and includes its own storePin. Tests note a count
    // beforehand and compare it with the later one.
    int Count(const std::string& request) const { return static_cast<int>(m_Sim.Received(request).size()); }

    bool Idle()
    {
        return PumpUntil([this] { return !m_Panel->IsBusy(); });
    }
    /// Restores `state` and waits until `count` orders show.
    bool Load(const wxString& state, int count)
    {
        // `state` is an account, which may be followed by the grid's layout in square brackets.
        m_Panel->SetParam(state);
        // The reply being in does not mean the rows are on view yet, so the wait for the rows
        // follows the wait for the request.
        return Idle() && Shows(count);
    }
    bool Shows(int count)
    {
        return PumpUntil(
            [&]
            {
                // Asked for on each poll, so that rows which arrived since the last one are shown
                // and counted.
                Grid()->StartRefresh();
                return static_cast<int>(Rows().GetShownRows().size()) == count;
            });
    }
    /// The grid row showing order `id`; -1 when none does.
    int RowOf(const std::string& id) const
    {
        for (int row = 0; row < static_cast<int>(Rows().GetShownRows().size()); ++row)
            if (Cell(row, 1) == id)
                return row;
        return -1;
    }
    void Click(CustomButton* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    void ClickCell(int row, int column)
    {
        // Goes straight to the grid's handlers, so the real pointer plays no part.
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, Grid(), row, column, 5, 5);
        Grid()->GetEventHandler()->ProcessEvent(click);
    }
    void ClickLabel(int column)
    {
        // In a wxGrid event, row -1 stands for the column label.
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, Grid(), -1, column, 5, 5);
        Grid()->GetEventHandler()->ProcessEvent(click);
    }
    /// A real right click on the row's stock, then the menu's "Withdraw" chosen on the screen.
    void WithdrawFromMenu(int row)
    {
        // Prepared before the right click, because a popup menu keeps control until it is closed.
        MenuChoice withdraw("Withdraw");
        CustomerInput::RightClickAt(CellOnScreen(*Grid(), row, 4));
        // Also waits until the menu is gone, so that the next right click lands on the grid.
        ASSERT_TRUE(PumpUntil([&] { return withdraw.Chosen() && ShownMenuItems().empty(); }));
        EXPECT_EQ(withdraw.Labels(), std::vector<std::string>{"Withdraw"});
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text);
        return texts;
    }
    std::vector<std::string> Bodies(const std::string& request) const
    {
        std::vector<std::string> bodies;
        for (const SimRequest& received : m_Sim.Received(request))
            bodies.push_back(received.body);
        return bodies;
    }
    /// The next PIN prompt is answered OK with the PIN; its account is noted.
    void AnswerPin()
    {
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                // The cast to a reference throws if some other dialog opens, so a wrong dialog is
                // not answered as though it were the PIN prompt.
                auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
                prompt.Show();
                PumpEvents();
                // Noted before the PIN is confirmed, so it is the account the prompt opened for.
                m_Prompted.push_back(prompt.m_Account.utf8_string());
                prompt.m_PinText->SetValue(Pin);
                // The Enter event confirms the prompt, and its handling sets the return code
                // passed back below.
                wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt.m_PinText->GetId());
                enter.SetEventObject(prompt.m_PinText);
                prompt.m_PinText->GetEventHandler()->ProcessEvent(enter);
                return prompt.GetReturnCode();
            });
    }
    // Sends the fit timer's event at once instead of waiting for the timer, so the columns have
    // their final widths before a screenshot.
    void Fit()
    {
        wxTimerEvent fit(m_Panel->m_FitTimer);
        m_Panel->GetEventHandler()->ProcessEvent(fit);
        PumpEvents();
    }

    // Declared first, so it is the last of these members to be destroyed.
    TempWorkDir m_Dir;
    MessageBoxCapture m_Capture;
    wxFrame* m_Frame = nullptr;
    // Owned by the frame. It points at the panel opened last, and a test may move it to another.
    HeldOrderListPanel* m_Panel = nullptr;
    std::vector<std::pair<int, std::string>> m_NewOrders;
    // The answer to the New buttons: true for an order placed, false for a cancelled dialog.
    bool m_NewOrderOk = true;
    std::vector<std::string> m_Prompted;
};

TEST_F(HeldOrderListTest, AVerifiedAccountLoadsAtOnceWithoutAPrompt)
{
    Open<GTCOrderList>();
    EXPECT_EQ(m_Panel->WindowType, 43);
    ASSERT_TRUE(Load(Regular, 4));
    EXPECT_TRUE(m_Capture.Messages().empty());
    EXPECT_TRUE(m_Prompted.empty());
    EXPECT_EQ(Count("storePin"), 1) << "only the fixture's";
    EXPECT_EQ(Grid()->GetColLabelValue(0), "Chk");
    EXPECT_EQ(Grid()->GetColLabelValue(1), "GTC Order ID");
    EXPECT_EQ(Grid()->GetColLabelValue(13), "SubscribeStatus");
    EXPECT_EQ(Cell(RowOf("G1001"), 0), "No");
    EXPECT_EQ(Cell(RowOf("G1001"), kStatusColumn), "Open");
    EXPECT_EQ(Cell(RowOf("G1002"), kStatusColumn), "Match");
    // The part from '[' on is the grid's layout, so only the account in front of it is compared.
    EXPECT_EQ(m_Panel->GetParam().BeforeFirst('['), Regular);
}

TEST_F(HeldOrderListTest, AnUnverifiedAccountLoadsAfterOneStorePinAndBecomesCurrent)
{
    Open<GTCOrderList>();
    // Has to be ready before Load, since the prompt opens while the account is being loaded.
    AnswerPin();
    ASSERT_TRUE(Load(Syariah, 4));
    EXPECT_EQ(m_Prompted, std::vector<std::string>{Syariah});
    // One from the fixture and one from the prompt.
    EXPECT_EQ(Count("storePin"), 2);
    EXPECT_EQ(m_Panel->GetAccount(), Syariah);
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), Syariah);
    EXPECT_EQ(Cell(RowOf("G2001"), kStatusColumn), "Open");
    EXPECT_EQ(m_Panel->m_AccountCombo->GetValue(), Syariah);

    // A marked and a selected row are set up only for the screenshot.
    ClickCell(RowOf("G2002"), 0);
    Grid()->SelectRow(RowOf("G2001"));
    Fit();
    EXPECT_FALSE(SaveScreenshot(m_Frame, "gtc-order-list").empty());
}

TEST_F(HeldOrderListTest, TheChkLabelAndTheBulkWithdrawalOneReplyAfterAnother)
{
    Open<GTCOrderList>();
    // G1001 is the only open order among the four of this account, and the bulk withdrawal needs
    // two, so a fifth is placed before the list is loaded.
    EXPECT_EQ(
        m_Engine.NewGTCOrder(Regular, "", 0, 0, 1, 10000, 10, 1, 2, 20261221, 20261224, "RG", "BBCA", ""), 1);
    ASSERT_TRUE(Load(Regular, 5));
    std::string placed;
    {
        // The broker gives the new order its number, so it is read from the last of the five rows.
        // The number is in column 0 here but in column 1 of the grid, whose column 0 is the mark.
        // The lock covers the read.
        const DataTable& table = m_Panel->GetOrderTable()->Table;
        DataTable::ScopedLock lock(table);
        table.GetRow(4)->GetString(0, placed);
    }
    ASSERT_EQ(Cell(RowOf(placed), kStatusColumn), "Open");

    // The label marks the open rows only, and a second click unmarks them.
    ClickCell(RowOf("G1003"), 0);
    // G1003 is withdrawn and was marked by hand just before, so this also shows that the label
    // leaves such a row alone.
    ClickLabel(0);
    for (const char* id : {"G1001", placed.c_str(), "G1003"})
        EXPECT_EQ(Cell(RowOf(id), 0), "Yes") << id;
    EXPECT_EQ(Cell(RowOf("G1002"), 0), "No");
    ClickLabel(0);
    for (const char* id : {"G1001", placed.c_str(), "G1002"})
        EXPECT_EQ(Cell(RowOf(id), 0), "No") << id;
    EXPECT_EQ(Cell(RowOf("G1003"), 0), "Yes") << "a withdrawn row keeps its mark";
    EXPECT_EQ(Rows().GetSortColumn(), 1) << "the label never sorts";
    // Takes the mark off again, so that exactly the three rows below are marked.
    ClickCell(RowOf("G1003"), 0);

    // Three marked, one of them matched: two withdrawals, the second once the first is answered.
    for (const char* id : {"G1001", "G1002", placed.c_str()})
        ClickCell(RowOf(id), 0);
    const int lists = Count("gtcOrderList");
    // Holding back the first reply makes the wait visible: with it unanswered, a second request
    // must not appear. It has to be set before the click.
    m_Sim.HoldNext("cancelGTCOrder");
    Click(m_Panel->m_WithdrawSelectedButton);
    ASSERT_EQ(Texts(), std::vector<std::string>{"Are you sure?"});
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Withdraw Selected");
    // The marked rows are walked on a timer. Only when the timer has stopped with one reply still
    // held does a count of 1 prove that the second withdrawal waits.
    ASSERT_TRUE(
        PumpUntil([this] { return m_Sim.Held("cancelGTCOrder") == 1 && !m_Panel->m_BulkTimer.IsRunning(); }));
    EXPECT_EQ(Count("cancelGTCOrder"), 1) << "the walk is over, the second waits for the first's reply";
    m_Sim.Release("cancelGTCOrder");
    ASSERT_TRUE(Idle());
    const std::vector<std::string> bodies = Bodies("cancelGTCOrder");
    // Three rows were marked but two requests went out: the matched G1002 is passed over.
    ASSERT_EQ(bodies.size(), 2U);
    EXPECT_NE(bodies[0].find("\"G1001\""), std::string::npos) << bodies[0];
    EXPECT_NE(bodies[1].find("\"" + placed + "\""), std::string::npos) << bodies[1];
    ASSERT_EQ(Texts().size(), 2U);
    EXPECT_EQ(Texts()[1], "All Selected Withdraw Orders have been sent");
    EXPECT_EQ(m_Capture.Messages()[1].caption, "Withdraw All Selected Orders");
    EXPECT_EQ(Count("gtcOrderList"), lists + 1) << "one reload";
    // The reloaded rows appear with a refresh of the grid, so the status is polled.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            Grid()->StartRefresh();
            return Cell(RowOf(placed), kStatusColumn) == "Withdrawn";
        }));
    EXPECT_EQ(Cell(RowOf("G1001"), kStatusColumn), "Withdrawn");
    for (const char* id : {"G1001", "G1002", placed.c_str()})
        EXPECT_EQ(Cell(RowOf(id), 0), "No") << "the reload clears the marks";

    // Nothing marked: nothing asked.
    Click(m_Panel->m_WithdrawSelectedButton);
    EXPECT_EQ(Texts().size(), 2U);
}

TEST_F(HeldOrderListTest, TheMenuWithdrawsOnlyAnOpenOrderAndTellsTheAnswer)
{
    Open<GTCOrderList>();
    ASSERT_TRUE(Load(Regular, 4));
    // The menu still offers "Withdraw" on these rows, as WithdrawFromMenu checks, but choosing it
    // asks and sends nothing.
    WithdrawFromMenu(RowOf("G1002"));
    WithdrawFromMenu(RowOf("G1003"));
    EXPECT_TRUE(m_Capture.Messages().empty()) << "a matched or withdrawn order: nothing asked";
    EXPECT_EQ(Count("cancelGTCOrder"), 0);

    // `closed` drops the connection and takes precedence over `reply`. A null `reply` leaves the
    // answer to the simulator.
    struct Case
    {
        const char* what;
        bool closed;
        const char* reply;
        const char* text;
    };
    // Success has to come last: it turns G1001 into a withdrawn order, and the cases before it
    // need that order open.
    const Case cases[] = {
        {"code 42", false, "42", "This type of order is temporarily unavailable"},
        {"a failed transfer", true, "", "Please Refresh and Check Your Order List"},
        {"not a number", false, "<html>busy</html>", "Please Refresh and Check Your Order List"},
        {"success", false, nullptr, "Request Sent Successfully"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.closed)
            m_Sim.CloseNext("cancelGTCOrder");
        else if (c.reply != nullptr)
            m_Sim.NextReply("cancelGTCOrder", 200, c.reply);
        const int lists = Count("gtcOrderList");
        const std::size_t before = m_Capture.Messages().size();
        // The case before reloaded the list: its reply is in and its rows
        // show before the customer right-clicks one (a slow machine is late).
        ASSERT_TRUE(Idle() && Shows(4));
        // The question quotes the price as the grid shows it, so it is read from the cell before
        // the click.
        const std::string price = Cell(RowOf("G1001"), 7);
        WithdrawFromMenu(RowOf("G1001"));
        ASSERT_TRUE(Idle());
        // Two messages for each case: the question, then the answer.
        ASSERT_EQ(m_Capture.Messages().size(), before + 2);
        EXPECT_EQ(m_Capture.Messages()[before].text, "Are you sure?\nOrder G1001: Buy ICBP at " + price);
        EXPECT_EQ(m_Capture.Messages()[before].caption, "Withdraw Order");
        EXPECT_EQ(m_Capture.Messages()[before + 1].text, c.text);
        EXPECT_EQ(m_Capture.Messages()[before + 1].caption, "Message");
        // The list is reloaded after a failure too, since a lost or unreadable reply does not tell
        // whether the order was withdrawn.
        EXPECT_EQ(Count("gtcOrderList"), lists + 1) << "reloaded";
    }
    // One for each case, the dropped connection included; the two orders that were not open added
    // none.
    EXPECT_EQ(Count("cancelGTCOrder"), 4);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            Grid()->StartRefresh();
            return Cell(RowOf("G1001"), kStatusColumn) == "Withdrawn";
        }));
}

TEST_F(HeldOrderListTest, NewSellTheExportTheClipboardAndTheState)
{
    Open<GTCOrderList>();
    ASSERT_TRUE(Load(Regular, 4));
    // Now the current account and the picker's account differ, so the checks below can tell which
    // of them each step uses.
    m_Engine.GetAccounts().SetCurrentAccount(Syariah);
    const int lists = Count("gtcOrderList");
    Click(m_Panel->m_NewSellButton);
    ASSERT_TRUE(Idle());
    ASSERT_EQ(m_NewOrders.size(), 1U);
    // Side 1 is a sell and side 0 a buy.
    EXPECT_EQ(m_NewOrders[0], std::make_pair(1, std::string(Syariah)))
        << "the current account, not the picker's";
    EXPECT_EQ(Count("gtcOrderList"), lists + 1);
    EXPECT_EQ(m_Sim.Received("gtcOrderList").back().query, "request=gtcOrderList&brokerAccountId=0011D0001")
        << "the picker's account reloads";
    m_NewOrderOk = false;
    Click(m_Panel->m_NewBuyButton);
    EXPECT_EQ(m_NewOrders.back(), std::make_pair(0, std::string(Syariah)));
    EXPECT_EQ(Count("gtcOrderList"), lists + 1) << "a cancelled dialog reloads nothing";

    m_Panel->ExportXLS();
    const wxDateTime today = ExchangeToday();
    // wxDateTime counts months from 0, hence the + 1. On 5 March 2026 the sheet is 2026_03_05 and
    // the file OrderList_2026_03_05.xlsx.
    const std::string sheetName = wxString::Format("%04d_%02d_%02d", today.GetYear(),
                                                   static_cast<int>(today.GetMonth()) + 1, today.GetDay())
                                      .utf8_string();
    const std::filesystem::path file =
        std::filesystem::path("Exports") / wxString::Format("OrderList_%s.xlsx", sheetName).utf8_string();
    ASSERT_TRUE(std::filesystem::exists(file));
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load(file.string(), error)) << error;
    const XlsxWorkbook::Sheet* sheet = book.FindSheet(sheetName);
    ASSERT_NE(sheet, nullptr);
    // The sheet holds the account in row 0, the column headings in row 1 and the orders from row 2
    // on.
    EXPECT_EQ(sheet->GetRow(0), (std::vector<XlsxValue>{std::string("Account"), std::string(Regular)}));
    EXPECT_EQ(sheet->GetRow(1).at(1), XlsxValue(std::string("GTC Order ID")));
    EXPECT_EQ(sheet->GetRow(1).size(), 16U);
    EXPECT_EQ(sheet->GetRow(2).at(1), XlsxValue(std::string("G1001")));

    // Sends Ctrl+C through the char hook, where the key function in Services names it the copy
    // action, and returns what the clipboard then holds.
    const auto copy = [&]
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = 'C';
        key.SetControlDown(true);
        m_Panel->GetEventHandler()->ProcessEvent(key);
        return ClipboardText();
    };
    Grid()->ClearSelection();
    EXPECT_EQ(copy(), "");
    Grid()->SelectRow(RowOf("G1003"));
    // Only the order number of the selected row is copied, not the whole row.
    EXPECT_EQ(copy(), "G1003");

    // The state comes back; a bare account (the dispatcher's) and an unknown one restore too.
    Grid()->SetColSize(4, 97);
    const wxString state = m_Panel->GetParam();
    EXPECT_TRUE(state.StartsWith(wxString(Regular) + "[")) << state;
    // A second panel beside the first. Once m_Panel points at it, the helpers read the restored
    // grid.
    auto* again = new GTCOrderList(m_Frame, Services());
    m_Frame->GetSizer()->Add(again, 1, wxEXPAND);
    m_Panel = again;
    again->SetParam(state);
    // Before the first load's fit sizes the columns again.
    EXPECT_EQ(again->GetParam(), state);
    EXPECT_EQ(Grid()->GetColSize(4), 97);
    ASSERT_TRUE(Idle() && Shows(4));
    // Marked valid in the engine so that no PIN prompt interrupts the load below.
    m_Engine.GetAccounts().SetPinValid(Syariah, 1);
    // This account is not in the list, so the panel settles on Syariah, which was made current
    // above.
    ASSERT_TRUE(Load("9999X9999[]", 4));
    EXPECT_EQ(again->GetAccount(), Syariah);
    ASSERT_TRUE(Load(Regular, 4));
    EXPECT_EQ(again->GetAccount(), Regular);
}

TEST_F(HeldOrderListTest, TheTrailingListShowsTheNoticeForAnEmptyListAndTheGridOnceItHasOrders)
{
    Open<TrailingOrderList>();
    EXPECT_EQ(m_Panel->WindowType, 44);
    ASSERT_NE(m_Panel->m_Notice, nullptr);
    EXPECT_TRUE(m_Panel->m_Notice->IsShown());
    EXPECT_FALSE(m_Panel->m_Grid->IsShown());
    // An empty body makes the first load a successful one without orders; otherwise the simulator
    // would answer with orders of its own.
    m_Sim.NextReply("trailingOrderList", 200, "");
    // Load is not used here, because there are no rows to wait for.
    m_Panel->SetParam(Regular);
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(m_Panel->m_Notice->IsShown()) << "no orders: the notice";
    EXPECT_FALSE(m_Panel->m_Grid->IsShown());
    const std::string notice = m_Panel->m_Notice->GetValue().utf8_string();
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(notice.rfind("# ", 0), 0U) << notice;
    const std::size_t english = notice.find("\n# ");
    ASSERT_NE(english, std::string::npos) << "two paragraphs";
    for (const char* bold : {"aktivitas wash sale ", "not permitted ", "wash sale activities"})
    {
        const std::size_t at = notice.find(bold);
        ASSERT_NE(at, std::string::npos) << bold;
        // Only the Indonesian phrase may stand before the start of the second paragraph; the two
        // English ones must follow it.
        EXPECT_EQ(at < english, std::string(bold) == "aktivitas wash sale ") << "Indonesian first";
        wxRichTextAttr style;
        // One position past the start is inside the phrase, so the weight read belongs to the
        // phrase and not to the text before it.
        ASSERT_TRUE(m_Panel->m_Notice->GetStyle(static_cast<long>(at) + 1, style));
        EXPECT_EQ(style.GetFontWeight(), wxFONTWEIGHT_BOLD) << bold;
    }

    // Placed through the engine, so the panel learns of it only from the Refresh click below.
    m_Engine.NewTrailingOrder(Regular, "", 0, 2, 20, 3130, 250, 5, true, 3, 20261221, 20261221, "TN", "TLKM");
    Click(m_Panel->m_RefreshButton);
    ASSERT_TRUE(Idle());
    // The account's own four orders and the one just placed.
    ASSERT_TRUE(Shows(5));
    EXPECT_TRUE(m_Panel->m_Grid->IsShown()) << "the grid once the table has orders";
    EXPECT_FALSE(m_Panel->m_Notice->IsShown());
    EXPECT_EQ(Grid()->GetColLabelValue(1), "Order ID");
    EXPECT_EQ(Cell(RowOf("T1001"), kStatusColumn), "Open");
    EXPECT_EQ(Cell(RowOf("T1002"), kStatusColumn), "Executed");

    // A bulk withdrawal of the trailing kind: one marked open row, one marked executed.
    ClickCell(RowOf("T1001"), 0);
    ClickCell(RowOf("T1002"), 0);
    Click(m_Panel->m_WithdrawSelectedButton);
    ASSERT_TRUE(Idle());
    // The executed T1002 was marked too, but only the open order is sent.
    ASSERT_EQ(Bodies("cancelTrailingOrder").size(), 1U);
    EXPECT_NE(Bodies("cancelTrailingOrder")[0].find("\"T1001\""), std::string::npos);
    EXPECT_EQ(Texts().back(), "All Selected Withdraw Orders have been sent");

    ASSERT_TRUE(PumpUntil(
        [&]
        {
            Grid()->StartRefresh();
            return Cell(RowOf("T1001"), kStatusColumn) == "Withdrawn";
        }));
    // The mark, the selection and the fit prepare the screenshot.
    ClickCell(RowOf("T1004"), 0);
    Grid()->SelectRow(RowOf("T1002"));
    Fit();
    EXPECT_FALSE(SaveScreenshot(m_Frame, "trailing-order-list").empty());
}
} // namespace held_order_list_test
