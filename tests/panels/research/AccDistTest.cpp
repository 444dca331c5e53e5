// The Acc/Dist panel against the simulated chart host, on a real display:
// Go fills both sides from the broker records, a failed fetch leaves both
// empty, the export writes the two sheets of the stock's workbook, and a
// saved state asks again.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "engine/TIKOProClass.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "panels/research/AccDist.h"
#include "platform/ExchangeClock.h"
#include "tables/DataTable.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/ProcessZone.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/GridExcelExport.h"
#include "ui/core/GridRowView.h"
#include "ui/core/XlsxWorkbook.h"

namespace acc_dist_test
{
// Runs the AccDist panel in a real window against the simulated chart host. SetUp points the
// engine at the simulator and builds the panel with a fixed date. The tests then ask for data or
// an export, either by sending the panel its bar's event or by clicking the real button, and pump
// the event loop until the fetch or the message box is done. What arrived is checked in the two
// tables, the two grids, the captured messages and the workbook read back from the temporary
// directory.
class AccDistTest : public SimBrokerTest
{
protected:
    void SetUp() override
    {
        // The simulator's address and CA file are in place before the panel is built, so no
        // request can go to another host.
        m_Engine.GetServers().SetChartBase(m_Sim.Url(""));
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        m_Engine.SetTransferSettings(transfer);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "AccDist", wxPoint(20, 20), wxSize(900, 520));
        // The last argument fixes the panel's today at 5 January 2024. Tests that leave the dates
        // alone therefore get sheet names ending in 20240105_20240105.
        m_Panel = new AccDist(m_Frame, m_Engine.GetReference(), m_Engine.GetAccounts(), m_Engine.GetServers(),
                              m_Engine.GetReference().GetCache(), std::locale::classic(),
                              [] { return wxDateTime(5, wxDateTime::Jan, 2024); });
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        m_Panel->ApplyTheme("Dark");
        PumpEvents();
    }

    void TearDown() override
    {
        // Destroy only queues a top-level window for deletion. Pumping lets it happen now, while
        // m_Engine, whose objects the panel was given, still exists.
        m_Frame->Destroy();
        PumpEvents();
    }

    // Hands the event straight to the panel and returns once the handler has run, with the fetch
    // still open. Callers have to pump before they look at the rows.
    void Go()
    {
        BoardPanelGoEvent go(m_Panel->GetBar().GetId());
        m_Panel->GetEventHandler()->ProcessEvent(go);
    }

    int Rows(DataTable& table)
    {
        DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }

    /// Both sides hold rows and both grids show them.
    bool Shown()
    {
        const int acc = Rows(m_Panel->GetAccTable());
        const int dist = Rows(m_Panel->GetDistTable());
        // One row on either side is enough, since only the sum is tested. The grids may have more
        // rows than their tables, so the counts are compared with >= and not for equality.
        return !m_Panel->IsFetching() && acc + dist > 0 && m_Panel->GetAccGrid().GetNumberRows() >= acc &&
               m_Panel->GetDistGrid().GetNumberRows() >= dist;
    }

    /// The chart host's Acc/Dist requests so far.
    std::size_t Asked() const
    {
        std::size_t count = 0;
        for (const SimRequest& request : m_Sim.Received())
            count += request.path.rfind("/bdrD", 0) == 0 ? 1 : 0;
        return count;
    }

    /// Go clicked, as a customer does; true once the reply is shown.
    bool ClickGo()
    {
        // Counted before the click. Without a new request to wait for, the condition would already
        // hold before the click was handled, and the old rows would pass for the reply.
        const std::size_t asked = Asked();
        CustomerInput::Click(*m_Panel->GetBar().m_goButton);
        return PumpUntil(
            [&] {
                return Asked() > asked && !m_Panel->IsFetching() && m_Panel->GetBar().m_goButton->IsEnabled();
            });
    }

    /// The export button clicked; true once `told` messages were shown in all.
    bool ClickExport(std::size_t told)
    {
        CustomerInput::Click(*m_Panel->GetBar().m_exportButton);
        // The count runs over the whole test and not per export, so a third export has to pass 3.
        return PumpUntil([&] { return m_Capture.Messages().size() >= told; });
    }

