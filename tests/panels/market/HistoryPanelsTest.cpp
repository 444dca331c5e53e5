// The price-history and date-range broker summary windows on a real display
// against the simulated broker: what they send, what they show, their state
// texts and exports.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "panels/market/PriceHistory.h"
#include "panels/market/PriceHistory2.h"
#include "panels/market/StockSumFull.h"
#include "panels/market/StockSummaryFull.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/XlsxWorkbook.h"

namespace history_panels_test
{
// Adds one row under the table's lock, held from BeginRow to CommitRow, so a reader that takes the
// lock cannot meet a half-filled row. Only the code and the name are set, and a code already in
// the table is not looked for.
void AddStock(DataTable& table, const std::string& code, const std::string& name)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(StockListColumn::Code, code);
    row->SetString(StockListColumn::Name, name);
    table.CommitRow();
}

// Gives the day as eight digits, so 5 March 2024 becomes 20240305. State texts and price-history
// requests use this form, and comparing two dates through it ignores the time of day.
std::string Ymd(const wxDateTime& date)
{
    return date.Format("%Y%m%d").ToStdString();
}

/// demo01 logged in on the simulator, its stock list known to the pickers,
/// and a frame for the panel under test.
class HistoryPanelsTest : public LoginSimFixture
{
protected:
    HistoryPanelsTest()
    {
        login3thread worker;
        // EXPECT because a constructor cannot use ASSERT. A failed login is reported, but the rest
        // of the fixture is still built.
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        AddStock(m_Engine.GetReference().GetStockListTable(), "BBCA", "Bank Central Asia Tbk.");
        AddStock(m_Engine.GetReference().GetStockListTable(), "TLKM", "Telkom Indonesia Tbk.");
        m_Frame = new wxFrame(nullptr, wxID_ANY, "History", wxPoint(20, 20), wxSize(1280, 420));
        // Show() adds panels through GetSizer(), so the sizer must be set before the first panel
        // is made.
        m_Frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    }

    // Runs before the members and the base class are torn down. The panels were built with
    // references into the engine, so the frame and its children have to go while the engine still
    // exists.
    ~HistoryPanelsTest() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    // Hands back the panel with its own type, so a test can create and show it in one expression.
    // The frame is its parent and deletes it. A second call stacks another panel below the first
    // with an equal share of the height.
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

    // Takes the servers but no session, which matches the check below that its requests carry no
    // cookie.
    PriceHistory2* NewPriceHistory()
    {
        return Show(new PriceHistory2(m_Frame, m_Engine.GetServers(), m_Engine.GetReference(),
                                      m_Engine.GetAccounts(), CommaLocale()));
    }

    // Unlike the price history, this panel also gets the engine's session, and its requests are
    // expected to carry the session cookie.
    StockSummaryFull* NewSummary()
    {
        return Show(new StockSummaryFull(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(),
                                         m_Engine.GetReference(), m_Engine.GetAccounts(), CommaLocale()));
    }

    // Copies the matching requests out of the simulator's log in the order it lists them. The log
    // covers the whole test, so a size of 1 means one request since the test began, not since the
    // last step.
    std::vector<SimRequest> Requests(const std::string& name) const
    {
        std::vector<SimRequest> found;
        for (const SimRequest& request : m_Sim.Received())
            if (request.name == name)
                found.push_back(request);
        return found;
    }

    // Hands the Go event straight to the panel and returns when it has been handled. The button is
    // bypassed, so the dates stored in the bar count and not what the pickers show. Tests use this
    // to try stored dates that differ from the pickers.
    static void Go(wxWindow& panel)
    {
        BoardPanelGoEvent go(wxID_ANY);
        panel.GetEventHandler()->ProcessEvent(go);
    }

    /// A real click on the bar's Go.
    static void ClickGo(BoardPanel& bar)
    {
        // Screen coordinates are needed because the simulator moves the real pointer. The frame
        // must already be shown and laid out, or the centre worked out below would miss the
        // button.
        const wxRect go = bar.m_goButton->GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(go.GetPosition() + wxPoint(go.width / 2, go.height / 2));
        // Lets the button see the pointer arrive before the click is sent.
        PumpEvents();
        mouse.MouseClick();
        PumpEvents();
    }

    // The exports go to relative paths such as Exports/..., which the tests read back by the same
    // names.
    TempWorkDir m_WorkDir;
    wxFrame* m_Frame = nullptr;
};

