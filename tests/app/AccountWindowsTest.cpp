// Account windows on a workspace page beside other windows, against the
// simulated broker: one account fetched, then another whose fetch fails.
// The panel says what failed and shows nothing of the first account, in its
// header and its pages, and exports nothing while it says so; a refused PIN
// leaves the picker on the account whose rows are shown.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/MainFormHost.h"
#include "app/MainWorkspaces.h"
#include "app/MainWorkspacesTradeList.h"
#include "engine/TIKOProClass.h"
#include "panels/account/CashDetail.h"
#include "panels/account/FundDetail.h"
#include "panels/account/FundHistory.h"
#include "panels/account/PortFolio.h"
#include "panels/account/ReceivablePayablePanel.h"
#include "panels/account/TradeHistory.h"
#include "panels/account/TradeHistoryUI.h"
#include "panels/account/core/FundHistory.h"
#include "panels/account/core/FundHistoryRequest.h"
#include "settings/AppConfig.h"
#include "tables/DataTable.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/panels/account/WithdrawalGuiFixture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/BoardPanel.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/ListFailureLine.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/XlsxWorkbook.h"
#include "workspace/IFMWorkspacePanel.h"

namespace account_windows_test
{
// Puts one workspace page in a real, visible frame and drives its panels as a customer would, with
// simulated mouse moves and clicks, against the simulated broker of the base fixture. A test opens
// panels with Open, prepares the broker's next reply, switches accounts with PickAndRefresh and
// then pumps events until the request count and the panel's own fetch flags agree. Results are
// read from the widgets, the tables behind them, the captured message boxes and the workbooks
// written to "Exports". A broker reply has to be prepared before the click, since the click itself
// pumps events and sends the request.
class AccountWindowsTest : public WithdrawalGuiFixture
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_Engine.InitStockList(), 1);
        // Only Regular's PIN is stored for all tests. A test that switches to Syariah without a
        // prompt stores that PIN itself; the refused PIN test leaves it out so that the prompt
        // comes up.
        ASSERT_EQ(m_Engine.StorePin(Regular, Pin), 1);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Account windows", wxPoint(20, 20), wxSize(1100, 720));
        m_Notebook = new wxAuiNotebook(m_Frame, wxID_ANY);
        // The frame must be on screen: Click checks IsShownOnScreen and aims at screen
        // coordinates.
        m_Frame->Show();
        // The trade windows come with the main window's order lists; the
        // history needs none of them.
        RegisterTradeListPanels(m_Workspaces.GetPanelFactories(), m_Host, nullptr);
        m_Page = m_Workspaces.NewPage(*m_Notebook, "Workspace 1");
        PumpEvents();
    }

    // Destroying a top-level window is deferred in wxWidgets, so the events are pumped once more
    // to let the frame and its child windows go while the engine, the host and the workspaces
    // still exist.
    void TearDown() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    /// A window of `kind` added to the page with `param`, as the menu adds it.
    template <class Panel>
    Panel& Open(PanelKind kind, const wxString& param)
    {
        // `Panel` has to be the class that the factory makes for `kind`; the two are not checked
        // against each other. The panel is looked up on the page afterwards, and the last of its
        // type is returned, which is unambiguous here because no test opens two of one kind.
        m_Page->Add(kind, param);
        PumpEvents();
        const std::vector<Panel*> panels = PanelsOf<Panel>(*m_Page);
        EXPECT_FALSE(panels.empty());
        return *panels.back();
    }

    /// The customer clicks `window`'s middle, bringing its tab to the front first.
    void Click(wxWindow& window)
    {
        BringTabsForward(window);
        PumpEvents();
        EXPECT_TRUE(window.IsShownOnScreen());
        // The rectangle is read only after the tabs have come forward and the events are pumped,
        // as the layout may move until then. A window of 80 by 24 at (100, 50) is clicked at (140,
        // 62).
        const wxRect rect = window.GetScreenRect();
        // This moves the real pointer. The move is pumped before the click so that the window
        // under it has handled its enter and motion events first.
        m_Ui.MouseMove(rect.GetPosition() + rect.GetSize() / 2);
        PumpEvents();
        m_Ui.MouseClick();
        PumpEvents();
    }

    /// The customer writes `account` into the picker, then clicks `refresh`.
    void PickAndRefresh(TIKOProAccountCombo& picker, const char* account, wxWindow& refresh)
    {
        // Writing the text stands for the choice of an account; the tests count on the click for
        // the fetch. The reply may already be in when this returns, so a test that needs the time
        // in between holds the request first.
        picker.SetText(account);
        Click(refresh);
    }

    /// The file the last message says an export was saved to ("Saved to "
    /// and its name); empty, and failing, when it says something else.
    std::string SavedExport()
    {
        constexpr std::string_view told = "Saved to ";
        const std::string said = LastMessage().text;
        if (said.rfind(told, 0) != 0)
        {
            ADD_FAILURE() << "not an export's success: " << said;
            return {};
        }
        // "Saved to TradeHistory.xlsx" gives "TradeHistory.xlsx" inside "Exports". The path is
        // relative, so it holds only as long as the working directory stays the same.
        return (std::filesystem::path("Exports") / said.substr(told.size())).string();
    }

    // Counts the rows of the table, not of the grid that draws it, under the table's lock. The
    // count is a snapshot: the lock is gone when it is returned, so tests wait for the fetch to
    // end before they rely on it.
    static int Rows(DataTable& table)
    {
        DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }

    static std::string Text(const wxStaticText* text) { return text->GetLabel().utf8_string(); }

    /// The workbooks in "Exports/".
    static std::vector<std::string> Exported()
    {
        // Without the check for the directory, the iterator would throw before the first export
        // has made it. The names come in no defined order, so a comparison with more than one file
        // would have to sort them.
        std::vector<std::string> files;
        if (std::filesystem::is_directory("Exports"))
            for (const auto& entry : std::filesystem::directory_iterator("Exports"))
                files.push_back(entry.path().filename().string());
        return files;
    }

    /// Every value the portfolio's header and its "Receivable / Payable" page show.
    static std::vector<std::string> AccountValues(PortFolio& panel)
    {
        const ReceivablePayablePanel& days = panel.GetReceivablePayablePage();
        // The order is part of the contract: a test reads index 0 as the name and index 9 as the T
        // + 0 value. A text added before them shifts these indexes, so new ones belong at the end.
        std::vector<std::string> values;
        for (const wxStaticText* text :
             {panel.m_NameText, panel.m_TradingLimitText, panel.m_RatioText, panel.m_PrevBalanceText,
              panel.m_EndBalanceText, panel.m_NettTransactionText, panel.m_StockValueText, panel.m_EquityText,
              days.m_T0Date, days.m_T0Value, days.m_T1Date, days.m_T1Value, days.m_T2Date, days.m_T2Value})
            values.push_back(Text(text));
        return values;
    }

    // Waits for the portfolio's fetch, its fund lists and the "Refresh" button together. It is
    // also true when no fetch has begun, so after a click a test first waits for the request to be
    // sent or held; otherwise the state before the click could pass for the result.
    static bool Settled(PortFolio& panel)
    {
        return PumpUntil(
            [&] {
                return !panel.IsFetching() && !panel.IsFetchingFunds() && panel.m_RefreshButton->IsEnabled();
            });
    }

    TempWorkDir m_WorkDir;
    // Members are built in the order they are declared: m_Workspaces takes m_Host and m_Skin in
    // its constructor, so both have to stand before it.
    EngineMainFormHost m_Host{m_Engine};
    const std::string m_Skin = "Dark";
    MainWorkspaces m_Workspaces{m_Host, m_Skin};
    // SetUp makes the windows and the frame's destruction takes its children with it; these
    // pointers own nothing and must not be deleted.
    wxFrame* m_Frame = nullptr;
    wxAuiNotebook* m_Notebook = nullptr;
    IFMWorkspacePanel* m_Page = nullptr;
    wxUIActionSimulator m_Ui;
};

