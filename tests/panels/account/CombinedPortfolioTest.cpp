// "Combined Portf" against the simulated broker, on a real display: the
// groups two accounts show, a run through the PIN prompt with its four
// fetches, the second account beside the first, the header band following
// the columns, the daily consolidation, a failed fetch, and a close while a
// fetch is held.
#include <map>
#include <string>
#include <vector>

#include <utility>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "engine/accountdata/AccountData.h"
#include "panels/account/BalanceGridTableDT.h"
#include "panels/account/CombinedPortfolio.h"
#include "panels/account/PortfolioGridTableDT.h"
#include "panels/account/core/CombinedPortfolioMerge.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tests/panels/account/WithdrawalGuiFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProAccountCombo.h"

namespace combined_portfolio_test
{
using CombinedStockColumn::Of;
using Field = CombinedStockColumn::Field;

class CombinedPortfolioTest : public WithdrawalGuiFixture
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Combined Portf", wxPoint(20, 20), wxSize(1100, 560));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        m_Frame->SetSizer(sizer);
        m_Panel = new CombinedPortfolio(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(),
                                        m_Engine.GetAccounts(), m_Engine.GetAccountData(), CommaLocale());
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->Layout();
        m_Frame->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    /// The user picks `account` and clicks "Refresh".
    void Refresh(const char* account)
    {
        m_Panel->m_AccountCombo->SetText(account);
        wxCommandEvent click(wxEVT_BUTTON, CombinedPortfolioUI::RefreshId);
        click.SetEventObject(m_Panel->m_RefreshButton);
        m_Panel->GetEventHandler()->ProcessEvent(click);
    }

    bool Settled()
    {
        return PumpUntil([&]
                         { return !m_Panel->IsFetching() && m_Sim.Received("viewPortfolioAI1").size() > 0; });
    }

    double Stock(const char* code, int column)
    {
        DataTable& table = m_Panel->GetStockTable();
        DataTable::ScopedLock lock(table);
        double value = -1;
        if (const DataRow* row = table.FindRow(code))
            row->GetDouble(column, value);
        return value;
    }

    std::string Balance(int row, int col)
    {
        return m_Panel->m_BalanceGridTable->GetValue(row, col).utf8_string();
    }

    /// Every cell of both tables, to see that nothing changed.
    std::vector<std::string> Snapshot()
    {
        std::vector<std::string> cells;
        for (DataTable* table : {&m_Panel->GetStockTable(), &m_Panel->GetBalanceTable()})
        {
            DataTable::ScopedLock lock(*table);
            for (int r = 0; r < table->GetRowCount(); ++r)
                for (int c = 0; c < table->GetColumnCount(); ++c)
                    cells.push_back(table->GetRow(r)->GetCell(c).ToString());
        }
        return cells;
    }

    TempWorkDir m_WorkDir;
    wxFrame* m_Frame = nullptr;
    CombinedPortfolio* m_Panel = nullptr;
};

