// The Acc/Dist panel against the simulated chart host, on a real display:
// Go fills both sides from the broker records, a failed fetch leaves both
// empty, the export writes the two sheets of the stock's workbook, and a
// saved state asks again.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "engine/TIKOProClass.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "panels/research/AccDist.h"
#include "tables/DataTable.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/core/GridRowView.h"
#include "ui/core/XlsxWorkbook.h"

namespace acc_dist_test
{
class AccDistTest : public SimBrokerTest
{
protected:
    void SetUp() override
    {
        m_Engine.GetServers().SetChartBase(m_Sim.Url(""));
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        m_Engine.SetTransferSettings(transfer);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "AccDist", wxPoint(20, 20), wxSize(900, 520));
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
        m_Frame->Destroy();
        PumpEvents();
    }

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
        return !m_Panel->IsFetching() && acc + dist > 0 && m_Panel->GetAccGrid().GetNumberRows() >= acc &&
               m_Panel->GetDistGrid().GetNumberRows() >= dist;
    }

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
    EXPECT_EQ(AccDistRows::Path(m_Panel->Query()),
              "/bdrD?stock=BBCA&start=2024-01-02&end=2024-01-05&board=RG");
    Go();
    EXPECT_FALSE(m_Panel->GetBar().m_goButton->IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return Shown(); }));
    EXPECT_TRUE(m_Panel->GetBar().m_goButton->IsEnabled());
    EXPECT_TRUE(m_Capture.Messages().empty());
    PumpEvents();
    SaveScreenshot(m_Frame, "acc-dist");

    // The strongest accumulator first, its net volume in lots.
    CustomGrid& acc = m_Panel->GetAccGrid();
    ASSERT_GT(acc.GetNumberRows(), 1);
    const double first = std::stod(std::string(acc.GetGridTable()->GetValue(0, 7).utf8_str()));
    const double second = std::stod(std::string(acc.GetGridTable()->GetValue(1, 7).utf8_str()));
    EXPECT_GE(first, second);
    EXPECT_FALSE(acc.GetGridTable()->GetValue(0, 0).empty())
        << acc.GetGridTable()->GetValue(0, 0) << "|" << acc.GetGridTable()->GetValue(0, 1);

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
    EXPECT_EQ(accSheet->GetRowCount(), 1 + Rows(m_Panel->GetAccTable()));
}

TEST_F(AccDistTest, AFailedFetchLeavesBothSidesEmptyAndGoEnabled)
{
    m_Panel->GetBar().m_stock = "BBCA";
    Go();
    ASSERT_TRUE(PumpUntil([&] { return Shown(); }));
    m_Engine.GetServers().SetChartBase("https://127.0.0.1:1");
    Go();
    ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsFetching(); }));
    EXPECT_EQ(Rows(m_Panel->GetAccTable()), 0);
    EXPECT_EQ(Rows(m_Panel->GetDistTable()), 0);
    EXPECT_TRUE(m_Panel->GetBar().m_goButton->IsEnabled());
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(AccDistTest, TheSavedStateAsksAgainAndWithoutAStockExportsNothing)
{
    m_Capture.QueueAnswer(wxOK);
    BoardPanelExportXLSEvent exportEvent(m_Panel->GetBar().GetId());
    m_Panel->GetEventHandler()->ProcessEvent(exportEvent);
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(m_Capture.Messages()[0].text, "Please select stock first before exporting to XLSX");
    EXPECT_FALSE(std::filesystem::exists(m_WorkDir.Path() / "Exports" / "_Acc_Dist.xlsx"));

    m_Panel->SetParam("BBCA.NG.D.2024-01-02.2024-01-04[][]");
    EXPECT_TRUE(m_Panel->IsFetching());
    EXPECT_EQ(m_Panel->GetBar().m_board, 2);
    EXPECT_EQ(m_Panel->GetBar().m_fd, 2);
    ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsFetching(); }));
    const wxString saved = m_Panel->GetParam();
    EXPECT_TRUE(saved.StartsWith("BBCA.NG.D.2024-01-02.2024-01-04[")) << saved;
}
} // namespace acc_dist_test
