// "PortFolio" against the simulated broker, on a real display: a run through
// the PIN prompt, the consolidation check and the fetches of every page; a
// second run without the fund lists; the daily consolidation; a cancelled
// prompt; another year picked, also while the lists of a year are out; the
// dark skin's colours; and a saved state restored.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accounts/Accounts.h"
#include "engine/requests/login3thread.h"
#include "panels/account/CashDetail.h"
#include "panels/account/FundDetail.h"
#include "panels/account/FundHistory.h"
#include "panels/account/PortF.h"
#include "panels/account/PortFGrid.h"
#include "panels/account/PortFolio.h"
#include "panels/account/PortFolioGridTableDT.h"
#include "panels/account/ReceivablePayablePanel.h"
#include "panels/account/core/FundHistoryRequest.h"
#include "panels/account/core/PortfolioFills.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/BoardPanel.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/XlsxWorkbook.h"

namespace portfolio_test
{
// Both accounts are in the list that SetUp reads, under the letters R and S. A test makes one of
// them the engine's current account and runs for the other, so a run that failed to switch
// accounts would show.
constexpr const char* kRegular = "0011D0001";
constexpr const char* kSyariah = "0011S0002";
constexpr const char* kPin = "246810";

// The colour the header values start with at zero, and the one the dark skin gives the trade day.
wxColour Yellow()
{
    return wxColour(255, 255, 0);
}

// The engine is logged in to the simulated broker and one panel is open in a frame before a test
// body starts. The window pointers are plain because wx deletes children along with their parent:
// destroying the frame takes m_Panel with it, and any further panel that a test left open.
class PortFolioTest : public LoginSimFixture
{
protected:
    void SetUp() override
    {
        login3thread worker;
        // The login comes first because the account, stock and PIN steps after it work on a
        // logged-in session; Attempt gives 1 on success.
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        // One JSON array to a line: the account, its letter, the display name and the e-mail
        // address.
        m_Engine.GetAccounts().ReadAccountList(
            "[\"0011D0001\",\"R\",\"0011D0001 - BUDI SANTOSO\",\"budi.santoso@example.co.id\"]\n"
            "[\"0011S0002\",\"S\",\"0011S0002 - BUDI SANTOSO (SYARIAH)\",\"budi.santoso@example.co.id\"]\n");
        // The current account is set before the panel opens, so the panel starts from a known one;
        // several tests move it afterwards to see a run move it back.
        m_Engine.SetCurrentAccount(kRegular);
        ASSERT_EQ(m_Engine.InitStockList(), 1);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "PortFolio", wxPoint(20, 20), wxSize(1000, 520));
        m_Sizer = new wxBoxSizer(wxHORIZONTAL);
        m_Frame->SetSizer(m_Sizer);
        m_Panel = Open();
        m_Frame->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even when an ASSERT in SetUp has failed, and then the frame
        // may not exist yet.
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        // Destroy on a top-level window only queues the deletion; the event loop has to turn once
        // more for the frame and its panels to go before the engine does.
        PumpEvents();
    }

    // Adds one more panel to the same frame and session. `today` is the panel's clock: a test that
    // passes its own gets the same years in the pickers and the same export file name on whatever
    // day it runs.
    PortFolio* Open(PortFolio::Today today = &wxDateTime::Today)
    {
        auto* panel =
            new PortFolio(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetReference(),
                          m_Engine.GetAccounts(), m_Engine.GetAccountData(), CommaLocale(), std::move(today));
        // Proportion 1 makes panels that are open together share the width of the frame equally.
        m_Sizer->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        return panel;
    }

    // Stores the PIN straight through the engine, so a later Refresh for this account runs without
    // a prompt. A failing ASSERT_EQ leaves just this helper, not the test that called it.
    void Verify(const char* account) { ASSERT_EQ(m_Engine.StorePin(account, kPin), 1); }

    /// The user picks `account` and clicks "Refresh".
    static void Refresh(PortFolio& panel, const char* account)
    {
        // The text is set first because the click handler reads the account from the picker.
        // ProcessEvent returns after the handler has run, so a test can check at once that the
        // button is disabled, with no pumping in between.
        panel.m_AccountCombo->SetText(account);
        wxCommandEvent click(wxEVT_BUTTON, PortFolioUI::RefreshId);
        click.SetEventObject(panel.m_RefreshButton);
        panel.GetEventHandler()->ProcessEvent(click);
    }