TEST_F(AccountWindowsTest, APortfolioOfAnotherAccountThatFailsSaysSoAndShowsNothingOfTheFirst)
{
    // With the PIN known, the switch to Syariah goes straight to the fetch and no prompt gets in
    // the way.
    ASSERT_EQ(m_Engine.StorePin(Syariah, Pin), 1);
    // A neighbour with a list of its own, and the portfolio (an inner notebook) on 0011D0001.
    TradeHistory& history = Open<TradeHistory>(PanelKind::TradeHistory, Regular);
    PortFolio& portfolio = Open<PortFolio>(PanelKind::Portfolio, wxString(Regular) + "[][]");
    ASSERT_TRUE(Settled(portfolio));
    // The first account must show real values and holdings. Otherwise the later checks for empty
    // texts and no rows would pass even if the panel never cleared anything.
    const std::vector<std::string> regular = AccountValues(portfolio);
    ASSERT_FALSE(regular[0].empty()) << "0011D0001's name";
    ASSERT_FALSE(regular[9].empty()) << "0011D0001's T + 0";
    ASSERT_GT(Rows(portfolio.GetHoldingsTable()), 0);

    // Replaces the reply to the next request only, so the third request, further down, is answered
    // normally.
    m_Sim.NextReply("viewPortfolioAI1", 500, "Internal Server Error");
    PickAndRefresh(*portfolio.m_AccountCombo, Syariah, *portfolio.m_RefreshButton);
    // The first request came from opening the panel, the second from this refresh. Waiting for the
    // count keeps Settled from accepting the idle state before the fetch.
    ASSERT_TRUE(PumpUntil([&] { return Sent("viewPortfolioAI1") == 2u; }));
    ASSERT_TRUE(Settled(portfolio));

    // A failed fetch still moves the panel to the new account, unlike a refused PIN, which leaves
    // it on the old one.
    EXPECT_EQ(portfolio.m_AccountCombo->GetValue(), Syariah);
    EXPECT_EQ(portfolio.GetAccount(), Syariah);
    for (const std::string& value : AccountValues(portfolio))
        EXPECT_EQ(value, "") << "no value of 0011D0001 under 0011S0002's id";
    EXPECT_EQ(Rows(portfolio.GetHoldingsTable()), 0);
    // Pages inside the portfolio have failure lines of their own, the cash flow page for one. The
    // portfolio's own line is the one whose direct parent is the panel.
    const ListFailureLine* line = nullptr;
    for (ListFailureLine* each : PanelsOf<ListFailureLine>(portfolio))
        if (each->GetParent() == &portfolio)
            line = each;
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsShownOnScreen());
    EXPECT_EQ(Text(line), "The fetch failed. The server answered with status 500.");
    // A window can count as shown and still have been laid out without any width, so the size is
    // checked as well.
    EXPECT_GT(line->GetSize().GetWidth(), 0);
    EXPECT_FALSE(portfolio.GetCashDetailPage().m_Failure->IsFailing()) << "its cash flow came";
    EXPECT_GE(Rows(history.GetHistoryTable()), 1) << "the neighbour keeps its own";

    // The export writes nothing while the line says the fetch failed: its
    // sheets would read as an account without holdings.
    Click(*portfolio.GetFilterBar().m_exportButton);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(LastMessage().caption, "Export");
    EXPECT_EQ(LastMessage().text, Text(line) + "\n\n" + ListFailureLine::NotExported);
    EXPECT_TRUE(Exported().empty());

    // Once the account's portfolio comes, it is saved, with its balances.
    PickAndRefresh(*portfolio.m_AccountCombo, Syariah, *portfolio.m_RefreshButton);
    ASSERT_TRUE(PumpUntil([&] { return Sent("viewPortfolioAI1") == 3u; }));
    ASSERT_TRUE(Settled(portfolio));
    // `line` still points to the same window, which has to outlive the refresh: the panel reuses
    // its line rather than making a new one.
    ASSERT_FALSE(line->IsFailing());
    Click(*portfolio.GetFilterBar().m_exportButton);
    ASSERT_TRUE(MessagesShown(2));
    XlsxWorkbook workbook;
    std::string error;
    ASSERT_TRUE(workbook.Load(SavedExport(), error)) << error;
    ASSERT_NE(workbook.FindSheet("Balance"), nullptr);
    EXPECT_GT(workbook.FindSheet("Balance")->GetRowCount(), 0);
}