// The state text is code, board, first day and last day joined by dots, such as
// BBCA.NG.20240304.20240317. Setting it must fill the bar, send the request without a Go, and read
// back as the same text.
TEST_F(HistoryPanelsTest, AStateTextAsksForItsDaysAndComesBack)
{
    PriceHistory2* panel = NewPriceHistory();
    const wxDateTime end = ExchangeToday();
    // Thirteen days back makes fourteen days with both ends counted. From Monday 4 to Sunday 17
    // March 2024, for example, there are ten weekdays, the row count expected below.
    const wxDateTime start = end - wxDateSpan::Days(13);
    const std::string state = "BBCA.NG." + Ymd(start) + "." + Ymd(end);
    ASSERT_TRUE(panel->SetParam(state));
    EXPECT_TRUE(panel->GetBar().m_boardNG->GetValue());
    EXPECT_EQ(Ymd(panel->GetBar().m_startDatePicker->GetValue()), Ymd(start));
    // This wait means something only because SetParam has raised the loading flag by the time it
    // returns. Otherwise it would pass at once and the row count would be read too early.
    ASSERT_TRUE(PumpUntil([&] { return !panel->GetHistory().IsLoading(); }));
    // Ten weekdays in any two weeks.
    EXPECT_EQ(panel->GetHistory().GetDays().GetRowCount(), 10);
    EXPECT_EQ(panel->GetParam().ToStdString(), state);
    const std::vector<SimRequest> sent = Requests("priceHistory");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "request=priceHistory&stockCode=BBCA&boardCode=NG&startDate=" + Ymd(start) +
                                "&endDate=" + Ymd(end));
    EXPECT_FALSE(sent[0].HasHeader("Cookie"));
    CustomGrid* grid = panel->GetHistory().GetGrid();
    // The days are in the panel's table before the grid has drawn them, so the grid needs a wait
    // of its own before the screenshot.
    ASSERT_TRUE(PumpUntil([&] { return grid->GetNumberRows() == 10 && !grid->IsRefreshBusy(); }));
    PumpEvents(10);
    SaveScreenshot(m_Frame, "price-history");
}

// Shows the two short forms of the state text. An empty text is accepted and asks for nothing,
// even after Go. A code alone sends a request whose board and date fields are present but empty.
TEST_F(HistoryPanelsTest, ACodeAloneSendsNoBoardOrDatesAndNothingSendsNothing)
{
    PriceHistory2* panel = NewPriceHistory();
    ASSERT_TRUE(panel->SetParam(""));
    // Cleared by hand so that Go finds no code, whatever the bar held before.
    panel->GetBar().m_stock.clear();
    Go(*panel);
    PumpEvents();
    EXPECT_FALSE(panel->GetHistory().IsLoading());
    EXPECT_TRUE(Requests("priceHistory").empty());

    ASSERT_TRUE(panel->SetParam("BBCA"));
    // The bar shows TN and today's date, yet the request body below leaves those fields empty:
    // what is displayed by default is not sent.
    EXPECT_TRUE(panel->GetBar().m_boardTN->GetValue());
    EXPECT_EQ(Ymd(panel->GetBar().m_endDatePicker->GetValue()), Ymd(ExchangeToday()));
    ASSERT_TRUE(PumpUntil([&] { return !panel->GetHistory().IsLoading(); }));
    const std::vector<SimRequest> sent = Requests("priceHistory");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "request=priceHistory&stockCode=BBCA&boardCode=&startDate=&endDate=");
    EXPECT_EQ(panel->GetHistory().GetDays().GetRowCount(), 0);
}

// Makes the second window's answer overtake the first one's. Were an answer handed to the wrong
// window, the fortnight would hold more than 250 days or the long range only ten.
TEST_F(HistoryPanelsTest, TwoWindowsLoadingAtOnceEachShowTheirOwnDays)
{
    PriceHistory2* year = NewPriceHistory();
    PriceHistory2* fortnight = NewPriceHistory();
    const wxDateTime today = ExchangeToday();
    // Must be set before the request is made, as it holds back the next priceHistory answer.
    m_Sim.HoldNext("priceHistory");
    year->SetParam("BBCA.RG.20000101." + Ymd(today));
    // The second request may start only when the first is the one being held. Without this wait
    // the hold could catch the fortnight's request instead.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("priceHistory") == 1; }));
    fortnight->SetParam("TLKM.RG." + Ymd(today - wxDateSpan::Days(13)) + "." + Ymd(today));
    ASSERT_TRUE(PumpUntil([&] { return !fortnight->GetHistory().IsLoading(); }));
    m_Sim.Release("priceHistory");
    ASSERT_TRUE(PumpUntil([&] { return !year->GetHistory().IsLoading(); }));
    EXPECT_EQ(fortnight->GetHistory().GetDays().GetRowCount(), 10);
    EXPECT_GT(year->GetHistory().GetDays().GetRowCount(), 250);
}