    /// The prompt is answered with `pin`.
    void AnswerPrompts(const char* pin)
    {
        // Must be called before the Refresh that prompts, since the answer is looked up when the
        // dialog opens. The handler stays in place for later dialogs too, and m_Prompted then
        // shows how often the PIN was asked for.
        m_Capture.OnDialog(
            [this, pin](wxDialog& dialog)
            {
                // A cast to a reference throws std::bad_cast when the dialog is not the PIN
                // prompt, so an unexpected dialog fails the test instead of being answered.
                auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
                prompt.Show();
                PumpEvents();
                // Taken before the answer goes in, while the prompt still stands for the account
                // it asks about.
                m_Prompted.push_back(prompt.m_Account.utf8_string());
                prompt.m_PinText->SetValue(pin);
                // SetValue alone submits nothing. The Enter key's event runs the prompt's own
                // handler, and the code returned below is the one that handler set.
                wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt.m_PinText->GetId());
                enter.SetEventObject(prompt.m_PinText);
                prompt.m_PinText->GetEventHandler()->ProcessEvent(enter);
                return prompt.GetReturnCode();
            });
    }

    /// The run is over: nothing out, "Refresh" back.
    static bool Settled(PortFolio& panel)
    {
        // The fund lists have a flag of their own, apart from the other fetches, so both must be
        // down as well as the button being back. Call this after the Refresh: the click has
        // already disabled the button, so an idle panel from before the run can't be mistaken for
        // a finished one.
        return PumpUntil(
            [&] {
                return !panel.IsFetching() && !panel.IsFetchingFunds() && panel.m_RefreshButton->IsEnabled();
            });
    }

    static int Rows(DataTable& table)
    {
        // The lock is held while the count is read, as the fetches fill tables while the test
        // runs, and is released on return.
        DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }

    std::size_t Sent(const char* name) const { return m_Sim.Received(name).size(); }

    // Fund lists are picked out by their path, unlike the trading-server requests, which Sent
    // counts by name. They come back in order of arrival, which lets a test tell an earlier batch
    // from a later one by index.
    std::vector<SimRequest> FundRequests() const
    {
        std::vector<SimRequest> sent;
        for (const SimRequest& request : m_Sim.Received())
            if (request.path == kFundHistoryPath)
                sent.push_back(request);
        return sent;
    }

    /// The names of the trading-server requests and fund lists, in the order they came.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (const SimRequest& request : m_Sim.Received())
        {
            // The path is tested first, so a fund list gets one fixed label whatever its name
            // holds. Requests without a name and "isLogin" are dropped, which keeps the sequence
            // down to the steps a run is made of.
            if (request.path == kFundHistoryPath)
                names.push_back("fundHistory");
            else if (!request.name.empty() && request.name != "isLogin")
                names.push_back(request.name);
        }
        return names;
    }

    /// The user picks entry `index` of a fund list's year picker.
    static void PickYear(PortFolio& panel, FundKind kind, int index)
    {
        wxComboBox& picker = *panel.GetFundPage().GetList(kind).m_YearCombo;
        // wx sends no event for a selection made in code, so the pick has to be sent by hand after
        // it. The event carries both the text and the index, as a real pick does.
        picker.SetSelection(index);
        wxCommandEvent pick(wxEVT_COMBOBOX, picker.GetId());
        pick.SetEventObject(&picker);
        pick.SetString(picker.GetString(static_cast<unsigned>(index)));
        pick.SetInt(index);
        picker.GetEventHandler()->ProcessEvent(pick);
    }

    // Reads the first row alone. An empty table or a date that doesn't parse gives 0, which
    // matches no real year, so a comparison fails with a readable value instead of reading a
    // missing row.
    static int Year(DataTable& table)
    {
        DataTable::ScopedLock lock(table);
        wxDateTime date;
        if (table.GetRowCount() == 0)
            return 0;
        table.GetRow(0)->GetDateTime(FundColumn::Date, date);
        return date.IsValid() ? date.GetYear() : 0;
    }

    // The export test finds its workbook under the relative path "Exports", so the process's
    // working directory decides where that file lies.
    TempWorkDir m_WorkDir;
    // Collects the message boxes in the order they came. With no handler set by AnswerPrompts, a
    // PIN prompt counts as cancelled.
    MessageBoxCapture m_Capture;
    std::vector<std::string> m_Prompted;
    wxFrame* m_Frame = nullptr;
    wxBoxSizer* m_Sizer = nullptr;
    PortFolio* m_Panel = nullptr;
};