TEST_F(AccountWindowsTest, ATradeHistoryOfAnotherAccountThatFailsSaysWhatFailed)
{
    ASSERT_EQ(m_Engine.StorePin(Syariah, Pin), 1);
    Open<PortFolio>(PanelKind::Portfolio, wxString(Regular) + "[][]");
    TradeHistory& history = Open<TradeHistory>(PanelKind::TradeHistory, Regular);
    // The simulated broker has 31 trades for Regular and 12 for Syariah, so the row count alone
    // tells whose list is in the table.
    ASSERT_TRUE(PumpUntil([&] { return !history.IsFetching() && Rows(history.GetHistoryTable()) == 31; }));
    struct Case
    {
        const char* what;
        int status; // 0: the connection closes without a reply
        // Left empty when the exact words are not fixed; the test then checks only how the text
        // begins and that it names no status.
        std::string said;
    };
    const std::vector<Case> cases = {
        {"a gateway's error", 502, "The fetch failed. The server answered with status 502."},
        {"a cut transfer", 0, ""},
        {"a server error", 500, "The fetch failed. The server answered with status 500."},
    };
    // A running count rather than a fixed one: each case adds one request. If opening the panel
    // sent one, the cases wait for 2, 3 and 4, and the good fetch at the end for 5.
    std::size_t sent = Sent("viewHistoryTrade");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The error replies carry a well-formed trade row on purpose. A panel that read the body
        // without looking at the status would show one row and fail the check for zero.
        if (c.status == 0)
            m_Sim.CloseNext("viewHistoryTrade");
        else
            m_Sim.NextReply("viewHistoryTrade", c.status,
                            R"(["2026-12-18 09:00:00","X1","BBRI","0",4600,100,10])");
        PickAndRefresh(*history.m_AccountCombo, Syariah, *history.m_RefreshButton);
        ++sent;
        // Both conditions are needed: before the request goes out the panel is not fetching
        // either, and once it is out the reply may still be on its way.
        ASSERT_TRUE(PumpUntil([&] { return Sent("viewHistoryTrade") == sent && !history.IsFetching(); }));
        PumpEvents();
        EXPECT_EQ(Rows(history.GetHistoryTable()), 0);
        const ListFailureLine& line = history.GetFailureLine();
        EXPECT_TRUE(line.IsShownOnScreen());
        const std::string shown = Text(&line);
        if (c.said.empty())
        {
            EXPECT_EQ(shown.rfind(ListFailureLine::Lead, 0), 0u) << shown;
            EXPECT_EQ(shown.find("status"), std::string::npos) << shown;
            // More than the lead and one separating character means that some reason follows it.
            EXPECT_GT(shown.size(), std::string(ListFailureLine::Lead).size() + 1) << "the transfer's error";
        }
        else
            EXPECT_EQ(shown, c.said);
        // No box in any of the cases also means that the refused export below is the first
        // message, which MessagesShown(1) relies on.
        EXPECT_TRUE(m_Capture.Messages().empty()) << "said in the panel, not in a box";
    }
    // No export while the line says so: the sheet would read as no trades.
    Click(*history.m_BoardPanel->m_exportButton);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(LastMessage().text, Text(&history.GetFailureLine()) + "\n\n" + ListFailureLine::NotExported);
    EXPECT_TRUE(Exported().empty());

    // The account's next good fetch takes the line away, and its trades are saved.
    PickAndRefresh(*history.m_AccountCombo, Syariah, *history.m_RefreshButton);
    // This request has no prepared reply, so the broker answers with the account's real list.
    ASSERT_TRUE(PumpUntil([&] { return Sent("viewHistoryTrade") == sent + 1 && !history.IsFetching(); }));
    PumpEvents();
    EXPECT_FALSE(history.GetFailureLine().IsFailing());
    EXPECT_GT(Rows(history.GetHistoryTable()), 0);
    Click(*history.m_BoardPanel->m_exportButton);
    ASSERT_TRUE(MessagesShown(2));
    EXPECT_EQ(LastMessage().text.rfind("Saved to ", 0), 0u) << LastMessage().text;
    EXPECT_EQ(Exported(), std::vector<std::string>{"TradeHistory.xlsx"});
}