TEST_F(HistoryPanelsTest, TheExportHoldsTheGridsDays)
{
    PriceHistory2* panel = NewPriceHistory();
    const wxDateTime today = ExchangeToday();
    panel->SetParam("BBCA.RG." + Ymd(today - wxDateSpan::Days(13)) + "." + Ymd(today));
    ASSERT_TRUE(PumpUntil([&] { return !panel->GetHistory().IsLoading(); }));
    CustomGrid* grid = panel->GetHistory().GetGrid();
    // Waits for the grid to show all ten days before the export is started.
    ASSERT_TRUE(PumpUntil([&] { return grid->GetNumberRows() == 10 && !grid->IsRefreshBusy(); }));
    MessageBoxCapture messages;
    BoardPanelExportXLSEvent exportXls(wxID_ANY);
    // The workbook is opened directly after this call with no pumping between, so the export has
    // to be complete when the event returns.
    panel->GetEventHandler()->ProcessEvent(exportXls);
    const std::string name = ExchangeToday().Format("Exports/PriceHistory_%Y_%m_%d.xlsx").ToStdString();
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load(name, error)) << error;
    const XlsxWorkbook::Sheet* sheet = book.FindSheet("Price History");
    ASSERT_NE(sheet, nullptr);
    // std::get throws if the cell is not text, so this also checks the type of the cell.
    EXPECT_EQ(std::get<std::string>(sheet->Get(0, 0)), "Date");
    // One label row and ten days.
    EXPECT_EQ(sheet->GetRowCount(), 11);
    // Newest day first, under the label row.
    EXPECT_GT(std::get<std::string>(sheet->Get(1, 0)), std::get<std::string>(sheet->Get(2, 0)));
}

// In contrast to the price history, setting the state here only fills the bar, and the request
// waits for Go. A second Go during a running request must not send another.
TEST_F(HistoryPanelsTest, GoAsksForTheBrokersOfTheRangeOnce)
{
    StockSummaryFull* panel = NewSummary();
    panel->SetParam("BBCA.NG");
    EXPECT_TRUE(panel->GetBar().m_boardNG->GetValue());
    EXPECT_EQ(panel->GetParam().ToStdString(), "BBCA.NG");
    EXPECT_TRUE(Requests("stockSummary").empty());

    const wxDateTime end = ExchangeToday();
    const wxDateTime start = end - wxDateSpan::Days(30);
    // The stored date and the picker are set together so that they agree, since Go() reads the
    // stored one.
    panel->GetBar().m_startDate = start;
    panel->GetBar().m_startDatePicker->SetValue(start);
    // Keeps the first request open, so that the second Go surely falls while it is still running.
    m_Sim.HoldNext("stockSummary");
    Go(*panel);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("stockSummary") == 1; }));
    Go(*panel);
    m_Sim.Release("stockSummary");
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsRequesting(); }));
    const std::vector<SimRequest> sent = Requests("stockSummary");
    ASSERT_EQ(sent.size(), 1u);
    // This request is JSON with dashed dates, such as 2024-03-14, where the price history sends
    // form fields with eight-digit dates.
    EXPECT_EQ(sent[0].body, R"({"code":"BBCA","board":"NG","startdate":")" +
                                start.FormatISODate().ToStdString() + R"(","enddate":")" +
                                end.FormatISODate().ToStdString() + R"("})");
    EXPECT_FALSE(sent[0].Cookie("JSESSIONID").empty());
    EXPECT_GT(panel->GetSummary().GetSummaryTable().GetRowCount(), 0);
    CustomGrid* grid = panel->GetSummary().GetGrid();
    ASSERT_TRUE(PumpUntil([&] { return grid->GetNumberRows() > 1 && !grid->IsRefreshBusy(); }));
    PumpEvents(10);
    SaveScreenshot(m_Frame, "stock-summary");

    MessageBoxCapture messages;
    BoardPanelExportXLSEvent exportXls(wxID_ANY);
    panel->GetEventHandler()->ProcessEvent(exportXls);
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load("Exports/BBCA_Stock_Summary.xlsx", error)) << error;
    // The sheet is named after the code and both days, such as BBCA_20240301-20240331. That is 22
    // characters, within Excel's limit of 31 for a sheet name.
    const XlsxWorkbook::Sheet* sheet = book.FindSheet("BBCA_" + Ymd(start) + "-" + Ymd(end));
    ASSERT_NE(sheet, nullptr);
    // The label row above the brokers; the summary bar is not exported.
    EXPECT_EQ(sheet->GetRowCount(), panel->GetSummary().GetSummaryTable().GetRowCount() + 1);
}