TEST_F(PortFolioTest, TheWindowOpensWithItsPagesAZeroHeaderAndTheYearsSoFar)
{
    EXPECT_EQ(m_Panel->WindowType, 20);
    const std::vector<std::string> titles{"Portfolio", "Receivable / Payable", "Cash Detail", "Fund Activity",
                                          "Rewards"};
    // ASSERT rather than EXPECT: the loop below indexes the pages by `titles`, so a different
    // count must end the test here.
    ASSERT_EQ(m_Panel->m_Notebook->GetPageCount(), titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(m_Panel->m_Notebook->GetPageText(i), titles[i]);
    for (wxStaticText* value : {m_Panel->m_TradingLimitText, m_Panel->m_EquityText})
    {
        EXPECT_EQ(value->GetLabel(), "0");
        EXPECT_EQ(value->GetForegroundColour(), Yellow());
    }
    EXPECT_EQ(m_Panel->m_RatioText->GetLabel(), "0.00");
    // The bar shows its export alone.
    const BoardPanel& bar = m_Panel->GetFilterBar();
    for (const wxWindow* control : bar.GetChildren())
        EXPECT_EQ(control->IsShown(), control == bar.m_exportButton);

    CustomGrid& holdings = *m_Panel->GetPortfolioPage().m_Grid->GetGrid();
    EXPECT_TRUE(holdings.AllowSorting);
    EXPECT_TRUE(holdings.ShowSummary);
    EXPECT_TRUE(holdings.ShowCellToolTips);
    EXPECT_EQ(holdings.GetColLabelValue(0), "Spc");
    EXPECT_EQ(holdings.GetColLabelValue(5), "T Vol (Lot)");
    EXPECT_EQ(holdings.GetColLabelValue(9), "Haircut %");
    EXPECT_EQ(m_Panel->GetCashDetailPage().m_Grid->GetGrid()->GetColLabelValue(3), "Balance");

    wxAuiNotebook& lists = *m_Panel->GetFundPage().m_Notebook;
    ASSERT_EQ(lists.GetPageCount(), 3u);
    EXPECT_EQ(lists.GetPageText(0), "Deposit");
    EXPECT_EQ(lists.GetPageText(1), "Withdrawal");
    EXPECT_EQ(lists.GetPageText(2), "Dividend");
    FundHistory& deposits = m_Panel->GetFundPage().GetList(FundKind::Deposit);
    EXPECT_TRUE(deposits.m_Grid->GetGrid()->ShowSummary);
    EXPECT_EQ(deposits.m_Grid->GetGrid()->GetColLabelValue(0), "Date");

    // The year pickers follow the clock they are given.
    struct Case
    {
        int year;
        std::vector<std::string> years;
    };
    // The first year on offer is 2025. A clock in 2026 therefore gives 2025 and 2026 with the
    // later one preselected, and a clock in 2024 gives an empty picker with no text.
    for (const Case& c : {Case{2026, {"2025", "2026"}}, Case{2024, {}}})
    {
        SCOPED_TRACE(c.year);
        // The lambda keeps its own copy of the year, so the clock does not depend on the loop's
        // variable.
        PortFolio* other = Open([year = c.year] { return wxDateTime(15, wxDateTime::Mar, year); });
        for (const FundKind kind : kFundKinds)
        {
            wxComboBox& picker = *other->GetFundPage().GetList(kind).m_YearCombo;
            std::vector<std::string> shown;
            for (unsigned i = 0; i < picker.GetCount(); ++i)
                shown.push_back(picker.GetString(i).utf8_string());
            EXPECT_EQ(shown, c.years);
            // back() on an empty vector is undefined, hence the test for empty() first.
            EXPECT_EQ(picker.GetValue().utf8_string(), c.years.empty() ? "" : c.years.back());
        }
        other->Destroy();
    }

    // "Refresh" with an empty picker does nothing.
    Refresh(*m_Panel, "");
    // Nothing was pumped since the click, so the handler itself must have returned without
    // disabling the button, asking for a PIN or starting a fetch.
    EXPECT_TRUE(m_Panel->m_RefreshButton->IsEnabled());
    EXPECT_FALSE(m_Panel->IsFetching());
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(PortFolioTest, ARunAsksThePinChecksConsolidationAndFillsEveryPage)
{
    // No Verify here: the PIN has to come through the prompt, which is what puts "storePin" into
    // the order checked below.
    AnswerPrompts(kPin);
    // Another account is current when the run starts, so the check further down that kRegular is
    // current can pass only if the run switched it.
    m_Engine.SetCurrentAccount(kSyariah);
    Refresh(*m_Panel, kRegular);
    EXPECT_FALSE(m_Panel->m_RefreshButton->IsEnabled());
    ASSERT_TRUE(Settled(*m_Panel));
    EXPECT_EQ(m_Prompted, std::vector<std::string>{kRegular});
    // The PIN, the check, then the three fetches side by side.
    std::vector<std::string> order = Order();
    // Nine is two requests from before the prompt, then the PIN and the check, then five fetches:
    // portfolio, cash flow and three fund lists. The count is asserted first because the iterators
    // below reach four entries in.
    ASSERT_EQ(order.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(order.begin() + 2, order.begin() + 4),
              (std::vector<std::string>{"storePin", "isConsolidate"}));
    // Only the part after the check is sorted. Those five go out side by side and may arrive in
    // any order, while "storePin" before "isConsolidate" before the fetches is the order under
    // test and must stay as received.
    std::sort(order.begin() + 4, order.end());
    EXPECT_EQ(std::vector<std::string>(order.begin() + 4, order.end()),
              (std::vector<std::string>{"fundHistory", "fundHistory", "fundHistory", "viewCashFlow",
                                        "viewPortfolioAI1"}));
    EXPECT_TRUE(m_Capture.Messages().empty());

    EXPECT_GT(Rows(m_Panel->GetHoldingsTable()), 0);
    EXPECT_GT(Rows(m_Panel->GetCashDetailTable()), 0);
    for (const FundKind kind : kFundKinds)
        EXPECT_GT(Rows(m_Panel->GetFundTable(kind)), 0) << FundPageTitle(kind);
    EXPECT_EQ(m_Panel->m_NameText->GetLabel(), "BUDI SANTOSO");
    EXPECT_NE(m_Panel->m_StockValueText->GetLabel(), "0");
    EXPECT_EQ(m_Panel->m_StockValueText->GetForegroundColour(), wxColour(0, 255, 0));
    EXPECT_FALSE(m_Panel->GetReceivablePayablePage().m_T0Date->GetLabel().empty());
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), kRegular);
    EXPECT_EQ(m_Panel->GetAccount(), kRegular);

    // The pages show the rows this run brought; the engine's tables hold the same.
    {
        DataTable& engine = m_Engine.GetAccountData().GetPortfolioTable();
        // The block ends the lock on the engine's table before the test refreshes again and that
        // run writes to the tables.
        DataTable::ScopedLock lock(engine);
        EXPECT_EQ(engine.GetRowCount(), Rows(m_Panel->GetHoldingsTable()));
    }

    // The fund lists ask for this year, each of its kind.
    const std::string year = std::to_string(ExchangeToday().GetYear());
    std::vector<std::string> bodies;
    for (const SimRequest& list : FundRequests())
        bodies.push_back(list.body);
    // The three lists arrive in no fixed order; sorted by body they differ first in the type, so
    // Deposit, Dividen and Withdrawal follow one another.
    std::sort(bodies.begin(), bodies.end());
    // The range is the whole calendar year of the exchange's date: for 2026, from 2026-01-01 to
    // 2026-12-31. The type sent for dividends is "Dividen", without the last letter of the page's
    // title.
    const std::string dates = R"({"customerNo":11,"transactionDateFrom":")" + year +
                              R"(-01-01","transactionDateTo":")" + year + "-12-31\",";
    EXPECT_EQ(bodies, (std::vector<std::string>{dates + R"("transactionType":"Deposit"})",
                                                dates + R"("transactionType":"Dividen"})",
                                                dates + R"("transactionType":"Withdrawal"})"}));
    EXPECT_EQ(Year(m_Panel->GetFundTable(FundKind::Withdrawal)), ExchangeToday().GetYear());

    m_Panel->ApplyTheme("Dark");
    m_Panel->m_Notebook->SetSelection(0);
    // The empty notes column fits to the least width wx takes, not to a share of the page.
    CustomGrid& holdings = *m_Panel->GetPortfolioPage().m_Grid->GetGrid();
    // The grid gets its rows and widths through events after the fetch is over, so Settled is not
    // enough here. More than one row means at least one holding beside the summary.
    EXPECT_TRUE(PumpUntil(
        [&] { return holdings.GetNumberRows() > 1 && holdings.GetColSize(0) < holdings.GetColSize(1); }));
    PumpEvents();
    SaveScreenshot(m_Frame, "portfolio");
    // Page 3 is "Fund Activity", counted from 0 in the order of the tab titles.
    m_Panel->m_Notebook->SetSelection(3);
    PumpEvents();
    SaveScreenshot(m_Frame, "portfolio-fund-activity");

    // Again, the same account and year: the portfolio and the cash flow, no fund list.
    Refresh(*m_Panel, kRegular);
    ASSERT_TRUE(Settled(*m_Panel));
    // The counts run over both refreshes: 2 means one more fetch, while 3 fund lists and 1
    // "storePin" are still those of the first run, as the lists for this account and year are
    // there and the account is already verified.
    EXPECT_EQ(Sent("viewPortfolioAI1"), 2u);
    EXPECT_EQ(Sent("viewCashFlow"), 2u);
    EXPECT_EQ(FundRequests().size(), 3u);
    EXPECT_EQ(Sent("storePin"), 1u);
}