    static std::string Bytes(const std::filesystem::path& file)
    {
        // Read as binary, so that two readings can be compared byte for byte. A file that cannot
        // be opened gives an empty string.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Members are built in this order and destroyed in reverse, so the directory and the message
    // capture are there before the engine and outlast it.
    TempWorkDir m_WorkDir;
    MessageBoxCapture m_Capture;
    TIKOProClass m_Engine;
    wxFrame* m_Frame = nullptr;
    AccDist* m_Panel = nullptr;
};

TEST_F(AccDistTest, GoFillsBothSidesAndTheExportWritesTheirSheets)
{
    m_Panel->GetBar().m_stock = "BBCA";
    const wxDateTime start(2, wxDateTime::Jan, 2024);
    m_Panel->GetBar().m_startDate = start;
    // Only the start date was set. The end comes from the fixed date and the board is the panel's
    // default.
    EXPECT_EQ(AccDistRows::Path(m_Panel->Query()),
              "/bdrD?stock=BBCA&start=2024-01-02&end=2024-01-05&board=RG");
    Go();
    // The button is off while the fetch runs, and on again below once the rows are shown.
    EXPECT_FALSE(m_Panel->GetBar().m_goButton->IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return Shown(); }));
    EXPECT_TRUE(m_Panel->GetBar().m_goButton->IsEnabled());
    EXPECT_TRUE(m_Capture.Messages().empty());
    PumpEvents();
    SaveScreenshot(m_Frame, "acc-dist");

    // The strongest accumulator first, its net volume in lots.
    CustomGrid& acc = m_Panel->GetAccGrid();
    ASSERT_GT(acc.GetNumberRows(), 1);
    // The cells hold text, so they are turned into numbers first: as text, "9" would rank above
    // "10".
    const double first = std::stod(std::string(acc.GetGridTable()->GetValue(0, 7).utf8_str()));
    const double second = std::stod(std::string(acc.GetGridTable()->GetValue(1, 7).utf8_str()));
    EXPECT_GE(first, second);
    EXPECT_FALSE(acc.GetGridTable()->GetValue(0, 0).empty())
        << acc.GetGridTable()->GetValue(0, 0) << "|" << acc.GetGridTable()->GetValue(0, 1);

    // Queued before the event, because the message box comes up inside ProcessEvent.
    m_Capture.QueueAnswer(wxOK);
    BoardPanelExportXLSEvent exportEvent(m_Panel->GetBar().GetId());
    m_Panel->GetEventHandler()->ProcessEvent(exportEvent);
    ASSERT_EQ(m_Capture.Messages().size(), 1u); // the second sheet's completion alone
    XlsxWorkbook workbook;
    std::string error;
    const std::filesystem::path file = m_WorkDir.Path() / "Exports" / "BBCA_Acc_Dist.xlsx";
    ASSERT_TRUE(workbook.Load(file.string(), error)) << error;
    const XlsxWorkbook::Sheet* accSheet = workbook.FindSheet("Acc_20240102_20240105");
    const XlsxWorkbook::Sheet* distSheet = workbook.FindSheet("Dist_20240102_20240105");
    ASSERT_NE(accSheet, nullptr);
    ASSERT_NE(distSheet, nullptr);
    EXPECT_EQ(std::get<std::string>(accSheet->Get(0, 0)), "Top Acc");
    EXPECT_EQ(std::get<std::string>(distSheet->Get(0, 0)), "Top Dist");
    // The header is row 0, so the sheet has one row more than the table.
    EXPECT_EQ(accSheet->GetRowCount(), 1 + Rows(m_Panel->GetAccTable()));
}

