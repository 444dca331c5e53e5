// The financial report and comparison windows on a real display against the
// simulated broker's report service: what they send, what they show, their
// exports and their failures.
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "panels/research/CompareFinance.h"
#include "panels/research/ComparePage.h"
#include "panels/research/FinancialReport.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"
#include "ui/GridExcelExport.h"
#include "ui/core/NumberText.h"
#include "ui/core/XlsxWorkbook.h"

namespace finance_panels_test
{
// Drives the two finance windows through the events a user would cause and checks the outcome in
// the requests the simulator recorded, the model's display table, the grid, the message boxes and
// the exported workbook. The fixture sets up the engine and the stock list first; a test then
// creates a panel, picks stock and period, and fires Go, which pumps events until the reply has
// been dealt with. Model values can be read right after Go, but grid cells need Settle first,
// because the grid catches up with the display table separately. The second fixture repeats these
// steps for the comparison window, where each page supplies one column of a single grid.
constexpr const char* kBase = "/api/v1/financereport";

/// The engine pointed at the test's simulator (no login: the report service
/// takes none), its stock list known to the pickers, and a frame for the
/// panel under test.
class FinancePanelsTest : public LoginSimFixture
{
protected:
    FinancePanelsTest()
    {
        // Sent() cuts this same kBase off the recorded paths, so the address set here and the
        // filter there have to stay on one constant.
        m_Engine.GetServers().SetFinanceReportBase(m_Sim.Url(kBase));
        DataTable& stocks = m_Engine.GetReference().GetStockListTable();
        for (const auto& [code, name] : std::vector<std::pair<std::string, std::string>>{
                 {"BBCA", "Bank Central Asia Tbk."},
                 {"BBRI", "Bank Rakyat Indonesia (Persero) Tbk."},
                 {"TLKM", "Telkom Indonesia (Persero) Tbk."},
                 {"UNVR", "Unilever Indonesia Tbk."}})
        {
            // Taken anew for each row and held from BeginRow to CommitRow, so a row is filled and
            // committed under one lock.
            DataTable::ScopedLock lock(stocks);
            DataRow* row = stocks.BeginRow();
            row->SetString(StockListColumn::Code, code);
            row->SetString(StockListColumn::Name, name);
            stocks.CommitRow();
        }
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Finance", wxPoint(20, 20), wxSize(1280, 720));
        m_Frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    }

    ~FinancePanelsTest() override
    {
        // Destroying a top-level window only schedules its deletion; pumping lets it happen here,
        // while the engine objects handed to the panels still exist. The base fixture is torn down
        // only after this body has run.
        m_Frame->Destroy();
        PumpEvents();
    }

    // Returns the pointer it was given, with its concrete type, so a panel can be created and
    // shown in one expression. The frame is the panel's parent and owns it, so tests don't delete
    // it. Layout is called because adding a window to a sizer does not size it.
    template <typename Panel>
    Panel* Show(Panel* panel)
    {
        panel->ApplyTheme("Default");
        m_Frame->GetSizer()->Add(panel, 1, wxEXPAND);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents(10);
        return panel;
    }

    FinancialReport* NewReport()
    {
        return Show(new FinancialReport(m_Frame, m_Engine.GetServers(), m_Engine.GetReference(),
                                        m_Engine.GetAccounts(), CommaLocale()));
    }

    CompareFinance* NewCompare()
    {
        return Show(new CompareFinance(m_Frame, m_Engine.GetServers(), m_Engine.GetReference(),
                                       m_Engine.GetAccounts(), CommaLocale()));
    }

    /// The requests the report service received, as path and query.
    std::vector<std::string> Sent() const
    {
        // A request counts when its path starts with kBase; the rest is returned in the order
        // received, with "?" only where there is a query. "/api/v1/financereport/newFR/every/BBCA"
        // becomes "/newFR/every/BBCA". Requests made by NewestPrice match too.
        std::vector<std::string> sent;
        for (const SimRequest& request : m_Sim.Received())
            if (request.path.rfind(kBase, 0) == 0)
                sent.push_back(request.path.substr(std::string(kBase).size()) +
                               (request.query.empty() ? "" : "?" + request.query));
        return sent;
    }

