// The trade list and the trade history on a real display against the
// simulated broker (demo01): the account's trades through the PIN gate, a
// second reply without duplicates, the sums, the wrong PIN, the history of
// the account selected last while the first reply is held, two panels on two
// accounts at once, the exports read back, the saved state and the
// screenshots.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "engine/TIKOProClass.h"
#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/TradeHistoryRequests.h"
#include "engine/accountdata/TradeListReply.h"
#include "engine/display/Display.h"
#include "engine/requests/account_threads.h"
#include "panels/account/TradeHistory.h"
#include "panels/account/TradeList.h"
#include "panels/account/core/TradeHistoryRows.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tests/panels/account/WithdrawalGuiFixture.h"
#include "tests/support/RequestPolling.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ListFailureLine.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/XlsxWorkbook.h"

namespace trade_list_test
{
/// 5 March 2025, 10:00 local time.
wxDateTime FifthOfMarch()
{
    // A fixed clock lets the export tests know in advance what the date gives, such as the file
    // TradeList_2025_03_05.xlsx and the sheet 2025_03_05.
    return wxDateTime(5, wxDateTime::Mar, 2025, 10, 0, 0);
}

// One frame holds the panels a test opens, stacked in a vertical sizer. FetchTradeList() stands in
// for the main window, so a trade list's request, the engine's processing and the later reload all
// run as in the program, while m_Asked records the accounts asked for.
class TradePanelsTest : public WithdrawalGuiFixture
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Trades", wxPoint(30, 30), wxSize(900, 330));
        m_Sizer = new wxBoxSizer(wxVERTICAL);
        m_Frame->SetSizer(m_Sizer);
        m_Frame->Show();
    }

    void TearDown() override
    {
        // wxWidgets deletes a destroyed frame later, from its event loop, so the pump gives the
        // panels a chance to go while the engine objects they refer to still exist.
        m_Frame->Destroy();
        PumpEvents();
    }

    /// What the main window does for a trade list: fetch the account's list
    /// with the engine's worker, read a status-200 reply and reload every
    /// open trade list with the account in its picker, later.
    void FetchTradeList(const std::string& account)
    {
        // Recorded before the request runs, so a test sees the account even if the reply is not a
        // 200.
        m_Asked.push_back(account);
        OwnedRequest<thread_wrapper::tradelistthread> request;
        TradeListReply::PrepareTradeList(*request, m_Engine.GetServers(), m_Engine.GetSession(), account);
        RunToDone(*request);
        // Another status leaves the engine's table as it was, but the lists below are still
        // reloaded from it.
        if (request->m_Code == 200)
            m_Engine.ProcessTradeList(account, request->m_Response);
        // CallAfter() posts the reload to the list's own event queue. It therefore runs after this
        // function has returned to the list that called it, and a test must pump events before it
        // looks at the rows.
        for (TradeList* list : m_Lists)
            list->CallAfter(
                [list]
                {
                    // The picker may hold an account followed by a name, as in "X - NAME", which
                    // gives "X". Text without a blank comes back whole, and an empty picker is
                    // skipped.
                    const wxString shown = list->GetAccountText().BeforeFirst(' ');
                    if (!shown.empty())
                        list->ReloadAccount(shown, 100);
                });
    }

    TradeList* OpenList()
    {
        // The frame owns the list as its wx parent. The callback holds this fixture, so the list
        // must not ask for a fetch after the fixture is gone.
        auto* list = new TradeList(
            m_Frame, [this](const std::string& account) { FetchTradeList(account); }, m_Engine.GetServers(),
            m_Engine.GetSession(), m_Engine.GetAccounts(), m_Engine.GetAccountData(), m_Engine.GetReference(),
            m_Engine.GetDisplay().GetNumberLocale());
        list->SetClock(FifthOfMarch);
        // FetchTradeList() posts to the pointers kept here, so a test that destroys a list must
        // take it out first.
        m_Lists.push_back(list);
        Place(list);
        return list;
    }

    TradeHistory* OpenHistory()
    {
        // The history gets no fetch callback, unlike the trade list: it sends its viewHistoryTrade
        // request itself, and FetchTradeList() plays no part in it.
        auto* history = new TradeHistory(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(),
                                         m_Engine.GetAccounts(), m_Engine.GetAccountData(),
                                         m_Engine.GetReference(), m_Engine.GetDisplay().GetNumberLocale());
        history->SetClock(FifthOfMarch);
        Place(history);
        return history;
    }

    void Place(wxWindow* panel)
    {
        // Proportion 1 for each panel shares the frame's height equally, so two open panels both
        // stay visible.
        m_Sizer->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        PumpEvents();
    }

    // The row view gives the rows as the grid shows them, which can differ from the table in order
    // and number.
    static GridRowView& Rows(const CustomGrid& grid) { return grid.GetGridTable()->GetRowView(); }

    /// The grid shows `count` rows of a table that holds as many.
    static bool Shows(CustomGrid& grid, DataTable& table, int count)
    {
        // The lock is taken inside the condition and let go between two polls, so whatever fills
        // the table can get at it while events are pumped. The grid may have more rows than the
        // table, hence the >=, but the shown rows must match exactly.
        return PumpUntil(
            [&]
            {
                DataTable::ScopedLock lock(table);
                return table.GetRowCount() == count && grid.GetNumberRows() >= count &&
                       static_cast<int>(Rows(grid).GetShownRows().size()) == count;
            });
    }

    /// The shown text of each row by its first column's text.
    static std::map<std::string, std::vector<std::string>> Shown(const CustomGrid& grid, int keyColumn)
    {
        // Two rows with the same key would end up as one entry. Callers therefore check the number
        // of rows with Shows() as well, or a duplicate could pass unseen.
        std::map<std::string, std::vector<std::string>> rows;
        GridRowView& view = Rows(grid);
        for (int row = 0; row < static_cast<int>(view.GetShownRows().size()); ++row)
        {
            std::vector<std::string> cells;
            // The cells run over all the grid's columns, so an index into the result is the grid's
            // own column number.
            for (int column = 0; column < grid.GetNumberCols(); ++column)
                cells.push_back(view.GetCellText(row, column));
            rows[view.GetCellText(row, keyColumn)] = cells;
        }
        return rows;
    }

    /// The account's history as a fetch of the test's own reads it.
    std::map<std::string, std::string> HistoryOf(const std::string& account)
    {
        // A table of its own leaves the panel's rows alone, but the request still reaches the
        // simulator and counts in Sent("viewHistoryTrade").
        DataTable history;
        TableSchemas::DeclareTradeHistory(history);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in
        // a function that returns a map.
        EXPECT_EQ(TradeHistoryRequests::ViewHistoryTrade(m_Engine.GetServers(), m_Engine.GetSession(),
                                                         history, account),
                  1);
        std::map<std::string, std::string> stocks;
        DataTable::ScopedLock lock(history);
        for (int position = 0; position < history.GetRowCount(); ++position)
        {
            std::string number;
            std::string stock;
            // Column 0 of this schema is the trade number. The panel's grid puts the date first,
            // so StocksShown() takes the number from column 1. The stock is in column 2 in both.
            history.GetRow(position)->GetString(0, number);
            history.GetRow(position)->GetString(2, stock);
            stocks[number] = stock;
        }
        return stocks;
    }

    /// Trade number -> stock of what `history` shows.
    static std::map<std::string, std::string> StocksShown(TradeHistory& history)
    {
        std::map<std::string, std::string> stocks;
        for (const auto& [number, cells] : Shown(*history.GetGrid(), 1))
            stocks[number] = cells[2];
        return stocks;
    }

    static std::vector<XlsxValue> Texts(std::initializer_list<const char*> texts)
    {
        std::vector<XlsxValue> values;
        for (const char* text : texts)
            values.emplace_back(std::string(text));
        return values;
    }

    TempWorkDir m_Dir;
    wxFrame* m_Frame = nullptr;
    wxBoxSizer* m_Sizer = nullptr;
    // Not owned: the frame deletes the panels.
    std::vector<TradeList*> m_Lists;
    // The accounts passed to FetchTradeList(), in order and with repeats.
    std::vector<std::string> m_Asked;
};

