// The research windows' own events from any window id on a real display: the
// filter bar's stock, Go and export events, and the grid clicks a page's
// override takes; and the ids the windows make for themselves, which never
// meet a fixed number of another window. No request leaves the machine:
// every host is a closed port on 127.0.0.1.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "engine/TIKOProClass.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "panels/research/ComparePage.h"
#include "panels/research/FinancialReport.h"
#include "panels/research/MainCA.h"
#include "panels/research/ResearchPage.h"
#include "panels/research/ResearchPreview.h"
#include "tables/DataTable.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"
#include "ui/GridExcelExport.h"
#include "ui/UltimateGrid.h"

namespace research_event_tables_test
{
/// An id no window of the test has.
constexpr int kStrangerId = 4711;
constexpr const char* kNowhere = "https://127.0.0.1:9";

/// A page whose click override counts what reaches it.
class CountingResearchPage : public ResearchPage
{
public:
    using ResearchPage::ResearchPage;
    int m_Clicks = 0;

protected:
    void OnCellLeftClick(wxGridEvent& /*event*/) override { ++m_Clicks; }
};

class ResearchEventTablesTest : public ::testing::Test
{
protected:
    ResearchEventTablesTest()
    {
        m_Engine.GetServers().SetFinanceReportBase(kNowhere);
        m_Engine.GetServers().SetCorpActionBase(kNowhere);
        DataTable& stocks = m_Engine.GetReference().GetStockListTable();
        DataTable::ScopedLock lock(stocks);
        DataRow* row = stocks.BeginRow();
        row->SetString(StockListColumn::Code, "BBCA");
        row->SetString(StockListColumn::Name, "Bank Central Asia Tbk.");
        stocks.CommitRow();
    }

    ~ResearchEventTablesTest() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    template <typename Window>
    Window* Show(Window* window)
    {
        m_Frame->GetSizer()->Add(window, 1, wxEXPAND);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
        return window;
    }

    TempWorkDir m_WorkDir;
    TIKOProClass m_Engine;
    wxFrame* m_Frame = []
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Events", wxPoint(20, 20), wxSize(900, 480));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        return frame;
    }();
};

TEST_F(ResearchEventTablesTest, EachEventFromAnyIdReachesItsWindowsHandler)
{
    MessageBoxCapture prompts;
    ComparePage* compare = Show(new ComparePage(m_Frame, m_Engine.GetReference(), m_Engine.GetAccounts()));
    FinancialReport* report =
        Show(new FinancialReport(m_Frame, m_Engine.GetServers(), m_Engine.GetReference(),
                                 m_Engine.GetAccounts(), std::locale::classic()));
    MainCA* actions =
        Show(new MainCA(m_Frame, m_Engine.GetResearch(), m_Engine.GetServers(), m_Engine.GetReference(),
                        m_Engine.GetAccounts(), std::locale::classic()));
    auto* research = Show(new CountingResearchPage(m_Frame));

    std::size_t told = 0;
    const struct
    {
        const char* what;
        std::function<void()> send;
        std::function<bool()> reached;
    } cases[] = {
        {"a stock reaches the comparison page, up to its first blank",
         [&]
         {
             BoardPanelStockEvent stock(kStrangerId, "BBCA Bank Central Asia Tbk.");
             compare->GetEventHandler()->ProcessEvent(stock);
         },
         [&]
         {
             return compare->m_Stock == "BBCA";
         }},
        {"Go reaches the financial report",
         [&]
         {
             report->m_BoardPanel->SetStock("BBCA");
             BoardPanelGoEvent go(kStrangerId);
             report->GetEventHandler()->ProcessEvent(go);
         },
         [&]
         {
             return report->IsFetching();
         }},
        // Their lists are still empty: each export says it saved nothing.
        {"export reaches the financial report",
         [&]
         {
             told = prompts.Messages().size();
             BoardPanelExportXLSEvent exportClicked(kStrangerId);
             report->GetEventHandler()->ProcessEvent(exportClicked);
         },
         [&]
         {
             return prompts.Messages().size() == told + 1 &&
                    prompts.Messages().back().text == NothingShownText;
         }},
        {"export reaches the corporate actions",
         [&]
         {
             told = prompts.Messages().size();
             BoardPanelExportXLSEvent exportClicked(kStrangerId);
             actions->GetEventHandler()->ProcessEvent(exportClicked);
         },
         [&]
         {
             return prompts.Messages().size() == told + 1 &&
                    prompts.Messages().back().text == NothingShownText;
         }},
        {"a cell click on the grid reaches the research page's override",
         [&]
         {
             CustomGrid* grid = research->m_Grid->GetGrid();
             wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, 0, 0);
             grid->GetEventHandler()->ProcessEvent(click);
         },
         [&]
         {
             return research->m_Clicks == 1;
         }},
        {"a cell click from another id reaches the research page's override",
         [&]
         {
             wxGridEvent click(kStrangerId, wxEVT_GRID_CELL_LEFT_CLICK, research, 0, 0);
             research->GetEventHandler()->ProcessEvent(click);
         },
         [&]
         {
             return research->m_Clicks == 2;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.send();
        EXPECT_TRUE(c.reached());
    }

    // The refused report says so while the prompts are still answered.
    ASSERT_TRUE(PumpUntil([&] { return !report->IsFetching(); }));

    // The ids a window makes for itself come from the toolkit's own range.
    EXPECT_LT(research->m_Preview->GetId(), 0);
}
} // namespace research_event_tables_test