    /// Go with `stock` picked (empty: none) and waits for the reply.
    static void Go(FinancialReport& panel, const wxString& stock)
    {
        // The event is handled before ProcessEvent returns, so a fetch it starts is already
        // visible to IsFetching() when the wait begins. If the panel finds nothing to fetch, the
        // wait has nothing to wait for. A timeout ends only this helper: the failure is recorded,
        // and the calling test runs on.
        panel.m_BoardPanel->SetStock(stock);
        BoardPanelGoEvent go(wxID_ANY);
        panel.GetEventHandler()->ProcessEvent(go);
        ASSERT_TRUE(PumpUntil([&] { return !panel.IsFetching(); }));
    }

    /// Waits until the grid shows every row of the panel's display table.
    static void Settle(CustomGrid& grid, const DataTable& display)
    {
        // All three conditions matter: the row counts could agree while a refresh is still
        // running, and an empty grid would match an empty table at once without the last one. The
        // display must therefore get at least one row, or this times out. The lock is released
        // between the checks.
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                DataTable::ScopedLock lock(display);
                return !grid.IsRefreshBusy() && grid.GetNumberRows() == display.GetRowCount() &&
                       display.GetRowCount() > 0;
            }));
        PumpEvents(5);
    }

    /// The texts of the display row of `key` in its value columns.
    static std::vector<std::string> Shown(FinancialStatementModel& model, const std::string& key, int columns)
    {
        // Without a row for `key` the result has no elements; with one it has exactly `columns`
        // texts, blank where a cell holds nothing. Callers rely on that difference to tell a
        // missing row from an empty one.
        std::vector<std::string> texts;
        DataTable& display = *model.GetDisplayTable();
        DataTable::ScopedLock lock(display);
        const DataRow* row = display.FindRow(key);
        for (int k = 0; row != nullptr && k < columns; ++k)
        {
            std::string text;
            row->GetString(StatementColumn::FirstValue + k, text);
            texts.push_back(text);
        }
        return texts;
    }

    /// The newest "STCK_PRICE" the simulator serves for `stock`.
    double NewestPrice(const std::string& stock) const
    {
        // Asks the simulator directly, past the panel and its model, so the expected value does
        // not depend on the code under test. The price is looked up by name in the first period of
        // the reply, and -1 means the item was not there.
        const HttpReply reply = HttpGet(m_Sim.Url(std::string(kBase) + "/newFR/auto/" + stock), {},
                                        m_Engine.GetTransferSettings());
        rapidjson::Document json;
        json.Parse(reply.body.c_str());
        for (const rapidjson::Value& item : json[0]["data"].GetArray())
            if (std::string(item["name"].GetString()) == "STCK_PRICE")
                return item["value"].GetDouble();
        return -1;
    }

    TempWorkDir m_WorkDir;
    wxFrame* m_Frame = nullptr;
};