// Follows one account from the saved state to the rows and sums, then feeds a reply that must
// change nothing, and last tries an empty picker.
TEST_F(TradePanelsTest, AVerifiedAccountsTradeListShowsItsTradesOnceAndSumsTheBuysAndTheSells)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    TradeList& list = *OpenList();
    EXPECT_EQ(list.WindowType, 19);
    // The saved state is the account followed by the grid's settings in brackets, here with no
    // settings.
    EXPECT_TRUE(list.SetParam(wxString(Regular) + "[]"));
    EXPECT_EQ(Sent("storePin"), 0u) << "a verified account is not checked";
    // No pump is needed before this check: the callback runs inside SetParam(), and
    // FetchTradeList() returns after its request is done.
    EXPECT_EQ(m_Asked, std::vector<std::string>{Regular});
    CustomGrid& grid = *list.GetGrid();
    ASSERT_TRUE(Shows(grid, list.GetTradeTable(), 3));
    EXPECT_EQ(list.m_AccountCombo->GetValue(), Regular);
    EXPECT_EQ(grid.GetColLabelValue(0), "IDX Number");
    EXPECT_EQ(grid.GetColLabelValue(7), "S Val");

    // UNVR bought at market (the previous close) and ICBP bought; TLKM sold.
    const auto rows = Shown(grid, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at("610002")[2], "TLKM");
    EXPECT_EQ(rows.at("610002")[3], "S");
    EXPECT_EQ(rows.at("610003")[3], "B");
    double buys = 0;
    double sells = 0;
    {
        // The expected sums come from the engine's table and not from the panel's copy, so an
        // error in copying would show as a difference.
        const TopicTablePtr engine = TradeListReply::TradeListTable(m_Engine.GetAccountData(), Regular);
        DataTable::ScopedLock lock(engine->Table);
        for (int position = 0; position < engine->Table.GetRowCount(); ++position)
        {
            double value = 0;
            std::string side;
            engine->Table.GetRow(position)->GetString(3, side);
            // A buy has its value in column 6 and a sell in column 7, the columns shown as B Val
            // and S Val.
            engine->Table.GetRow(position)->GetDouble(side == "B" ? 6 : 7, value);
            (side == "B" ? buys : sells) += value;
        }
    }
    // The one sell is 3 lots of 100 shares at 3130, which makes 939000.
    EXPECT_DOUBLE_EQ(sells, 3130.0 * 3 * 100);
    // Polled, because the total may be worked out after the rows have appeared.
    EXPECT_TRUE(PumpUntil([&] { return Rows(grid).GetSummaryValue(6) == buys; })) << "sells add 0 to B Val";
    EXPECT_DOUBLE_EQ(Rows(grid).GetSummaryValue(7), sells);

    // A second reply, and a refresh of the picker's account: the same rows, no duplicates.
    m_Sim.NextReply("viewTradeDone", 200,
                    R"({"data":["610003","09:31:08","ICBP",11350,1,0]})"
                    "\n"
                    R"({"data":["","10:00:00","BBRI",4600,1,0]})"
                    "\n");
    // The picker's text as it reads with a name behind the account. The refresh must ask for the
    // part before the first blank.
    list.m_AccountCombo->SetText(wxString(Regular) + " - BUDI SANTOSO");
    wxCommandEvent refresh(wxEVT_BUTTON, TradeListUI::RefreshId);
    list.GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(m_Asked, (std::vector<std::string>{Regular, Regular})) << "up to the first blank";
    // The three old rows already satisfy Shows(), so the posted reload needs time to run first.
    // Without this pump the check below could pass on the rows from before.
    PumpEvents(20);
    // The queued reply repeats trade 610003 and has a BBRI line with an empty number. Neither may
    // add a row, so three remain.
    ASSERT_TRUE(Shows(grid, list.GetTradeTable(), 3));
    EXPECT_EQ(Shown(grid, 0), rows);

    // An empty picker does nothing.
    list.m_AccountCombo->SetText("");
    list.GetEventHandler()->ProcessEvent(refresh);
    // Still the two fetches from before.
    EXPECT_EQ(m_Asked.size(), 2u);
}

