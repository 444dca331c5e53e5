// The Broker Activities panel on a real display against the simulated
// broker: what Go sends and shows, the server's refusals and failed
// transfers emptying the grid, the date rules, the board toggles, the saved
// state and the export read back.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "panels/research/BrokActive.h"
#include "panels/research/BrokerActivities.h"
#include "stream/RemarkKey.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProBrokerCombo.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/XlsxWorkbook.h"

namespace broker_activities_test
{
// Runs the Broker Activities panel in a real window for a user logged in on the simulated broker.
// The fixture fills the engine's broker, stock and colour lists before it builds the panel, and
// the tests then send the panel the events its bar would send. Sent shows what reached the
// simulator, Rows what the reply left in the table, and a MessageBoxCapture what the user was
// told. Replies can be held, cut off or replaced in the simulator to reach the failure paths.
std::string Ymd(const wxDateTime& date, const char* format = "%Y-%m-%d")
{
    return date.Format(format).ToStdString();
}

/// Stocks the lists give the notation colour 0xFF9933.
constexpr const char* kColoured[] = {"AALI", "ADRO", "ANTM", "ASII", "BBCA", "BBRI", "BMRI", "TLKM", "UNVR"};

/// demo01 logged in on the simulator, two brokers and a coloured stock known
/// to the engine's lists, and the panel in a frame.
class BrokerActivitiesTest : public LoginSimFixture
{
protected:
    BrokerActivitiesTest()
    {
        login3thread worker;
        // EXPECT is used because the ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        ReferenceData& reference = m_Engine.GetReference();
        {
            // YP and CC are the brokers the tests may pick. The list is filled before the panel is
            // built, and the block ends the lock before the next table is taken.
            DataTable& brokers = reference.GetBrokerListTable();
            DataTable::ScopedLock lock(brokers);
            for (const char* code : {"YP", "CC"})
            {
                DataRow* row = brokers.BeginRow();
                row->SetString(BrokerListColumn::Code, code);
                row->SetString(BrokerListColumn::Name, std::string(code) + " Sekuritas");
                brokers.CommitRow();
            }
        }
        {
            DataTable& stocks = reference.GetStockListTable();
            DataTable::ScopedLock lock(stocks);
            for (const char* code : kColoured)
            {
                DataRow* row = stocks.BeginRow();
                row->SetString(StockListColumn::Code, code);
                row->SetString(StockListColumn::Remarks2, "--------------8-");
                stocks.CommitRow();
            }
        }
        {
            DataTable& colours = reference.GetNotationColourTable();
            DataTable::ScopedLock lock(colours);
            DataRow* row = colours.BeginRow();
            // The key has to fit the stocks' remark text above, where the 8 stands at index 14
            // counted from 0. If only one of them is changed, the stocks lose their colour. The
            // hex text FF9933 is what the first test reads back as 0xFF9933.
            row->SetString(NotationColumn::Id, RemarkKey(14, "8"));
            row->SetString(NotationColumn::Description, "FF9933");
            colours.CommitRow();
        }
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Broker Activities", wxPoint(20, 20), wxSize(1280, 420));
        m_Frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_Panel = new BrokerActivities(m_Frame, reference, m_Engine.GetAccounts(), m_Engine.GetServers(),
                                       m_Engine.GetSession(), std::locale::classic());
        m_Panel->ApplyTheme("Dark");
        m_Frame->GetSizer()->Add(m_Panel, 1, wxEXPAND);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents(10);
    }

    ~BrokerActivitiesTest() override
    {
        // This destructor runs before the base fixture's, so the engine the panel refers to is
        // still alive. Destroy only queues the frame for deletion, and pumping carries it out.
        m_Frame->Destroy();
        PumpEvents();
    }

    std::vector<SimRequest> Sent() const { return m_Sim.Received("brokerSummary"); }

    // The handler has finished when this returns, so messages about bad input can be checked
    // straight away. A reply from the server still needs pumping.
    void Send(wxEvent& event) { m_Panel->GetEventHandler()->ProcessEvent(event); }

    void Go()
    {
        BoardPanelGoEvent go(wxID_ANY);
        Send(go);
    }

    int Rows()
    {
        DataTable& table = m_Panel->GetActivity().GetActivityTable();
        DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }

    /// Go, and the reply taken.
    void Fetch()
    {
        Go();
        // When Go is refused nothing is being requested and the wait ends at once. Tests that need
        // to know whether a request went out look at Sent.
        ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsRequesting(); }));
    }

    // Sets the bar's fields and its pickers together, so that they agree. The checks made on Go
    // follow the fields, as the date test shows by setting those alone.
    void SetDates(const wxDateTime& start, const wxDateTime& end)
    {
        BoardPanel& bar = m_Panel->GetBar();
        bar.m_startDate = start;
        bar.m_endDate = end;
        bar.m_startDatePicker->SetValue(start);
        bar.m_endDatePicker->SetValue(end);
    }

    TempWorkDir m_WorkDir;
    wxFrame* m_Frame = nullptr;
    BrokerActivities* m_Panel = nullptr;
};