// Three phases on one panel: a first load, repeated Go presses that must send nothing, and a
// changed period that must send exactly one more request.
TEST_F(FinancePanelsTest, GoFillsEveryPeriodOnceAndAgainOnlyForAnotherPeriod)
{
    FinancialReport* panel = NewReport();
    EXPECT_EQ(panel->WindowType, 31);
    EXPECT_EQ(panel->GetParam(), "");
    EXPECT_EQ(panel->m_PeriodChoice->GetStringSelection(), "every");
    Go(*panel, "BBCA");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"/newFR/every/BBCA"}));
    for (const SimRequest& request : m_Sim.Received())
        EXPECT_FALSE(request.HasHeader("Cookie"));
    EXPECT_EQ(panel->GetPeriodCount(), 12);
    // One column more than there are periods: 4Q 2024 back to 1Q 2022 is three years of four
    // quarters, indexes 0 to 11, so index 12 has to be blank.
    const std::vector<std::string> periods = Shown(panel->GetModel(), "Period", 13);
    EXPECT_EQ(periods.front(), "4Q 2024");
    EXPECT_EQ(periods[11], "1Q 2022");
    EXPECT_EQ(periods[12], "");
    // Kept now because the later "auto" load replaces the model's values; it is compared at the
    // very end.
    const double newest = panel->GetModel().ValueOf("STCK_PRICE", 0);
    CustomGrid* grid = panel->GetGrid();
    Settle(*grid, *panel->GetModel().GetDisplayTable());
    // Every row of the layout: BBCA carries every item.
    EXPECT_EQ(grid->GetNumberRows(), 59);
    EXPECT_EQ(grid->GetCellValue(0, 1), "Period");
    EXPECT_EQ(grid->GetCellValue(0, 2), "4Q 2024");
    SaveScreenshot(m_Frame, "fin-report");

    // The same stock and period: nothing is sent.
    Go(*panel, "BBCA");
    // With no stock picked the panel stays with BBCA, as the "auto" request further down shows, so
    // this Go also finds its data already loaded.
    Go(*panel, "");
    EXPECT_EQ(Sent().size(), 1u);
    // Another period acts at Go only.
    panel->m_PeriodChoice->SetStringSelection("auto");
    // Gives anything the new selection may have queued a chance to run before the requests are
    // counted.
    PumpEvents();
    EXPECT_EQ(Sent().size(), 1u);
    Go(*panel, "");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"/newFR/every/BBCA", "/newFR/auto/BBCA"}));
    EXPECT_EQ(panel->GetPeriodCount(), 4);
    // The fifth column was filled by the twelve-period load; blank now, it shows that a shorter
    // reply clears the columns it no longer uses.
    EXPECT_EQ(Shown(panel->GetModel(), "Period", 5).back(), "");
    // Asked last: it is a request of the service too.
    EXPECT_EQ(newest, NewestPrice("BBCA"));
}

// A missing item has two effects here: its own row disappears, while a row that depends on it
// stays and changes what it shows.
TEST_F(FinancePanelsTest, AStockWithoutAnItemShowsNoRowOfIt)
{
    FinancialReport* panel = NewReport();
    panel->m_PeriodChoice->SetStringSelection("9m");
    Go(*panel, "UNVR");
    EXPECT_EQ(panel->GetPeriodCount(), 3);
    EXPECT_FALSE(panel->GetModel().HasValues("EV/EBITDA"));
    EXPECT_TRUE(Shown(panel->GetModel(), "EV/EBITDA", 3).empty());
    // Without EV/EBITDA the row shows the net debt itself, with one decimal.
    const std::string shown = Shown(panel->GetModel(), "Net Debt to EBITDA", 1)[0];
    // The second character from the end must be the decimal point: in "1,234.5", seven characters
    // long, that is index 5. The text needs at least two characters for this.
    EXPECT_EQ(shown.substr(shown.size() - 2, 1), ".");
    // The row is in millions and rounded to one decimal, so it may differ from the model by up to
    // half of 0.1. A net debt of 1,234,560,000 is 1234.56 and shows as 1,234.6, which is 0.04
    // away.
    EXPECT_NEAR(ParseNumber(shown, CommaLocale()), panel->GetModel().ValueOf("Net Debt", 0) / 1e6, 0.05);
}