// Both PINs go through the broker's check. The wrong one must end in a message with no fetch, the
// right one in a fetch with no further message.
TEST_F(TradePanelsTest, AnUnverifiedAccountPromptsTheRightPinFetchesAndAWrongOneSaysInvalidPin)
{
    TradeList& list = *OpenList();
    AnswerPins("111111");
    list.SelectAccount(Regular);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(LastMessage().text, "Invalid Pin");
    EXPECT_EQ(LastMessage().caption, "Pin Status");
    EXPECT_TRUE(m_Asked.empty()) << "nothing is fetched";

    AnswerPins(Pin);
    list.SelectAccount(Regular);
    // The fetch follows the PIN's reply, so it is waited for and not expected at once.
    ASSERT_TRUE(PumpUntil([&] { return !m_Asked.empty(); }));
    // One check for each prompt: the wrong PIN was sent to the broker too, not turned down
    // locally.
    EXPECT_EQ(Sent("storePin"), 2u);
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), Regular);
    EXPECT_TRUE(Shows(*list.GetGrid(), list.GetTradeTable(), 3));
    // Still just the "Invalid Pin" box from the first try.
    EXPECT_EQ(m_Capture.Messages().size(), 1u);
}

// Each fetch posts a reload to both lists. A list must take the account from its own picker, or
// the reply for the second account would replace the rows of the first.
TEST_F(TradePanelsTest, OneReplyReloadsEveryTradeListWithItsOwnAccount)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    m_Engine.GetAccounts().SetPinValid(Syariah, 1);
    TradeList& regular = *OpenList();
    TradeList& syariah = *OpenList();
    regular.SetParam(wxString(Regular) + "[]");
    syariah.SetParam(wxString(Syariah) + "[]");
    ASSERT_TRUE(Shows(*regular.GetGrid(), regular.GetTradeTable(), 3));
    EXPECT_EQ(syariah.GetAccount(), Syariah);
    DataTable::ScopedLock lock(syariah.GetTradeTable());
    // Compared with the engine's table for the account and not with a fixed number, so the test
    // does not depend on how many trades the simulator has for it.
    EXPECT_EQ(syariah.GetTradeTable().GetRowCount(),
              TradeListReply::TradeListTable(m_Engine.GetAccountData(), Syariah)->Table.GetRowCount())
        << "each list copies its own account's table";
}