TEST_F(BrokerActivitiesTest, GoShowsTheBrokersStocksOnceAndTheExportReadsBack)
{
    BoardPanel& bar = m_Panel->GetBar();
    // The part before the brace is code and board; the grid's settings follow it. With no broker
    // chosen the code is empty.
    EXPECT_EQ(m_Panel->GetParam().BeforeFirst('{').ToStdString(), ".RG");
    // A saved NG is remembered while the toggles keep RG, and asks nothing.
    m_Panel->SetParam("YP.NG{}");
    EXPECT_EQ(m_Panel->m_BrokerCombo->GetValue().BeforeFirst(' ').ToStdString(), "YP");
    EXPECT_EQ(m_Panel->GetParam().BeforeFirst('{').ToStdString(), "YP.NG");
    EXPECT_TRUE(bar.m_boardRG->GetValue());
    EXPECT_TRUE(Sent().empty());

    const wxDateTime end = ExchangeToday();
    const wxDateTime start = end - wxDateSpan::Days(30);
    SetDates(start, end);
    // The reply is held back so that the first request is certain to be open when Go comes a
    // second time.
    m_Sim.HoldNext("brokerSummary");
    Go();
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("brokerSummary") == 1; }));
    Go(); // one request at a time
    m_Sim.Release("brokerSummary");
    ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsRequesting(); }));
    const std::vector<SimRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, including the order of its keys. The board sent is RG, from the
    // toggles, although the saved state still says NG.
    EXPECT_EQ(sent[0].body, R"({"code":"YP","board":"RG","startdate":")" + Ymd(start) + R"(","enddate":")" +
                                Ymd(end) + R"("})");
    // The session cookie from the login goes along with the request.
    EXPECT_FALSE(sent[0].Cookie("JSESSIONID").empty());

    DataTable& table = m_Panel->GetActivity().GetActivityTable();
    ASSERT_GT(Rows(), 0);
    {
        // Listed stocks take their notation colour, the others keep the column's.
        DataTable::ScopedLock lock(table);
        int coloured = 0;
        for (int i = 0; i < table.GetRowCount(); ++i)
        {
            const DataRow* row = table.GetRow(i);
            std::string code;
            row->GetString(0, code);
            const bool listed =
                std::find(std::begin(kColoured), std::end(kColoured), code) != std::end(kColoured);
            // -1 is what a cell without a colour of its own returns.
            EXPECT_EQ(row->GetTextColour(0), listed ? 0xFF9933 : -1) << code;
            coloured += listed ? 1 : 0;
        }
        // Makes sure the loop met at least one listed stock; otherwise the colour check could pass
        // without testing any.
        EXPECT_GT(coloured, 0);
    }
    CustomGrid& grid = m_Panel->GetGrid();
    // The table is filled before the grid has caught up, so the screenshot and the export wait for
    // the rows and for the refresh to end.
    ASSERT_TRUE(PumpUntil([&] { return grid.GetNumberRows() >= Rows() && !grid.IsRefreshBusy(); }));
    EXPECT_EQ(grid.GetNumberCols(), 32);
    PumpEvents(10);
    SaveScreenshot(m_Frame, "broker-activities");

    // Created only now, so the count below covers the export alone.
    MessageBoxCapture messages;
    BoardPanelExportXLSEvent exportXls(wxID_ANY);
    Send(exportXls);
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load("Exports/YP_Broker_Activities.xlsx", error)) << error;
    const XlsxWorkbook::Sheet* sheet =
        book.FindSheet("BrokerAct_" + Ymd(start, "%Y_%m_%d") + "-" + Ymd(end, "%Y_%m_%d"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(std::get<std::string>(sheet->Get(0, 1)), "Code");
    EXPECT_EQ(sheet->GetRowCount(), Rows() + 1); // the label row over the stocks
    ASSERT_EQ(messages.Messages().size(), 1u);   // the export's confirmation
}

TEST_F(BrokerActivitiesTest, RefusalsAndFailuresLeaveAnEmptyGrid)
{
    m_Panel->SetBroker("YP", "RG");
    const wxDateTime today = ExchangeToday();
    SetDates(today - wxDateSpan::Days(10), today);
    Fetch();
    ASSERT_GT(Rows(), 0);

    MessageBoxCapture messages;
    // A failed transfer brings back neither the grid's rows nor an older reply.
    m_Sim.CloseNext("brokerSummary");
    Fetch();
    EXPECT_EQ(Rows(), 0);
    // A good fetch in between fills the table again, so that the next failure also has rows to
    // remove.
    Fetch();
    ASSERT_GT(Rows(), 0);
    // With status 500 the notes in the body are not shown; the reply is treated like a failed
    // transfer. The same form of body with status 200 brings up its notes further down.
    m_Sim.NextReply("brokerSummary", 500, R"({"result":false,"notes":"down"})");
    Fetch();
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(messages.Messages().empty());

    // The server's refusals show its notes.
    m_Sim.NextReply("brokerSummary", 200, R"({"result":false,"notes":"Broker not found"})");
    Fetch();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Broker not found");
    EXPECT_EQ(messages.Messages()[0].caption, "Error");
    // Success with no stocks is not an error: the grid is empty and the message count stays at 1.
    m_Sim.NextReply("brokerSummary", 200, R"({"result":true,"data":[]})");
    Fetch();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(BrokerActivitiesTest, TheDatesBoundEachOtherAndAreChecked)
{
    BoardPanel& bar = m_Panel->GetBar();
    const wxDateTime today = ExchangeToday();
    wxDateTime low;
    wxDateTime high;
    // Before any date is picked, the start may lie from 179 days back up to today.
    ASSERT_TRUE(bar.m_startDatePicker->GetRange(&low, &high));
    EXPECT_EQ(Ymd(low), Ymd(today - wxDateSpan::Days(179)));
    EXPECT_EQ(Ymd(high), Ymd(today));
    const wxDateTime start = today - wxDateSpan::Days(100);
    // Picking a start moves the limits of the end picker, and they may pass today: a start 100
    // days back allows an end up to 79 days ahead.
    BoardPanelStartDateEvent startPicked(wxID_ANY, start);
    Send(startPicked);
    ASSERT_TRUE(bar.m_endDatePicker->GetRange(&low, &high));
    EXPECT_EQ(Ymd(low), Ymd(start));
    EXPECT_EQ(Ymd(high), Ymd(start + wxDateSpan::Days(179)));
    // The other way round, the picked end becomes the latest start, and the earliest lies 179 days
    // before it.
    BoardPanelEndDateEvent endPicked(wxID_ANY, start);
    Send(endPicked);
    ASSERT_TRUE(bar.m_startDatePicker->GetRange(&low, &high));
    EXPECT_EQ(Ymd(low), Ymd(start - wxDateSpan::Days(179)));
    EXPECT_EQ(Ymd(high), Ymd(start));

    MessageBoxCapture messages;
    bar.m_startDate = today;
    bar.m_endDate = today - wxDateSpan::Days(1);
    Go();
    // A default wxDateTime is not a valid date, so it stands for no choice. No broker is chosen
    // here either, yet the message is about the dates, so those are checked first.
    bar.m_startDate = wxDateTime();
    Go();
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, "Start date cannot be later than end date.");
    EXPECT_EQ(messages.Messages()[1].text, "Choose dates");
    EXPECT_EQ(messages.Messages()[1].caption, "Error");
    BoardPanelExportXLSEvent exportXls(wxID_ANY);
    Send(exportXls);
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[2].text, "Please select broker first before exporting to XLSX");
    // None of the refusals above reached the server.
    EXPECT_TRUE(Sent().empty());

    // Equal dates pass; the server refuses more than 179 days with its notes.
    SetDates(today, today);
    m_Panel->SetBroker("CC", "RG");
    Fetch();
    ASSERT_EQ(Sent().size(), 1u);
    // The panel lets this range through and the request is sent; the refusal is the reply.
    SetDates(today - wxDateSpan::Days(300), today);
    Fetch();
    ASSERT_EQ(messages.Messages().size(), 4u);
    EXPECT_EQ(messages.Messages()[3].text, "Date range cannot be more than 179 days");
    EXPECT_EQ(Rows(), 0);
}