TEST_F(AccountWindowsTest, TradeHistoryExportsOfTwoAccountsLeaveTheSecondsTradesAloneUnderItsName)
{
    ASSERT_EQ(m_Engine.StorePin(Syariah, Pin), 1);
    Open<PortFolio>(PanelKind::Portfolio, wxString(Regular) + "[][]");
    TradeHistory& history = Open<TradeHistory>(PanelKind::TradeHistory, Regular);
    ASSERT_TRUE(PumpUntil([&] { return !history.IsFetching() && Rows(history.GetHistoryTable()) == 31; }));
    // The customer keeps a sheet of notes in the day's file.
    std::filesystem::create_directory("Exports");
    const std::string file = (std::filesystem::path("Exports") / "TradeHistory.xlsx").string();
    std::string error;
    {
        XlsxWorkbook notes;
        // Rows and columns count from zero: a cell set in row 2 makes a sheet of 3 rows, which is
        // what the check after the last export expects.
        notes.AddSheet("Notes").Set(2, 1, std::string("call the broker"));
        ASSERT_TRUE(notes.Save(file, error)) << error;
    }
    Click(*history.m_BoardPanel->m_exportButton);
    ASSERT_TRUE(MessagesShown(1));
    ASSERT_EQ(LastMessage().text.rfind("Saved to ", 0), 0u) << LastMessage().text;

    // The second account's list is still out: nothing is saved, and it says so.
    m_Sim.HoldNext("viewHistoryTrade");
    PickAndRefresh(*history.m_AccountCombo, Syariah, *history.m_RefreshButton);
    // Once the broker holds the request, the panel is certain to be in the middle of its fetch
    // when the export is clicked.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("viewHistoryTrade") == 1; }));
    // Read after the first export and before the refused one, so that a change to the file's
    // content by the refused export shows up in the comparison.
    std::ifstream before(file, std::ios::binary);
    const std::string firstBytes((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    Click(*history.m_BoardPanel->m_exportButton);
    ASSERT_TRUE(MessagesShown(2));
    EXPECT_EQ(LastMessage().caption, "Export");
    EXPECT_EQ(LastMessage().text, ListFailureLine::StillFetching);
    std::ifstream after(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()),
              firstBytes);

    m_Sim.Release("viewHistoryTrade");
    ASSERT_TRUE(PumpUntil([&] { return !history.IsFetching() && Rows(history.GetHistoryTable()) == 12; }));
    Click(*history.m_BoardPanel->m_exportButton);
    ASSERT_TRUE(MessagesShown(3));
    ASSERT_EQ(LastMessage().text.rfind("Saved to ", 0), 0u) << LastMessage().text;

    XlsxWorkbook workbook;
    ASSERT_TRUE(workbook.Load(file, error)) << error;
    // The notes and one sheet of trades: the second export has to replace the first account's
    // sheet, not add a third, and leave the customer's sheet as it was.
    ASSERT_EQ(workbook.GetSheets().size(), 2u);
    const XlsxWorkbook::Sheet& notes = workbook.GetSheets().front();
    EXPECT_EQ(notes.GetName(), "Notes");
    EXPECT_EQ(notes.GetRowCount(), 3);
    EXPECT_EQ(notes.Get(2, 1), XlsxValue(std::string("call the broker")));
    const XlsxWorkbook::Sheet& day = workbook.GetSheets().back();
    // Its title row names the account, the header follows, then its 12 trades and nothing more.
    EXPECT_EQ(day.GetRow(0), (std::vector<XlsxValue>{std::string("Account"), std::string(Syariah)}));
    EXPECT_EQ(day.Get(1, 1), XlsxValue(std::string("Trade Number")));
    // Title and header make 2 rows, with the trades 14. Rows left over from the first account's 31
    // trades would make the sheet longer.
    EXPECT_EQ(day.GetRowCount(), 2 + 12);
}

TEST_F(AccountWindowsTest, APortfolioExportWhileAnotherAccountIsFetchedSavesNothing)
{
    ASSERT_EQ(m_Engine.StorePin(Syariah, Pin), 1);
    PortFolio& portfolio = Open<PortFolio>(PanelKind::Portfolio, wxString(Regular) + "[][]");
    ASSERT_TRUE(Settled(portfolio));
    Click(*portfolio.GetFilterBar().m_exportButton);
    ASSERT_TRUE(MessagesShown(1));
    // The name is kept because the second account's export is expected to go to the same file,
    // which is checked further down.
    const std::string file = SavedExport();
    ASSERT_FALSE(file.empty());

    m_Sim.HoldNext("viewPortfolioAI1");
    PickAndRefresh(*portfolio.m_AccountCombo, Syariah, *portfolio.m_RefreshButton);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("viewPortfolioAI1") == 1; }));
    Click(*portfolio.GetFilterBar().m_exportButton);
    ASSERT_TRUE(MessagesShown(2));
    EXPECT_EQ(LastMessage().text, ListFailureLine::StillFetching);
    XlsxWorkbook first;
    std::string error;
    ASSERT_TRUE(first.Load(file, error)) << error;
    // Row 0 is the title row with the account's id in column 1. Both sheets must still name the
    // first account after the refused export.
    for (const char* sheet : {"Balance", "Portfolio"})
    {
        ASSERT_NE(first.FindSheet(sheet), nullptr) << sheet;
        EXPECT_EQ(first.FindSheet(sheet)->Get(0, 1), XlsxValue(std::string(Regular))) << sheet;
    }
    // Two rows are title and header, so more than 2 means that at least one holding is there.
    EXPECT_GT(first.FindSheet("Portfolio")->GetRowCount(), 2) << "the first account's holdings stay";

    m_Sim.Release("viewPortfolioAI1");
    // No count is needed before Settled here: the held request has kept the panel fetching since
    // the click.
    ASSERT_TRUE(Settled(portfolio));
    Click(*portfolio.GetFilterBar().m_exportButton);
    ASSERT_TRUE(MessagesShown(3));
    ASSERT_EQ(SavedExport(), file);
    XlsxWorkbook second;
    ASSERT_TRUE(second.Load(file, error)) << error;
    // Goes through all the sheets in the file, so one left behind by the first account's export
    // would be found by its title.
    for (const XlsxWorkbook::Sheet& sheet : second.GetSheets())
        EXPECT_EQ(sheet.Get(0, 1), XlsxValue(std::string(Syariah))) << sheet.GetName();
    EXPECT_EQ(second.FindSheet("Portfolio")->GetRowCount(), 2 + Rows(portfolio.GetHoldingsTable()));
}