TEST_F(AccDistTest, AFailedFetchLeavesBothSidesEmptyAndGoEnabled)
{
    m_Panel->GetBar().m_stock = "BBCA";
    Go();
    // The sides are filled first, so that finding them empty later proves the failed fetch removed
    // the rows.
    ASSERT_TRUE(PumpUntil([&] { return Shown(); }));
    // Nothing is expected to listen on port 1, so the connection fails. The change reaches a panel
    // that is already built, which means the address is looked up for each fetch.
    m_Engine.GetServers().SetChartBase("https://127.0.0.1:1");
    Go();
    ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsFetching(); }));
    EXPECT_EQ(Rows(m_Panel->GetAccTable()), 0);
    EXPECT_EQ(Rows(m_Panel->GetDistTable()), 0);
    EXPECT_TRUE(m_Panel->GetBar().m_goButton->IsEnabled());
    // A failed transfer is silent: the empty sides are its only sign.
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(AccDistTest, TheSavedStateAsksAgainAndWithoutAStockExportsNothing)
{
    m_Capture.QueueAnswer(wxOK);
    BoardPanelExportXLSEvent exportEvent(m_Panel->GetBar().GetId());
    m_Panel->GetEventHandler()->ProcessEvent(exportEvent);
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(m_Capture.Messages()[0].text, "Please select stock first before exporting to XLSX");
    // With no stock the code part of the file name would be empty, hence the leading underscore in
    // the name looked for.
    EXPECT_FALSE(std::filesystem::exists(m_WorkDir.Path() / "Exports" / "_Acc_Dist.xlsx"));

    // Restoring a state starts the fetch by itself, without Go. In this text NG becomes board 2
    // and D becomes 2 in m_fd.
    m_Panel->SetParam("BBCA.NG.D.2024-01-02.2024-01-04[][]");
    EXPECT_TRUE(m_Panel->IsFetching());
    EXPECT_EQ(m_Panel->GetBar().m_board, 2);
    EXPECT_EQ(m_Panel->GetBar().m_fd, 2);
    ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsFetching(); }));
    const wxString saved = m_Panel->GetParam();
    // Compared only up to the first bracket, as the text written inside the brackets need not
    // match the empty pairs that were read.
    EXPECT_TRUE(saved.StartsWith("BBCA.NG.D.2024-01-02.2024-01-04[")) << saved;
}
// Three exports go to the same workbook in turn: both sides filled, buyers alone, and no rows at
// all. Each step relies on the file the one before it left behind.
TEST_F(AccDistTest, BothSidesAreOneExportThatSavesTheSidesShownAndSaysSoOnce)
{
    m_Panel->GetBar().m_stock = "BBCA";
    ASSERT_TRUE(ClickGo());
    ASSERT_GT(Rows(m_Panel->GetDistTable()), 0);
    ASSERT_TRUE(ClickExport(1));
    // Gives a second message the chance to appear, so that the exact count below means one message
    // per export.
    PumpEvents();
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    const std::filesystem::path file = m_WorkDir.Path() / "Exports" / "BBCA_Acc_Dist.xlsx";
    EXPECT_EQ(m_Capture.Messages()[0].text, "Saved to " + file.string());
    XlsxWorkbook first;
    std::string error;
    ASSERT_TRUE(first.Load(file.string(), error)) << error;
    const XlsxWorkbook::Sheet* firstDist = first.FindSheet("Dist_20240105_20240105");
    ASSERT_NE(firstDist, nullptr);
    ASSERT_EQ(firstDist->GetRowCount(), 1 + Rows(m_Panel->GetDistTable()));

    // A range of buyers alone: the distributors' side shows no row.
    const std::string buyer = R"({"code":"%s","buytvol":"500.00","buytval":"50000.00",)"
                              R"("selltvol":"100.00","selltval":"10000.00","netvol":"400.00"})";
    std::string buyers = "bdr:";
    for (const char* code : {"YP", "CC"})
    {
        std::string record = buyer;
        record.replace(record.find("%s"), 2, code);
        // "bdr:" is four characters long, so the first record gets no separator and the second is
        // preceded by "#".
        buyers += (buyers.size() > 4 ? "#" : "") + record;
    }
    // Replaces the reply to the next request only. Both records have a positive net volume, so
    // both belong to the accumulators' side.
    m_Sim.NextReply("/bdrD", 200, buyers);
    ASSERT_TRUE(ClickGo());
    ASSERT_EQ(Rows(m_Panel->GetAccTable()), 2);
    ASSERT_EQ(Rows(m_Panel->GetDistTable()), 0);
    // ClickGo waits for the fetch but not for the grid. The export saves what the grid shows, so
    // the rows have to reach it first.
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->GetAccGrid().GetNumberRows() >= 2; }));
    ASSERT_TRUE(ClickExport(2));
    PumpEvents();
    ASSERT_EQ(m_Capture.Messages().size(), 2u) << "one export, one message";
    EXPECT_EQ(m_Capture.Messages()[1].text,
              "Saved to " + file.string() + "\nNot saved, as the list shows no rows: Dist_20240105_20240105");
    // A new object reads the file from disk again; the first one still holds the sheets as they
    // were before this export.
    XlsxWorkbook second;
    ASSERT_TRUE(second.Load(file.string(), error)) << error;
    const XlsxWorkbook::Sheet* acc = second.FindSheet("Acc_20240105_20240105");
    ASSERT_NE(acc, nullptr);
    ASSERT_EQ(acc->GetRowCount(), 3) << "the header and the two buyers alone";
    EXPECT_EQ(std::get<std::string>(acc->Get(0, 0)), "Top Acc");
    const XlsxWorkbook::Sheet* dist = second.FindSheet("Dist_20240105_20240105");
    ASSERT_NE(dist, nullptr);
    EXPECT_EQ(dist->GetRowCount(), firstDist->GetRowCount()) << "the side left out keeps its sheet";

    // A range of no trade: neither side shows a row, so nothing is written
    // and that is told once.
    m_Sim.NextReply("/bdrD", 200, "bdr:");
    ASSERT_TRUE(ClickGo());
    ASSERT_EQ(Rows(m_Panel->GetAccTable()), 0);
    ASSERT_EQ(Rows(m_Panel->GetDistTable()), 0);
    // The whole file is kept for comparison, so a change in any sheet would show.
    const std::string before = Bytes(file);
    ASSERT_TRUE(ClickExport(3));
    PumpEvents();
    ASSERT_EQ(m_Capture.Messages().size(), 3u) << "one export, one message";
    EXPECT_EQ(m_Capture.Messages()[2].text, NothingShownText);
    EXPECT_EQ(Bytes(file), before) << "nothing saved";
}