// Compares the saved workbook cell by cell with the grid, after checking the confirmation and the
// file name built from the stock.
TEST_F(FinancePanelsTest, TheExportHoldsWhatTheGridShows)
{
    FinancialReport* panel = NewReport();
    Go(*panel, "TLKM");
    CustomGrid* grid = panel->GetGrid();
    Settle(*grid, *panel->GetModel().GetDisplayTable());
    // Has to exist before the export event is processed, since the confirmation is raised while
    // that event is being handled.
    MessageBoxCapture messages;
    BoardPanelExportXLSEvent exportXls(wxID_ANY);
    panel->GetEventHandler()->ProcessEvent(exportXls);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].caption, "Done");
    EXPECT_NE(messages.Messages()[0].text.find("Saved to "), std::string::npos);
    EXPECT_NE(messages.Messages()[0].text.find("FinanceReport_TLKM.xlsx"), std::string::npos);

    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load("Exports/FinanceReport_TLKM.xlsx", error)) << error;
    // The sheet carries the name of the selected period, while the stock appears only in the file
    // name.
    const XlsxWorkbook::Sheet* sheet = book.FindSheet("every");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(std::get<std::string>(sheet->Get(0, 0)), "Description");
    // Sheet row 0 holds the column captions, so grid row r is sheet row r + 1 and a grid of 59
    // rows gives 60.
    ASSERT_EQ(sheet->GetRowCount(), grid->GetNumberRows() + 1);
    // The hidden "No." column is not written: grid column c is sheet column c - 1.
    for (int row = 0; row < grid->GetNumberRows(); ++row)
    {
        for (int column = 1; column < grid->GetNumberCols(); ++column)
        {
            // A cell that is not a string counts as empty text, so a value written as a number
            // would fail against the text in the grid.
            const XlsxValue& cell = sheet->Get(row + 1, column - 1);
            const std::string text =
                std::holds_alternative<std::string>(cell) ? std::get<std::string>(cell) : "";
            // The workbook reader drops a text of blanks alone (the separators' labels).
            const std::string shown = TrimSpaces(grid->GetCellValue(row, column).ToStdString());
            ASSERT_EQ(TrimSpaces(text), shown) << row << "," << column;
        }
    }
    // One TLKM quarter has no total assets: it shows 0.
    const std::vector<std::string> periods = Shown(panel->GetModel(), "Period", 12);
    // The loop below compares two conditions, so it checks both directions: 3Q 2023 must show "0",
    // and no other quarter may.
    const std::vector<std::string> assets = Shown(panel->GetModel(), "TOTAL_ASSETS", 12);
    for (size_t k = 0; k < periods.size(); ++k)
        EXPECT_EQ(assets[k] == "0", periods[k] == "3Q 2023") << periods[k];
}

// With no stock requested the file name would end in a bare underscore, which is the name looked
// for here. The user still gets exactly one message.
TEST_F(FinancePanelsTest, AnExportBeforeAnyRequestSavesNothingAndSaysSo)
{
    FinancialReport* panel = NewReport();
    MessageBoxCapture messages;
    BoardPanelExportXLSEvent exportXls(wxID_ANY);
    panel->GetEventHandler()->ProcessEvent(exportXls);
    EXPECT_FALSE(std::filesystem::exists("Exports/FinanceReport_.xlsx"));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, NothingShownText);
}

TEST_F(FinancePanelsTest, AHeldFetchIsDroppedForTheNextStock)
{
    FinancialReport* panel = NewReport();
    const std::string held = std::string(kBase) + "/newFR/every/BBCA";
    m_Sim.HoldNext(held);
    // The Go helper can't be used for this first request: it waits for the fetch to end, which the
    // hold prevents.
    panel->m_BoardPanel->SetStock("BBCA");
    BoardPanelGoEvent go(wxID_ANY);
    panel->GetEventHandler()->ProcessEvent(go);
    // Waiting until the simulator holds the request makes sure it is really under way when the
    // next stock is asked for.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(held) == 1; }));
    Go(*panel, "TLKM");
    // Released only after TLKM has loaded, so the BBCA reply comes last; the pump gives it time to
    // overwrite the model if it were still accepted.
    m_Sim.Release(held);
    PumpEvents(20);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"/newFR/every/BBCA", "/newFR/every/TLKM"}));
    EXPECT_FALSE(panel->IsFetching());
    EXPECT_EQ(panel->GetModel().ValueOf("STCK_PRICE", 0), NewestPrice("TLKM"));
    // Guards the check above: with equal prices it could not tell which stock's reply is in the
    // model.
    EXPECT_NE(NewestPrice("TLKM"), NewestPrice("BBCA"));
}