TEST_F(AccountWindowsTest, ARefusedPinPutsThePickerBackOnTheAccountShown)
{
    // Syariah's PIN is not stored in this test, so picking that account brings up the prompt.
    TradeHistory& history = Open<TradeHistory>(PanelKind::TradeHistory, Regular);
    PortFolio& portfolio = Open<PortFolio>(PanelKind::Portfolio, wxString(Regular) + "[][]");
    ASSERT_TRUE(PumpUntil([&] { return !history.IsFetching() && Rows(history.GetHistoryTable()) == 31; }));
    ASSERT_TRUE(Settled(portfolio));
    struct Case
    {
        const char* what;
        const char* pin; // nullptr: the prompt is cancelled
    };
    for (const Case& c : {Case{"a wrong PIN", "135799"}, Case{"a cancelled prompt", nullptr}})
    {
        SCOPED_TRACE(c.what);
        for (const auto& [picker, refresh] :
             {std::pair<TIKOProAccountCombo*, wxWindow*>{history.m_AccountCombo, history.m_RefreshButton},
              std::pair<TIKOProAccountCombo*, wxWindow*>{portfolio.m_AccountCombo,
                                                         portfolio.m_RefreshButton}})
        {
            SCOPED_TRACE(refresh == history.m_RefreshButton ? "Trade History" : "PortFolio");
            // Messages and PIN checks add up over the rounds, so each round compares with the
            // counts taken just before its click.
            const std::size_t shown = m_Capture.Messages().size();
            const std::size_t checks = Sent("storePin");
            // Set before the click because the prompt opens inside it. The handler's return value
            // stands for the dialog's result, and it is set anew each round for the PIN of that
            // case.
            m_Capture.OnDialog(
                [&](wxDialog& dialog)
                {
                    // The cast to a reference throws if a dialog of another class comes up, so the
                    // wrong dialog cannot be answered by mistake.
                    auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
                    prompt.Show();
                    // The world moves under the question: the page's timers and replies.
                    PumpEvents(10);
                    if (c.pin == nullptr)
                        return static_cast<int>(wxID_CANCEL);
                    prompt.m_PinText->SetValue(c.pin);
                    // Enter is sent to the text field as an event, so the prompt's own handling
                    // checks the PIN and sets the return code that is passed on.
                    wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt.m_PinText->GetId());
                    enter.SetEventObject(prompt.m_PinText);
                    prompt.m_PinText->GetEventHandler()->ProcessEvent(enter);
                    return prompt.GetReturnCode();
                });
            // The portfolio's button can be disabled while it fetches, and a click on it would
            // then do nothing.
            if (refresh == portfolio.m_RefreshButton)
            {
                ASSERT_TRUE(Settled(portfolio));
            }
            PickAndRefresh(*picker, Syariah, *refresh);
            if (c.pin != nullptr)
            {
                ASSERT_TRUE(MessagesShown(shown + 1));
                EXPECT_EQ(LastMessage().text, "Invalid Pin");
                // Exactly one check was sent to the broker: the wrong PIN is not tried again.
                EXPECT_EQ(Sent("storePin"), checks + 1);
            }
            PumpEvents();
            EXPECT_EQ(picker->GetValue(), Regular) << "the picker names the account whose rows are shown";
        }
        EXPECT_EQ(Rows(history.GetHistoryTable()), 31);
        EXPECT_EQ(history.GetAccount(), Regular);
        EXPECT_EQ(portfolio.GetAccount(), Regular);
        EXPECT_GT(Rows(portfolio.GetHoldingsTable()), 0);
    }
    // The one request is from opening the panel. None of the four attempts, two panels with two
    // ways to refuse, may have added another.
    EXPECT_EQ(Sent("viewHistoryTrade"), 1u) << "nothing fetched for the refused account";
}