TEST_F(PortFolioTest, TheDailyConsolidationFetchesNothingAndBringsRefreshBack)
{
    Verify(kRegular);
    Refresh(*m_Panel, kRegular);
    ASSERT_TRUE(Settled(*m_Panel));
    // The first run leaves real values to compare with; against an empty table, "nothing changed"
    // would prove nothing.
    const int holdings = Rows(m_Panel->GetHoldingsTable());
    const wxString equity = m_Panel->m_EquityText->GetLabel();
    ASSERT_GT(holdings, 0);

    m_Sim.SetConsolidation(true);
    Refresh(*m_Panel, kRegular);
    // The answer to the check arrives through the event loop, so the box comes some time after the
    // click has returned.
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text,
              "System currently on Daily Consolidation. Please try again later.");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "ServerMessage");
    ASSERT_TRUE(Settled(*m_Panel));
    // The second run sent its check but no second portfolio request: it ended at the answer, left
    // the rows and the header as they were, and still gave the button back.
    EXPECT_EQ(Sent("isConsolidate"), 2u);
    EXPECT_EQ(Sent("viewPortfolioAI1"), 1u);
    EXPECT_EQ(Rows(m_Panel->GetHoldingsTable()), holdings);
    EXPECT_EQ(m_Panel->m_EquityText->GetLabel(), equity);
}