TEST_F(TradePanelsTest, TheTradeListExportIsReadBackAndItsStateComesBack)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    TradeList& list = *OpenList();
    list.SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(*list.GetGrid(), list.GetTradeTable(), 3));
    list.ExportXLS();
    // The path is relative, so the export is looked for under the current working directory.
    const std::filesystem::path file = std::filesystem::path("Exports") / "TradeList_2025_03_05.xlsx";
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(LastMessage().caption, "Done");
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load(file.string(), error)) << error;
    const XlsxWorkbook::Sheet* sheet = book.FindSheet("2025_03_05");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetRow(0), Texts({"Account", Regular}));
    EXPECT_EQ(sheet->GetRow(1),
              Texts({"IDX Number", "Time", "Stock", "B/S", "Price", "Vol", "B Val", "S Val"}));
    // The account line, the header and three trades.
    ASSERT_EQ(sheet->GetRowCount(), 5);
    // Trade numbers are written as text, not as numeric cells.
    EXPECT_EQ(sheet->GetRow(2).at(0), XlsxValue(std::string("610001")));

    // A changed column width gives the saved state something to carry over to the second list.
    list.GetGrid()->SetColSize(2, 97);
    const wxString state = list.GetParam();
    EXPECT_TRUE(state.StartsWith(wxString(Regular) + "[")) << state;
    TradeList& again = *OpenList();
    // Cleared so that the check below sees the second list's fetch alone.
    m_Asked.clear();
    EXPECT_TRUE(again.SetParam(state));
    // Saving right after restoring must give the same text, or the state would drift from one
    // session to the next.
    EXPECT_EQ(again.GetParam(), state);
    EXPECT_EQ(again.GetGrid()->GetColSize(2), 97);
    EXPECT_EQ(m_Asked, std::vector<std::string>{Regular});

    // An account the user lacks, and none: the current account.
    m_Engine.GetAccounts().SetPinValid(Syariah, 1);
    // The PIN is marked valid before the account becomes current. Without that, falling back to it
    // would bring up the PIN prompt.
    m_Engine.SetCurrentAccount(Syariah);
    for (const char* saved : {"9999X9999[]", ""})
    {
        m_Asked.clear();
        EXPECT_TRUE(again.SetParam(saved));
        EXPECT_EQ(m_Asked, std::vector<std::string>{Syariah}) << saved;
    }
}