TEST_F(CombinedPortfolioTest, TwoAccountsShowTheirGroupsAndTheTotals)
{
    EXPECT_EQ(m_Panel->WindowType, 30);
    EXPECT_EQ(m_Panel->m_Splitter->GetName(), "splitter");
    EXPECT_EQ(m_Panel->m_PortfolioGrid->GetName(), "ID_PORTFOLIOGRID");
    EXPECT_EQ(m_Panel->m_BalanceGrid->GetName(), "ID_BALANCEGRID");
    EXPECT_EQ(m_Panel->m_PortfolioGrid->FixCol, 3);
    EXPECT_TRUE(m_Panel->m_PortfolioGrid->AllowSorting);
    EXPECT_FALSE(m_Panel->m_BalanceGrid->AllowSorting);
    EXPECT_EQ(m_Panel->m_Splitter->GetMinimumPaneSize(), 20);

    CustomGrid& grid = *m_Panel->m_PortfolioGrid;
    ASSERT_EQ(grid.GetNumberCols(), 3 + 6 * kCombinedGroups);
    const std::vector<std::string> labels{"No.",   "Stock", "Last", "Vol(Shrs)", "Avg",
                                          "Value", "G/(L)", "%",    "Haircut %"};
    for (int col = 0; col < 9; ++col)
        EXPECT_EQ(grid.GetColLabelValue(col), labels[static_cast<std::size_t>(col)]);
    for (int col = 3; col < grid.GetNumberCols(); ++col)
        EXPECT_EQ(grid.GetColSize(col) > 0, col < 3 + 6 * 3) << "groups 0 to 2 only: column " << col;

    const std::vector<std::string> balance{"No.", "Items", Regular, Syariah, "Total"};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(m_Panel->m_BalanceGrid->GetColLabelValue(col), balance[static_cast<std::size_t>(col)]);
    for (int col = 2; col < m_Panel->m_BalanceGrid->GetNumberCols(); ++col)
        EXPECT_EQ(m_Panel->m_BalanceGrid->GetColSize(col) > 0, col < 5) << col;

    struct Look
    {
        const char* skin;
        wxColour background;
        wxColour cellText;
    };
    for (const Look& look : {Look{"Dark", wxColour(0, 0, 0), wxColour(240, 240, 240)},
                             Look{"Material", wxColour(0, 0, 0), wxColour(255, 255, 255)},
                             Look{"Default", wxColour(16, 16, 16), wxColour(240, 240, 240)}})
    {
        m_Panel->ApplyTheme(look.skin);
        EXPECT_EQ(m_Panel->GetBackgroundColour(), look.background) << look.skin;
        for (CustomGrid* each : {m_Panel->m_PortfolioGrid, m_Panel->m_BalanceGrid})
        {
            EXPECT_EQ(each->GetDefaultCellTextColour(), look.cellText) << look.skin;
            EXPECT_EQ(each->GetDefaultCellBackgroundColour(), *wxBLACK) << look.skin;
        }
    }

    // "Refresh" with an empty picker does nothing; an id the table lacks runs for the current account.
    Refresh("");
    PumpEvents();
    EXPECT_FALSE(m_Panel->IsFetching());
    EXPECT_TRUE(m_Capture.Messages().empty());
    EXPECT_TRUE(m_Sim.Received("isConsolidate").empty());
    ASSERT_EQ(m_Engine.StorePin(Regular, Pin), 1);
    ASSERT_TRUE(m_Panel->SetParam("9999X9999"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(m_Panel->GetParam(), Regular);
    EXPECT_EQ(m_Panel->m_AccountCombo->GetValue(), Regular);
    // A verified account goes straight to the check, then the full portfolio only.
    EXPECT_EQ(Sent("storePin"), 1u);
    EXPECT_EQ(Sent("viewPortfolio"), 0u);
    EXPECT_EQ(Sent("viewPortfolioBalance"), 0u);
    EXPECT_EQ(Sent("viewPortfolioAI1"), 1u);
}

TEST_F(CombinedPortfolioTest, AFirstLookThatComesAfterTheFullPortfolioChangesNothing)
{
    // The first look's holdings answer last, as on a busy line. The full
    // portfolio is held too until both are at the server: on a loaded machine
    // the full one could otherwise be back before the first look went out,
    // and the window lets a look go that it has not sent yet.
    m_Sim.HoldNext("viewPortfolio");
    m_Sim.HoldNext("viewPortfolioAI1");
    AnswerPins(Pin);
    Refresh(Regular);
    ASSERT_TRUE(PumpUntil(
        [&] {
            return m_Sim.Received("viewPortfolio").size() == 1 &&
                   m_Sim.Received("viewPortfolioAI1").size() == 1;
        }));
    m_Sim.Release("viewPortfolioAI1");
    ASSERT_TRUE(PumpUntil([&] { return Stock("BBCA", Of(0, Field::Haircut)) == 25; }));
    const std::vector<std::string> full = Snapshot();

    m_Sim.Release("viewPortfolio");
    ASSERT_TRUE(Settled());
    EXPECT_DOUBLE_EQ(Stock("BBCA", Of(0, Field::Haircut)), 25) << "the full fetch's percentage";
    EXPECT_EQ(Snapshot(), full);
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(CombinedPortfolioTest, EachAccountFillsItsOwnColumnsAndTheBandNamesThem)
{
    // The full portfolio is held until the first look is at the server: back
    // first on a loaded machine, it would let that look go unsent.
    m_Sim.HoldNext("viewPortfolioAI1");
    AnswerPins(Pin);
    m_Engine.SetCurrentAccount(Syariah);
    Refresh(Regular);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return Sent("viewPortfolioBalance") == 1u && Sent("viewPortfolio") == 1u &&
                   Sent("viewPortfolioAI1") == 1u;
        }));
    m_Sim.Release("viewPortfolioAI1");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Sent("storePin"), 1u);
    EXPECT_EQ(Sent("viewPortfolioBalance"), 1u);
    EXPECT_EQ(Sent("viewPortfolio"), 1u);
    EXPECT_EQ(Sent("isConsolidate"), 1u);
    EXPECT_EQ(Sent("viewPortfolioAI1"), 1u);
    EXPECT_TRUE(m_Capture.Messages().empty());
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), Regular) << "a PIN typed makes it current";

    // demo01's regular account: BBCA, TLKM and ASII, the totals in group 2.
    EXPECT_DOUBLE_EQ(Stock("BBCA", Of(0, Field::TotalVolume)), 5000);
    EXPECT_DOUBLE_EQ(Stock("BBCA", Of(2, Field::TotalVolume)), 5000);
    EXPECT_DOUBLE_EQ(Stock("BBCA", Of(0, Field::Haircut)), 25) << "the full fetch's percentage";
    EXPECT_DOUBLE_EQ(Stock("BBCA", Of(1, Field::TotalVolume)), 0);
    const std::vector<std::string> first = Snapshot();

    // The engine's tables got the rows as well, for the other windows.
    {
        DataTable& engine = m_Engine.GetAccountData().GetTradingLimitTable();
        DataTable::ScopedLock lock(engine);
        EXPECT_EQ(engine.GetRowCount(), 1);
    }

    Refresh(Syariah);
    ASSERT_TRUE(PumpUntil([&] { return Sent("viewPortfolioAI1") == 2u && !m_Panel->IsFetching(); }));
    EXPECT_DOUBLE_EQ(Stock("BBCA", Of(0, Field::TotalVolume)), 5000) << "the first account's columns stay";
    EXPECT_DOUBLE_EQ(Stock("BRIS", Of(1, Field::TotalVolume)), 10000);
    EXPECT_DOUBLE_EQ(Stock("BRIS", Of(2, Field::TotalVolume)), 10000);
    EXPECT_DOUBLE_EQ(Stock("BRIS", Of(0, Field::TotalVolume)), 0);

    // The balance rows, by their items: the two ratios with two decimals, the haircut figures not all 0.
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->m_BalanceGrid->GetNumberRows() >= 7; }));
    std::map<std::string, int> rows;
    for (int row = 0; row < 7; ++row)
    {
        rows[Balance(row, 1)] = row;
        EXPECT_EQ(Balance(row, 0), std::to_string(row + 1));
    }
    ASSERT_EQ(rows.size(), 7u);
    const int ratio = rows["Market Price Ratio"];
    EXPECT_NE(Balance(ratio, 2).find('.'), std::string::npos) << Balance(ratio, 2);
    EXPECT_EQ(Balance(rows["Cash/(Loan)"], 2).find('.'), std::string::npos)
        << Balance(rows["Cash/(Loan)"], 2);
    EXPECT_NE(Balance(rows["Haircut Value"], 2), "0");
    EXPECT_NE(Balance(rows["Haircut Value"], 3), "0");
    EXPECT_NE(Balance(rows["Haircut Value"], 4), "0") << "the total";
    EXPECT_EQ(m_Panel->m_PortfolioGridTable->GetValue(0, 0), "1");

    // The band: both ids and "Total", over their six columns, following a resize and a scroll.
    CustomGrid& grid = *m_Panel->m_PortfolioGrid;
    ASSERT_TRUE(PumpUntil([&] { return !grid.IsRefreshBusy() && !m_Panel->m_BalanceGrid->IsRefreshBusy(); }));
    PumpEvents();
    std::vector<CombinedPortfolio::HeaderGroup> groups = m_Panel->GetHeaderGroups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].caption, Regular);
    EXPECT_EQ(groups[1].caption, Syariah);
    EXPECT_EQ(groups[2].caption, "Total");
    EXPECT_EQ(groups[1].rect.x, groups[0].rect.GetRight() + 1);
    int sixColumns = 0;
    for (int col = 9; col < 15; ++col)
        sixColumns += grid.GetColSize(col);
    EXPECT_EQ(groups[1].rect.width, sixColumns);

    m_Panel->ApplyTheme("Dark");
    PumpEvents();
    SaveScreenshot(m_Frame, "combined-portfolio");

    grid.FitToPage = false;
    grid.SetColSize(3, grid.GetColSize(3) + 40);
    PumpEvents();
    std::vector<CombinedPortfolio::HeaderGroup> resized = m_Panel->GetHeaderGroups();
    EXPECT_EQ(resized[0].rect.width, groups[0].rect.width + 40);
    EXPECT_EQ(resized[1].rect.x, groups[1].rect.x + 40);
    for (int col = 3; col < 21; ++col)
        grid.SetColSize(col, 120);
    grid.ForceRefresh();
    PumpEvents();
    const int before = m_Panel->GetHeaderGroups()[1].rect.x;
    grid.Scroll(10, -1);
    PumpEvents();
    int unitX = 0;
    int unitY = 0;
    grid.GetScrollPixelsPerUnit(&unitX, &unitY);
    ASSERT_GT(grid.GetViewStart().x, 0) << "the wide columns scroll";
    EXPECT_EQ(m_Panel->GetHeaderGroups()[1].rect.x, before - grid.GetViewStart().x * unitX);
}