TEST_F(FinancePanelsTest, AFailedReplyIsShownAndTheSameGoAsksAgain)
{
    struct Case
    {
        const char* what;
        int status;
        const char* body;
        bool close;
        std::string message; // the start of what the user is told
    };
    const std::vector<Case> cases = {
        {"a server error", 500, "Internal Server Error", false, "FinanceReport: HTTP status 500"},
        {"not JSON", 200, "<html>maintenance</html>", false, "FinanceReport: 3"},
        {"no reply", 0, "", true, "FinanceReport: "},
    };
    const std::string path = std::string(kBase) + "/newFR/every/BBRI";
    // Every case gets its own panel and its own message capture, so neither a loaded stock nor an
    // earlier message carries over.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Sim.Reset();
        FinancialReport* panel = NewReport();
        // The failure is set for one request only; the second Go below gets the regular reply.
        if (c.close)
            m_Sim.FailNextGet(path);
        else
            m_Sim.NextReply(path, c.status, c.body);
        MessageBoxCapture messages;
        Go(*panel, "BBRI");
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text.rfind(c.message, 0), 0u) << messages.Messages()[0].text;
        EXPECT_EQ(messages.Messages()[0].caption, wxMessageBoxCaptionStr);
        EXPECT_FALSE(panel->GetModel().HasValues("STCK_PRICE"));
        // Counted relative to this point, so the check does not depend on how many requests
        // earlier cases left on record.
        const std::size_t sent = Sent().size();
        // After a successful load the same stock and period would send nothing. A failed one must
        // not count as loaded, so this Go asks again, fills the model and adds no message.
        Go(*panel, "BBRI");
        EXPECT_EQ(Sent().size(), sent + 1);
        EXPECT_TRUE(panel->GetModel().HasValues("STCK_PRICE"));
        EXPECT_EQ(messages.Messages().size(), 1u);
        panel->Destroy();
        PumpEvents();
    }
}

// Its Go hides the base fixture's Go, so inside these tests the name refers to the comparison
// window's button.
class CompareFinanceTest : public FinancePanelsTest
{
protected:
    /// The picker of `page` shows the stock, and its event carries `text`.
    static void Pick(CompareFinance& panel, int page, const wxString& text)
    {
        // The part before the first blank is the code: "BBCA - Bank Central Asia Tbk." gives
        // "BBCA", and a text without a blank, such as "BBRI", is taken whole. The event carries
        // the full text, so the page has to extract the code for its request itself.
        panel.GetPage(page).m_BoardPanel->SetStock(text.BeforeFirst(' '));
        BoardPanelStockEvent stock(0, text);
        panel.GetPage(page).GetEventHandler()->ProcessEvent(stock);
    }

    static void Go(CompareFinance& panel)
    {
        // Built as a real click, with the button's id and object, and processed at once, so the
        // pages are already waiting for replies when the wait begins.
        wxCommandEvent click(wxEVT_BUTTON, panel.m_GoButton->GetId());
        click.SetEventObject(panel.m_GoButton);
        panel.m_GoButton->GetEventHandler()->ProcessEvent(click);
        ASSERT_TRUE(PumpUntil([&] { return !panel.IsWaiting(); }));
    }
};