TEST_F(BrokerActivitiesTest, ABoardToggleOnlyRemembersUntilGo)
{
    BoardPanel& bar = m_Panel->GetBar();
    // Without a broker the board is not remembered.
    BoardPanelBoardEvent toTN(wxID_ANY, 3);
    Send(toTN);
    EXPECT_EQ(m_Panel->GetParam().BeforeFirst('{').ToStdString(), ".RG");
    // A broker the picker does not know changes nothing.
    m_Panel->SetBroker("QQ", "NG");
    EXPECT_EQ(m_Panel->GetParam().BeforeFirst('{').ToStdString(), ".RG");

    m_Panel->SetBroker("CC", "RG");
    // A click would change the toggle, the field and send the event. The test does all three by
    // hand, since the event by itself only informs the panel.
    bar.SetBoard(2);
    bar.m_board = 2;
    BoardPanelBoardEvent toNG(wxID_ANY, 2);
    Send(toNG);
    EXPECT_EQ(m_Panel->GetParam().BeforeFirst('{').ToStdString(), "CC.NG");
    // Gives a request sent by mistake the time to arrive before the check that there is none.
    PumpEvents();
    EXPECT_TRUE(Sent().empty());
    Fetch();
    const std::vector<SimRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find(R"("code":"CC","board":"NG")"), std::string::npos) << sent[0].body;

    // The grid's settings come back with the state.
    const wxString saved = m_Panel->GetParam();
    const wxString settings = saved.AfterFirst('{').BeforeLast('}');
    EXPECT_FALSE(settings.empty());
    // Putting the text together again from its parts shows that nothing stands outside the code,
    // the board and the one pair of outer braces.
    EXPECT_EQ(saved, "CC.NG{" + settings + "}");
}
} // namespace broker_activities_test