TEST_F(CombinedPortfolioTest, TheConsolidationAndAFailedFetchChangeNothing)
{
    ASSERT_EQ(m_Engine.StorePin(Regular, Pin), 1);
    Refresh(Regular);
    ASSERT_TRUE(Settled());
    const std::vector<std::string> before = Snapshot();
    ASSERT_FALSE(before.empty());

    m_Sim.SetConsolidation(true);
    Refresh(Regular);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(LastMessage().text, "System currently on Daily Consolidation. Please try again later.");
    EXPECT_EQ(LastMessage().caption, "ServerMessage");
    ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsFetching(); }));
    EXPECT_EQ(Sent("viewPortfolioAI1"), 1u);
    EXPECT_EQ(Snapshot(), before);

    // A refused reply and a server error: the engine's tables empty, the panel's columns stay.
    m_Sim.SetConsolidation(false);
    for (const auto& [status, body] :
         {std::pair{200, std::string("{\"isError\":1}\n")}, std::pair{500, std::string("")}})
    {
        const std::size_t sent = Sent("viewPortfolioAI1");
        m_Sim.NextReply("viewPortfolioAI1", status, body);
        Refresh(Regular);
        ASSERT_TRUE(
            PumpUntil([&] { return Sent("viewPortfolioAI1") == sent + 1 && !m_Panel->IsFetching(); }));
        EXPECT_EQ(Snapshot(), before) << status;
    }
    EXPECT_EQ(m_Capture.Messages().size(), 1u);
}

TEST_F(CombinedPortfolioTest, ClosingWhileTheServerHoldsAFetchReturnsAtOnce)
{
    ASSERT_EQ(m_Engine.StorePin(Regular, Pin), 1);
    m_Sim.HoldNext("viewPortfolioAI1");
    Refresh(Regular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("viewPortfolioAI1") == 1; }));
    ASSERT_TRUE(m_Panel->IsFetching());
    m_Panel->Destroy();
    m_Panel = nullptr;
    // Still held: the close did not wait for the reply.
    EXPECT_EQ(m_Sim.Held("viewPortfolioAI1"), 1);
    m_Sim.Release("viewPortfolioAI1");
}
} // namespace combined_portfolio_test