// Covers the date rules in three places: a picked start limits the end picker, Go refuses a
// reversed or missing date before anything is sent, and the server's own refusal of a long range
// reaches the user.
TEST_F(HistoryPanelsTest, TheDatesBoundEachOtherAndAreChecked)
{
    StockSummaryFull* panel = NewSummary();
    BoardPanel& bar = panel->GetBar();
    const wxDateTime today = ExchangeToday();
    const wxDateTime start = today - wxDateSpan::Days(100);
    BoardPanelStartDateEvent picked(wxID_ANY, start);
    panel->GetEventHandler()->ProcessEvent(picked);
    wxDateTime low;
    wxDateTime high;
    ASSERT_TRUE(bar.m_endDatePicker->GetRange(&low, &high));
    EXPECT_EQ(Ymd(low), Ymd(start));
    // With both ends counted, start plus 179 days is a range of 180 days. The start is 100 days
    // ago here, so the last day allowed is 79 days from now.
    EXPECT_EQ(Ymd(high), Ymd(start + wxDateSpan::Days(179)));

    MessageBoxCapture messages;
    // What Go checks and sends is what the pickers show, whatever set them.
    bar.m_startDatePicker->SetValue(today);
    // SetValue sends no event, so the bar's stored dates do not follow it. A real click is needed
    // to see that the button takes over what the pickers show.
    bar.m_endDatePicker->SetValue(today - wxDateSpan::Days(1));
    ClickGo(bar);
    ASSERT_TRUE(PumpUntil([&] { return messages.Messages().size() == 1; }));
    // An invalid stored date with valid pickers. Go() skips the button, so the pickers do not
    // replace it and the panel must notice the gap.
    bar.m_startDate = wxDateTime();
    Go(*panel);
    // Checked without pumping, as the panel answers within the event.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, "Start date cannot be later than end date.");
    EXPECT_EQ(messages.Messages()[1].text, "Choose dates");
    EXPECT_EQ(messages.Messages()[1].caption, "Error");
    EXPECT_TRUE(Requests("stockSummary").empty());

    const wxDateTime shownStart = today - wxDateSpan::Days(40);
    bar.m_startDatePicker->SetValue(shownStart);
    bar.m_endDatePicker->SetValue(today);
    ClickGo(bar);
    // Both conditions are needed: IsRequesting is also false before the click has been handled,
    // and a received request may still be waiting for its answer.
    ASSERT_TRUE(PumpUntil([&] { return Requests("stockSummary").size() == 1 && !panel->IsRequesting(); }));
    EXPECT_NE(Requests("stockSummary")[0].body.find(R"("startdate":")" +
                                                    shownStart.FormatISODate().ToStdString() +
                                                    R"(","enddate":")" + today.FormatISODate().ToStdString()),
              std::string::npos)
        << Requests("stockSummary")[0].body;
    EXPECT_EQ(Ymd(bar.m_startDatePicker->GetValue()), Ymd(shownStart));

    // The server refuses a range over 180 days with a note (a range the
    // pickers never offer: the stored dates stand in for another caller's).
    bar.m_startDate = today - wxDateSpan::Days(300);
    bar.m_endDate = today;
    // The click would take the dates from the pickers, so the event is sent directly to keep the
    // 300-day range.
    Go(*panel);
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsRequesting(); }));
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[2].text, "Date range cannot be more than 180 days");
    // The refusal leaves the table without rows.
    EXPECT_EQ(panel->GetSummary().GetSummaryTable().GetRowCount(), 0);
}
} // namespace history_panels_test