TEST_F(TradePanelsTest, TheHistoryShowsSharesLotsAndValuesAndItsExportIsReadBack)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    TradeHistory& history = *OpenHistory();
    EXPECT_EQ(history.WindowType, 28);
    // This fetch of the test's own is the first of the two viewHistoryTrade requests counted
    // below; the panel's is the second.
    const std::map<std::string, std::string> expected = HistoryOf(Regular);
    ASSERT_EQ(expected.size(), 31u);
    // The history's state is the bare account, without the brackets of a trade list.
    EXPECT_TRUE(history.SetParam(Regular));
    CustomGrid& grid = *history.GetGrid();
    ASSERT_TRUE(Shows(grid, history.GetHistoryTable(), 31));
    EXPECT_EQ(StocksShown(history), expected);
    EXPECT_EQ(history.GetParam(), Regular);
    EXPECT_EQ(Sent("viewHistoryTrade"), 2u);
    {
        DataTable& shown = history.GetHistoryTable();
        DataTable::ScopedLock lock(shown);
        for (int position = 0; position < shown.GetRowCount(); ++position)
        {
            const DataRow& row = *shown.GetRow(position);
            float price = 0;
            int shares = 0;
            int lots = 0;
            double value = 0;
            row.GetFloat(TradeHistoryRows::Price, price);
            row.GetInt(TradeHistoryRows::Volume, shares);
            row.GetInt(TradeHistoryRows::VolumeLots, lots);
            row.GetDouble(TradeHistoryRows::Value, value);
            // Integer division, so a part of a lot is dropped: 250 shares would be 2 lots.
            EXPECT_EQ(lots, shares / 100);
            // The cast makes the product a double. An int times a float would be worked out as a
            // float and could lose the last digits of a large value.
            EXPECT_DOUBLE_EQ(value, static_cast<double>(shares) * price);
        }
    }
    {
        DataTable& engine = m_Engine.GetAccountData().GetTradeHistoryTable();
        DataTable::ScopedLock lock(engine);
        EXPECT_EQ(engine.GetRowCount(), 31) << "the engine's table is filled too";
    }

    history.ExportXLS();
    // The date is in the sheet's name here and not in the file's.
    const std::filesystem::path file = std::filesystem::path("Exports") / "TradeHistory.xlsx";
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load(file.string(), error)) << error;
    const XlsxWorkbook::Sheet* sheet = book.FindSheet("2025_03_05");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetRow(0), Texts({"Account", Regular}));
    EXPECT_EQ(sheet->GetRow(1), Texts({"Trans Date", "Trade Number", "Stock", "B/S", "Price", "Vol (Shares)",
                                       "Vol (Lot)", "Value"}));
    // The account line, the header and 31 trades.
    EXPECT_EQ(sheet->GetRowCount(), 33);
}

// The held reply comes in after the second account is on display, the order in which a late reply
// could overwrite newer rows.
TEST_F(TradePanelsTest, AnotherAccountWhileTheFirstReplyIsHeldShowsOnlyTheSecondAccountsTrades)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    m_Engine.GetAccounts().SetPinValid(Syariah, 1);
    // Read before HoldNext(), or this fetch would be the one held and the test would wait here for
    // a reply that is not released.
    const std::map<std::string, std::string> syariah = HistoryOf(Syariah);
    TradeHistory& history = *OpenHistory();
    m_Sim.HoldNext("viewHistoryTrade");
    history.SelectAccount(Regular);
    // The first request must have reached the simulator before the second account is selected, or
    // the hold could catch the second one instead.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("viewHistoryTrade") == 1; }));
    history.SelectAccount(Syariah);
    EXPECT_EQ(history.GetAccount(), Syariah);
    // The first reply is still held at this point, so IsFetching() has to follow the newest
    // request and not any that is out.
    ASSERT_TRUE(PumpUntil([&] { return !history.IsFetching(); }));
    ASSERT_TRUE(Shows(*history.GetGrid(), history.GetHistoryTable(), static_cast<int>(syariah.size())));
    EXPECT_EQ(StocksShown(history), syariah);
    m_Sim.Release("viewHistoryTrade");
    // Gives the released reply time to arrive. Without it, the check below would pass before there
    // was anything to drop.
    PumpEvents(20);
    EXPECT_EQ(StocksShown(history), syariah) << "the first reply is dropped";
    DataTable::ScopedLock lock(history.GetHistoryTable());
    // The table is checked as well as the grid, since rows could be added to it without being
    // shown yet.
    EXPECT_EQ(history.GetHistoryTable().GetRowCount(), static_cast<int>(syariah.size()));
}