TEST_F(PortFolioTest, ACancelledPromptRunsForTheAccountFromBefore)
{
    Verify(kRegular);
    Refresh(*m_Panel, kRegular);
    ASSERT_TRUE(Settled(*m_Panel));
    // Clears what the simulator has recorded so far, so the counts below belong to the cancelled
    // run alone, without Verify's "storePin" or the first run's fetch.
    m_Sim.Reset();

    // The default answer cancels the prompt for the account not verified:
    // the one shown before is checked again, shown and fetched.
    Refresh(*m_Panel, kSyariah);
    ASSERT_TRUE(Settled(*m_Panel));
    EXPECT_EQ(Sent("storePin"), 0u);
    EXPECT_EQ(Sent("isConsolidate"), 1u);
    const std::vector<SimRequest> fetched = m_Sim.Received("viewPortfolioAI1");
    ASSERT_EQ(fetched.size(), 1u);
    // The request must carry the account shown before, not the one typed into the picker; the
    // picker, the engine's current account and the panel's own are then checked to agree with it.
    EXPECT_NE(fetched[0].body.find(kRegular), std::string::npos);
    EXPECT_EQ(m_Panel->m_AccountCombo->GetValue(), kRegular);
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), kRegular);
    EXPECT_EQ(m_Panel->GetAccount(), kRegular);
    EXPECT_TRUE(m_Capture.Messages().empty());

    // A panel that remembers no account has nothing to check again; "Refresh" comes back.
    PortFolio* other = Open();
    m_Frame->Layout();
    Refresh(*other, kSyariah);
    // The click disables the button even though no run can follow. It has to come back by the
    // cancelled path, as no fetch is there to bring it back.
    EXPECT_FALSE(other->m_RefreshButton->IsEnabled());
    ASSERT_TRUE(Settled(*other));
    EXPECT_TRUE(m_Capture.Messages().empty());
    // Still the one portfolio request of m_Panel: the new panel sent none.
    EXPECT_EQ(m_Sim.Received("viewPortfolioAI1").size(), 1u);
    other->Destroy();
}