// A portfolio restored on a saved page beside a neighbour comes whole,
// though its filter bar and its "Fund Activity" page are built after it: the
// customer clicks the "Fund Activity" tab right after the page is whole and
// sees this year's deposits, whose list's reply came only then; the export
// stands right of "Refresh", and its workbook holds the deposits.
TEST_F(AccountWindowsTest, ARestoredPortfolioShowsItsFundActivityAndExportsAsOneOpenedWhole)
{
    const std::string path = (m_WorkDir.Path() / "portfolio.kxw").string();
    // The stream is a temporary that closes at the end of the statement, so the layout is
    // completely on disk before LoadWorkspace reads it.
    std::ofstream(path, std::ios::binary)
        << R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":599,"Right":1079,"Docked":true,)"
           R"("Orientation":1,"ALI":1,"Children":[)"
           R"({"Name":"","Top":0,"Left":0,"Bottom":599,"Right":359,"Docked":true,"Index":0,"ALI":1,)"
           R"("Windows":[{"WindowType":28,"Param":"0011D0001"}]},)"
           R"({"Name":"","Top":0,"Left":360,"Bottom":599,"Right":1079,"Docked":true,"Index":1,"ALI":1,)"
           R"("Windows":[{"WindowType":20,"Param":"0011D0001[][]"}]}]})"
           "\n\n";
    // The first fund list (the deposits) is held at the broker until the page is whole.
    m_Sim.HoldNext(kFundHistoryPath);
    m_Page->LoadWorkspace(wxString::FromUTF8(path));
    // Loading goes on after LoadWorkspace returns, so the panels are looked up only when the page
    // reports that it is done.
    ASSERT_TRUE(PumpUntil([&] { return !m_Page->IsLoading(); }));
    ASSERT_EQ(PanelsOf<PortFolio>(*m_Page).size(), 1u);
    PortFolio& portfolio = *PanelsOf<PortFolio>(*m_Page).front();
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kFundHistoryPath) == 1; }));

    wxRect tab;
    // The tab's rectangle stays empty until the tab can be found on screen, so it is asked for
    // again until it is there. A tab is not a window of its own, which is why Click cannot be used
    // for it.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            tab = TabOnScreen(*portfolio.m_Notebook, 3);
            return !tab.IsEmpty();
        }));
    m_Ui.MouseMove(tab.GetPosition() + tab.GetSize() / 2);
    PumpEvents();
    m_Ui.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return portfolio.m_Notebook->GetSelection() == 3; }));
    // Released only when the page is in front, so the reply reaches a list that is already
    // visible. Until then the fund fetch is open, and Settled waits for it to end.
    m_Sim.Release(kFundHistoryPath);
    ASSERT_TRUE(Settled(portfolio));

    FundDetail& funds = portfolio.GetFundPage();
    EXPECT_EQ(funds.m_Notebook->GetSelection(), 0);
    EXPECT_EQ(funds.GetBackgroundColour(), portfolio.GetBackgroundColour()) << "in the page's skin";
    FundHistory& deposits = funds.GetList(FundKind::Deposit);
    EXPECT_TRUE(deposits.m_Grid->IsShownOnScreen());
    EXPECT_GT(deposits.m_Grid->GetSize().GetHeight(), 100) << "laid out in the page";
    const int rows = Rows(portfolio.GetFundTable(FundKind::Deposit));
    ASSERT_GT(rows, 0);
    CustomGrid& grid = *deposits.m_Grid->GetGrid();
    // The grid takes over the table's rows in its own time, so its count is waited for, while the
    // table's count is read once after the fetch.
    EXPECT_TRUE(PumpUntil([&] { return grid.GetNumberRows() >= rows; })) << grid.GetNumberRows();
    EXPECT_EQ(deposits.m_YearCombo->GetValue(), std::to_string(ExchangeToday().GetYear()));
    EXPECT_FALSE(deposits.m_Failure->IsFailing());

    wxBitmapButton& exportButton = *portfolio.GetFilterBar().m_exportButton;
    ASSERT_TRUE(exportButton.IsShownOnScreen());
    // Compares screen positions: the button has to begin at or after the right edge of "Refresh",
    // and its top has to lie above the name below the picker.
    EXPECT_GE(exportButton.GetScreenRect().GetLeft(), portfolio.m_RefreshButton->GetScreenRect().GetRight());
    EXPECT_LT(exportButton.GetScreenRect().GetTop(), portfolio.m_NameText->GetScreenRect().GetTop())
        << "on the picker's row";
    Click(exportButton);
    ASSERT_TRUE(MessagesShown(1));
    XlsxWorkbook workbook;
    std::string error;
    ASSERT_TRUE(workbook.Load(SavedExport(), error)) << error;
    ASSERT_NE(workbook.FindSheet("Deposit History"), nullptr);
    // Strictly more rows than deposits, as the sheet has heading rows besides the list.
    EXPECT_GT(workbook.FindSheet("Deposit History")->GetRowCount(), rows);
}
} // namespace account_windows_test