TEST_F(CompareFinanceTest, ThreeStocksAskForTheirQuarterOnceAndFillOneGrid)
{
    CompareFinance* panel = NewCompare();
    Pick(*panel, 0, "BBCA - Bank Central Asia Tbk.");
    Pick(*panel, 1, "BBRI");
    Pick(*panel, 2, "UNVR");
    // The index counts from 0: entry 1 with the year 2023 is sent as period=202306.
    panel->m_PeriodChoice->SetSelection(1);
    // ChangeValue sends no text event, unlike SetValue, so the requests can only come from Go.
    panel->m_YearText->ChangeValue("2023");
    Go(*panel);
    // The pages ask at once, so the requests arrive in any order.
    std::vector<std::string> sent = Sent();
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"/financeReportByPeriod?period=202306&stockcode=BBCA",
                                              "/financeReportByPeriod?period=202306&stockcode=BBRI",
                                              "/financeReportByPeriod?period=202306&stockcode=UNVR"}));
    FinancialStatementModel& model = panel->GetModel();
    EXPECT_EQ(Shown(model, "STOCK", 5), (std::vector<std::string>{"BBCA", "BBRI", "UNVR", "", ""}));
    // UNVR has no EV/EBITDA; the others have.
    const std::vector<std::string> ebitda = Shown(model, "EV/EBITDA", 5);
    EXPECT_NE(ebitda[0], "0.00");
    EXPECT_EQ(ebitda[2], "0.00");
    // The same row separates two cases: UNVR has a net debt, while page 3 has no stock and its
    // cell stays blank.
    EXPECT_NE(Shown(model, "Net Debt", 5)[2], "");
    EXPECT_EQ(Shown(model, "Net Debt", 5)[3], "");
    CustomGrid* grid = panel->GetGrid();
    Settle(*grid, *model.GetDisplayTable());
    EXPECT_EQ(grid->GetCellValue(0, 2), "BBCA");
    SaveScreenshot(m_Frame, "fin-compare");

    // Unchanged: the answers serve again and nothing is sent.
    Go(*panel);
    EXPECT_EQ(Sent().size(), 3u);
    Settle(*grid, *model.GetDisplayTable());
    EXPECT_EQ(Shown(model, "STOCK", 5), (std::vector<std::string>{"BBCA", "BBRI", "UNVR", "", ""}));
    // Another year asks each page again.
    panel->m_YearText->ChangeValue("2024");
    Go(*panel);
    sent = Sent();
    ASSERT_EQ(sent.size(), 6u);
    // The first three entries belong to the first Go and are left alone; only the new three can be
    // in any order. Sorted, UNVR comes last.
    std::sort(sent.begin() + 3, sent.end());
    EXPECT_EQ(sent.back(), "/financeReportByPeriod?period=202406&stockcode=UNVR");
}

TEST_F(CompareFinanceTest, PagesWithoutAStockAreNotAskedAndAFailedPageIsAskedAgain)
{
    CompareFinance* panel = NewCompare();
    Go(*panel);
    EXPECT_TRUE(Sent().empty());

    // Pages 1 and 3 leave gaps on purpose: a stock must appear in the column of its page, not in
    // the next free one.
    Pick(*panel, 1, "TLKM");
    Pick(*panel, 3, "BBCA");
    panel->m_PeriodChoice->SetSelection(3);
    MessageBoxCapture messages;
    // Stocks without a year: said, and nothing asked.
    Go(*panel);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Please fill in the year to compare.");
    EXPECT_TRUE(Sent().empty());
    panel->m_YearText->ChangeValue("2022");
    // Both requests share this path and differ only in their query, so whichever arrives first
    // gets the 503. The test can't know which page that will be.
    m_Sim.NextReply(std::string(kBase) + "/financeReportByPeriod", 503, "busy");
    Go(*panel);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[1].text, "FinanceReport: HTTP status 503");
    ASSERT_EQ(Sent().size(), 2u);
    // The failed page's column stays empty.
    const std::vector<std::string> stocks = Shown(panel->GetModel(), "STOCK", 5);
    // Adds two bools: a sum of 1 means exactly one of the two columns is empty, whichever it is.
    EXPECT_EQ(stocks[1].empty() + stocks[3].empty(), 1);

    Go(*panel);
    // Two requests plus one: only the failed page asks again, and the other keeps its answer.
    ASSERT_EQ(Sent().size(), 3u);
    EXPECT_EQ(Shown(panel->GetModel(), "STOCK", 5), (std::vector<std::string>{"", "TLKM", "", "BBCA", ""}));
    // A plain item such as PER is filled for TLKM although column 0 is empty. The derived row
    // checked next is blank in all five columns, those with a stock included.
    EXPECT_NE(Shown(panel->GetModel(), "PER", 5)[1], "");
    // Column 0 has no stock: no derived values at all.
    EXPECT_EQ(Shown(panel->GetModel(), "Net Debt", 5), (std::vector<std::string>(5)));
}
} // namespace finance_panels_test