TEST_F(PortFolioTest, AnotherYearMovesEveryPickerAndSupersedesListsStillOut)
{
    // The clock keeps the current year but a fixed day in March, so the year can't turn over while
    // the test runs.
    PortFolio* panel = Open([] { return wxDateTime(15, wxDateTime::Mar, wxDateTime::Today().GetYear()); });
    m_Frame->Layout();
    Verify(kRegular);
    const int thisYear = wxDateTime::Today().GetYear();
    // The pickers start at 2025, so before 2026 there is no second year to move to. The panel left
    // open here goes with the frame in TearDown.
    if (thisYear < 2026)
        GTEST_SKIP() << "one year to pick from";
    // Only the text is set, with no Refresh: picking a year is enough to ask for that year's
    // lists.
    panel->m_AccountCombo->SetText(kRegular);

    // This year's lists are asked for, the deposits held at the broker, when 2025 is picked on "Dividend".
    const int last =
        static_cast<int>(panel->GetFundPage().GetList(FundKind::Dividend).m_YearCombo->GetCount()) - 1;
    // The hold must be in place before the pick, or the request could be answered before the
    // second pick is made.
    m_Sim.HoldNext(kFundHistoryPath);
    PickYear(*panel, FundKind::Dividend, last);
    // All three lists of this year have gone out and exactly one is waiting at the broker, so the
    // next pick is sure to land while a list is still out.
    ASSERT_TRUE(PumpUntil([&] { return FundRequests().size() == 3u && m_Sim.Held(kFundHistoryPath) == 1; }));
    // Entry 0 is 2025. The pick is made on one list, yet all three pickers must move to it.
    PickYear(*panel, FundKind::Dividend, 0);
    for (const FundKind kind : kFundKinds)
        EXPECT_EQ(panel->GetFundPage().GetList(kind).m_YearCombo->GetValue(), "2025");
    // Three lists for each of two years make six. The flag is down although the old deposit list
    // is still held, so a superseded request doesn't count as fetching.
    ASSERT_TRUE(PumpUntil([&] { return FundRequests().size() == 6u && !panel->IsFetchingFunds(); }));
    // Now the old year's answer arrives last. It must be dropped; otherwise the deposits would
    // show this year under a picker that says 2025.
    m_Sim.Release(kFundHistoryPath);
    PumpEvents();
    for (const FundKind kind : kFundKinds)
        EXPECT_EQ(Year(panel->GetFundTable(kind)), 2025) << FundPageTitle(kind);
    // By arrival, entries 0 to 2 are this year's batch and 3 to 5 are the lists for 2025.
    const std::vector<SimRequest> lists = FundRequests();
    EXPECT_NE(lists[0].body.find(R"("transactionDateFrom":")" + std::to_string(thisYear) + "-01-01"),
              std::string::npos);
    for (std::size_t i = 3; i < 6; ++i)
        EXPECT_NE(
            lists[i].body.find(R"("transactionDateFrom":"2025-01-01","transactionDateTo":"2025-12-31")"),
            std::string::npos);

    // The same year again, the same account: nothing.
    PickYear(*panel, FundKind::Deposit, 0);
    PumpEvents();
    // Six as before: account and year match what the lists already hold, so the pick sends
    // nothing.
    EXPECT_EQ(FundRequests().size(), 6u);
    panel->Destroy();
}