TEST_F(TradePanelsTest, AHistoryThatFailsShowsNoRowsAndSaysWhyInItsLine)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    TradeHistory& history = *OpenHistory();
    history.SelectAccount(Regular);
    // The panel starts with 31 rows, so the empty grid later is the work of the failed fetch.
    ASSERT_TRUE(Shows(*history.GetGrid(), history.GetHistoryTable(), 31));
    // A gateway's page with a line the reader would take: no status 200, no rows.
    m_Sim.NextReply("viewHistoryTrade", 502, R"(["2026-12-18 09:00:00","X1","BBRI","0",4600,100,10])");
    wxCommandEvent refresh(wxEVT_BUTTON, TradeHistoryUI::RefreshId);
    history.GetEventHandler()->ProcessEvent(refresh);
    // The flag alone could be read before the second request starts. The count proves that it went
    // out, the flag that it has ended.
    ASSERT_TRUE(PumpUntil([&] { return Sent("viewHistoryTrade") == 2u && !history.IsFetching(); }));
    EXPECT_TRUE(Shows(*history.GetGrid(), history.GetHistoryTable(), 0));
    EXPECT_TRUE(m_Capture.Messages().empty()) << "said in the panel, not in a box";
    // True only if the line and all its parents are visible, so a line set in a hidden panel would
    // not pass.
    EXPECT_TRUE(history.GetFailureLine().IsShownOnScreen());
    EXPECT_EQ(history.GetFailureLine().GetLabel(), "The fetch failed. The server answered with status 502.");
    DataTable& engine = m_Engine.GetAccountData().GetTradeHistoryTable();
    DataTable::ScopedLock lock(engine);
    EXPECT_EQ(engine.GetRowCount(), 0) << "the engine's table is emptied as after a failed fetch";
}

TEST_F(TradePanelsTest, TwoHistoriesOnTwoAccountsFetchedAtOnceEachShowTheirOwn)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    m_Engine.GetAccounts().SetPinValid(Syariah, 1);
    const std::map<std::string, std::string> regular = HistoryOf(Regular);
    const std::map<std::string, std::string> syariah = HistoryOf(Syariah);
    // With equal histories, rows that ended up in the wrong panel would go unnoticed.
    ASSERT_NE(regular, syariah);
    TradeHistory& first = *OpenHistory();
    TradeHistory& second = *OpenHistory();
    // No events are pumped between the two selections, so the second fetch starts before the first
    // reply can be handled.
    first.SelectAccount(Regular);
    second.SelectAccount(Syariah);
    ASSERT_TRUE(PumpUntil([&] { return !first.IsFetching() && !second.IsFetching(); }));
    ASSERT_TRUE(Shows(*first.GetGrid(), first.GetHistoryTable(), static_cast<int>(regular.size())));
    ASSERT_TRUE(Shows(*second.GetGrid(), second.GetHistoryTable(), static_cast<int>(syariah.size())));
    EXPECT_EQ(StocksShown(first), regular);
    EXPECT_EQ(StocksShown(second), syariah);
}

TEST_F(TradePanelsTest, Screenshots)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    TradeList& list = *OpenList();
    list.ApplyTheme("Dark");
    list.SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(*list.GetGrid(), list.GetTradeTable(), 3));
    // Lets the grid finish painting before the picture is taken.
    PumpEvents(20);
    EXPECT_FALSE(SaveScreenshot(m_Frame, "trade-list").empty());

    // Taken out of the sizer so that the history opened next has the whole frame to itself.
    m_Sizer->Detach(&list);
    list.Destroy();
    // The pointer must go along with the list, or a later fetch would post to a destroyed panel.
    m_Lists.clear();
    TradeHistory& history = *OpenHistory();
    history.ApplyTheme("Dark");
    history.SetParam(Regular);
    ASSERT_TRUE(Shows(*history.GetGrid(), history.GetHistoryTable(), 31));
    PumpEvents(20);
    EXPECT_FALSE(SaveScreenshot(m_Frame, "trade-history").empty());
}
} // namespace trade_list_test