TEST_F(AccDistTest, AFreshPanelPicksTheExchangesDayOnAComputerFarFromIt)
{
    // Together the two zones stand a day off the exchange's at every hour.
    for (const char* zone : {"Etc/GMT+12", "Pacific/Kiritimati"})
    {
        SCOPED_TRACE(zone);
        // Despite its plus sign, Etc/GMT+12 is 12 hours behind UTC, while Kiritimati is 14 ahead.
        // Being 26 hours apart, the two never share a date, so a panel using the computer's own
        // day would fail in at least one of them.
        const ProcessZone shifted(zone);
        // The exchange's day is read before and after the panel is built, and either is accepted,
        // so midnight passing in between does not fail the test.
        const std::chrono::sys_days before = std::chrono::floor<std::chrono::days>(ExchangeWallClockNow());
        // Built without the fixed date that SetUp passes, so the panel uses its default source for
        // today.
        auto* fresh =
            new AccDist(m_Frame, m_Engine.GetReference(), m_Engine.GetAccounts(), m_Engine.GetServers(),
                        m_Engine.GetReference().GetCache(), std::locale::classic());
        m_Frame->GetSizer()->Add(fresh, 1, wxEXPAND);
        m_Frame->Layout();
        PumpEvents();
        const std::chrono::sys_days after = std::chrono::floor<std::chrono::days>(ExchangeWallClockNow());
        for (wxDatePickerCtrl* picker : {fresh->GetBar().m_startDatePicker, fresh->GetBar().m_endDatePicker})
        {
            const wxDateTime shown = picker->GetValue();
            // wxDateTime counts months from 0 and chrono from 1: January is 0 there and 1 here.
            const std::chrono::sys_days day = std::chrono::year(shown.GetYear()) /
                                              (static_cast<unsigned>(shown.GetMonth()) + 1) /
                                              static_cast<unsigned>(shown.GetDay());
            EXPECT_TRUE(day == before || day == after) << shown.FormatISODate();
        }
        fresh->Destroy();
        PumpEvents();
    }
}
} // namespace acc_dist_test