TEST_F(PortFolioTest, DarkTurnsTheTradeDayYellowAndKeepsTheOtherDaysSignColours)
{
    // The page is fed directly, without a run, so each day's sign is chosen here: positive,
    // negative, zero.
    ReceivablePayablePanel& days = m_Panel->GetReceivablePayablePage();
    std::array<std::optional<SettlementDay>, kSettlementDays> shown;
    shown[0] = SettlementDay{"01 Dec 2026", {"1,000", kHeaderPositive}};
    shown[1] = SettlementDay{"02 Dec 2026", {"-2,500,000", kHeaderNegative}};
    shown[2] = SettlementDay{"03 Dec 2026", {"0", kHeaderZero}};
    days.UpdateValues(shown);
    EXPECT_EQ(days.m_T1Value->GetLabel(), "-2,500,000");
    EXPECT_EQ(days.m_T0Value->GetForegroundColour(), wxColour(0, 255, 0));

    // A day without a row is emptied: no earlier fetch's amount stays.
    days.UpdateValues({std::nullopt, std::nullopt, SettlementDay{"04 Dec 2026", {"5", kHeaderPositive}}});
    EXPECT_EQ(days.m_T0Date->GetLabel(), "");
    EXPECT_EQ(days.m_T1Value->GetLabel(), "");
    EXPECT_EQ(days.m_T2Value->GetLabel(), "5");

    m_Panel->ApplyTheme("Dark");
    // The skin decides this one: the trade day was painted green for a positive amount and turns
    // yellow, though its text was emptied since.
    EXPECT_EQ(days.m_T0Value->GetForegroundColour(), Yellow());
    // Emptying a day clears its text but not its colour: the red is still that of -2,500,000 from
    // the first update. The last day's green comes from the second update, where a positive 5
    // replaced the zero.
    EXPECT_EQ(days.m_T1Value->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(days.m_T2Value->GetForegroundColour(), wxColour(0, 255, 0));
    EXPECT_EQ(days.m_T1Title->GetForegroundColour(), wxColour(240, 240, 240));
    EXPECT_EQ(m_Panel->m_EquityText->GetForegroundColour(), Yellow()) << "a header value keeps its colour";
    EXPECT_EQ(m_Panel->m_EquityText->GetBackgroundColour(), wxColour(0, 0, 0));

    m_Panel->ApplyTheme("Classic");
    // The header value does follow this skin and turns grey, while the negative day stays red
    // under both.
    EXPECT_EQ(m_Panel->m_EquityText->GetForegroundColour(), wxColour(192, 192, 192));
    EXPECT_EQ(days.m_T1Value->GetForegroundColour(), wxColour(255, 0, 0));
}

TEST_F(PortFolioTest, ASavedStateRestoresTheAccountAndBothGridsSettings)
{
    // Both accounts are verified in advance, since the test runs for each of them and no prompt is
    // answered here.
    Verify(kRegular);
    Verify(kSyariah);
    m_Engine.SetCurrentAccount(kSyariah);
    Refresh(*m_Panel, kRegular);
    ASSERT_TRUE(Settled(*m_Panel));
    CustomGrid& holdings = *m_Panel->GetPortfolioPage().m_Grid->GetGrid();
    CustomGrid& cash = *m_Panel->GetCashDetailPage().m_Grid->GetGrid();
    // The two grids get different columns and directions, so settings restored into the wrong grid
    // would show.
    holdings.SetSort(1, false);
    cash.SetSort(2, true);
    const wxString saved = m_Panel->GetParam();
    // The saved text is the account followed by two bracketed parts, the holdings grid's settings
    // and then the cash grid's.
    EXPECT_TRUE(saved.StartsWith(wxString(kRegular) + "[")) << saved;
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), kRegular);

    // The current account is moved away again, so the restored panel can get kRegular only from
    // the saved text.
    m_Engine.SetCurrentAccount(kSyariah);
    PortFolio* restored = Open();
    // Restoring also starts a run for the saved account, which is why the test waits for it before
    // reading the rows.
    ASSERT_TRUE(restored->SetParam(saved));
    ASSERT_TRUE(Settled(*restored));
    EXPECT_EQ(restored->GetAccount(), kRegular);
    EXPECT_GT(Rows(restored->GetHoldingsTable()), 0);
    // The widths follow the page; the sorts are the ones saved.
    const auto sort = [](CustomGrid& grid)
    {
        const std::string settings = grid.SaveSettings().utf8_string();
        // Cuts off what stands before the sort, such as widths, which depend on the size of the
        // page. If "ColSort=" were missing, substr would throw and fail the test.
        return settings.substr(settings.find("ColSort="));
    };
    // SetSort(1, false) is saved as column 1 with order 0.
    EXPECT_EQ(sort(*restored->GetPortfolioPage().m_Grid->GetGrid()), "ColSort=1;SortOrder=0;");
    EXPECT_EQ(sort(*restored->GetCashDetailPage().m_Grid->GetGrid()), sort(cash));
    // rfind with start 0 looks at the beginning only, so this is a "starts with" test for column
    // 2.
    EXPECT_EQ(sort(cash).rfind("ColSort=2;", 0), 0u) << sort(cash);

    // Empty second brackets leave the cash grid alone; an unknown account runs for the current one.
    const wxString cashBefore = restored->GetCashDetailPage().m_Grid->GetGrid()->SaveSettings();
    // Makes the current account differ from the one the panel shows, so the fallback for the
    // unknown account can be told from simply keeping the old one.
    m_Engine.SetCurrentAccount(kSyariah);
    ASSERT_TRUE(restored->SetParam("0099D0009[][]"));
    ASSERT_TRUE(Settled(*restored));
    EXPECT_EQ(restored->GetAccount(), kSyariah);
    EXPECT_EQ(restored->GetCashDetailPage().m_Grid->GetGrid()->SaveSettings(), cashBefore);
    EXPECT_TRUE(m_Capture.Messages().empty());
    restored->Destroy();
}

TEST_F(PortFolioTest, TheExportButtonWritesEveryPageAsShownIntoTheDaysWorkbook)
{
    AnswerPrompts(kPin);
    // The fixed day names the workbook: 7 March 2025 becomes 2025_03_07.
    PortFolio* panel = Open([] { return wxDateTime(7, wxDateTime::Mar, 2025); });
    Refresh(*panel, kRegular);
    ASSERT_TRUE(Settled(*panel));
    // Ties a sheet to the grid it is written from and the table behind that grid. The sheet names
    // are not the tab titles: "Deposit" becomes "Deposit History". The pointers belong to the
    // panel and are good until its Destroy below.
    struct Page
    {
        const char* sheet;
        CustomGrid* grid;
        DataTable* table;
    };
    const std::vector<Page> pages = {
        {"Portfolio", panel->GetPortfolioPage().m_Grid->GetGrid(), &panel->GetHoldingsTable()},
        {"Cash Details", panel->GetCashDetailPage().m_Grid->GetGrid(), &panel->GetCashDetailTable()},
        {"Deposit History", panel->GetFundPage().GetList(FundKind::Deposit).m_Grid->GetGrid(),
         &panel->GetFundTable(FundKind::Deposit)},
        {"Withdrawal History", panel->GetFundPage().GetList(FundKind::Withdrawal).m_Grid->GetGrid(),
         &panel->GetFundTable(FundKind::Withdrawal)},
        {"Dividend History", panel->GetFundPage().GetList(FundKind::Dividend).m_Grid->GetGrid(),
         &panel->GetFundTable(FundKind::Dividend)},
    };
    // Each grid shows its rows (some and a summary bar's) before the export reads it.
    for (const Page& page : pages)
    {
        ASSERT_GT(Rows(*page.table), 0) << page.sheet;
        // At least as many, not equal, because a grid with a summary bar has one row more than its
        // table.
        ASSERT_TRUE(PumpUntil([&] { return page.grid->GetNumberRows() >= Rows(*page.table); })) << page.sheet;
    }

    wxBitmapButton& button = *panel->GetFilterBar().m_exportButton;
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    // Sent to the button itself; a command event travels up through the parents until a handler
    // takes it.
    button.GetEventHandler()->ProcessEvent(click);
    // The box is the sign that the file is written, so the workbook is opened only after it.
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(m_Capture.Messages()[0].text, "Saved to Portfolio_2025_03_07.xlsx");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Done");

    XlsxWorkbook workbook;
    std::string error;
    ASSERT_TRUE(
        workbook.Load((std::filesystem::path("Exports") / "Portfolio_2025_03_07.xlsx").string(), error))
        << error;
    std::vector<std::string> names;
    for (const XlsxWorkbook::Sheet& sheet : workbook.GetSheets())
        names.push_back(sheet.GetName());
    // Seven sheets in page order: the five grids, with "Balance" and "RecPayable", which come from
    // labels rather than a grid, after the holdings.
    EXPECT_EQ(names, (std::vector<std::string>{"Portfolio", "Balance", "RecPayable", "Cash Details",
                                               "Deposit History", "Withdrawal History", "Dividend History"}));
    for (const Page& page : pages)
    {
        SCOPED_TRACE(page.sheet);
        const XlsxWorkbook::Sheet& sheet = *workbook.FindSheet(page.sheet);
        // A table of 4 rows gives 6 in the sheet. The grid's summary row is not written, or the
        // count would be one higher.
        EXPECT_EQ(sheet.GetRowCount(), 2 + Rows(*page.table)) << "the title, the header and each row shown";
        // GetColAt(0) is the column shown leftmost, which need not be column 0 once columns have
        // been moved: the sheet follows the screen.
        EXPECT_EQ(sheet.Get(1, 0),
                  XlsxValue(page.grid->GetColLabelValue(page.grid->GetColAt(0)).utf8_string()));
    }
    for (const XlsxWorkbook::Sheet& sheet : workbook.GetSheets())
        EXPECT_EQ(sheet.GetRow(0), (std::vector<XlsxValue>{std::string("Account"), std::string(kRegular)}))
            << sheet.GetName();
    const XlsxWorkbook::Sheet& balance = *workbook.FindSheet("Balance");
    EXPECT_EQ(balance.Get(1, 1), XlsxValue(panel->m_NameText->GetLabel().utf8_string()));
    EXPECT_EQ(balance.Get(8, 0), XlsxValue(std::string("Equity")));
    // Amounts are stored as numbers, not as the formatted text of the label, so a spreadsheet can
    // calculate with them.
    EXPECT_TRUE(std::holds_alternative<double>(balance.Get(7, 1)));
    const XlsxWorkbook::Sheet& days = *workbook.FindSheet("RecPayable");
    // Row 0 holds the account, so the days' titles are in row 1 and their dates in row 2.
    EXPECT_EQ(days.Get(1, 0), XlsxValue(std::string("T + 0")));
    EXPECT_EQ(days.Get(2, 0),
              XlsxValue(panel->GetReceivablePayablePage().m_T0Date->GetLabel().utf8_string()));
    panel->Destroy();
}
} // namespace portfolio_test
