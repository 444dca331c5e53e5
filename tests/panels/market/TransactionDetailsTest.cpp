// "Transaction Details" on a real display, fed by the simulated broker's
// stream server: the four parts fill, a change of stock or board hands each
// child its new key (the old ones released), closing leaves no topic, and
// the state text brings back stock, board, grids and sashes.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/splitter.h>
#include <wx/tglbtn.h>

#include "engine/market/MarketData.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/SelectedQuote.h"
#include "panels/market/StockSummary.h"
#include "panels/market/TradeBook.h"
#include "panels/market/TransDetail.h"
#include "panels/market/TransactionDetails.h"
#include "panels/market/core/TransDetailBoardFilter.h"
#include "tests/panels/market/MarketStreamTest.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"

namespace transaction_details_test
{
class TransactionDetailsTest : public market_stream_test::MarketStreamTest
{
protected:
    void SetUp() override
    {
        MarketStreamTest::SetUp();
        m_Frame->SetSize(wxSize(900, 760));
    }

    TransactionDetails* AddPanel(const wxString& param)
    {
        auto* panel =
            new TransactionDetails(m_Frame, m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                   m_Engine.GetReference(), m_Engine.GetAccounts(), std::locale::classic());
        panel->ApplyTheme("Dark");
        panel->SetParam(param);
        m_Frame->GetSizer()->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        PumpEvents();
        return panel;
    }

    void ClosePanel(TransactionDetails* panel)
    {
        m_Frame->GetSizer()->Detach(panel);
        panel->Destroy();
        m_Frame->Layout();
        PumpEvents();
    }

    /// The keys held of a keyed topic.
    std::vector<std::string> Held(StreamTopicId topic)
    {
        std::vector<std::string> keys;
        for (const TopicTablePtr& held : m_Engine.GetSubscriptions().Topics(topic))
            keys.push_back(held->Key);
        return keys;
    }

    int QuoteHolders(const std::string& key)
    {
        return m_Engine.GetSubscriptions().QuoteKeyCount(key).value_or(0);
    }

    /// The four keys a panel on `code` and `board` holds, and nothing else.
    void ExpectHolds(const std::string& code, const std::string& board)
    {
        EXPECT_EQ(Held(StreamTopicId::TimeAndSales), std::vector<std::string>{"T." + code});
        EXPECT_EQ(Held(StreamTopicId::TradeBook), std::vector<std::string>{"TB." + code + "." + board});
        EXPECT_EQ(Held(StreamTopicId::StockSummary), std::vector<std::string>{"STSM." + code + "." + board});
        EXPECT_EQ(QuoteHolders("SQ." + code + "." + board), 1);
    }

    int TradesOf(const std::string& code, const std::string& board) const
    {
        int count = 0;
        for (const TradeRecord& trade : m_Market.Trades(code, 0))
            count += trade.Board == board;
        return count;
    }

    static int Rows(CustomGrid* grid) { return grid->GetNumberRows(); }
};

TEST_F(TransactionDetailsTest, FillsItsFourPartsAndHandsEachChildItsKey)
{
    TransactionDetails* panel = AddPanel("ANTM.RG");
    EXPECT_EQ(panel->WindowType, 6);
    EXPECT_EQ(panel->GetCode(), "ANTM");
    EXPECT_EQ(panel->GetBoard(), "RG");
    EXPECT_EQ(panel->m_OuterSplitter->GetName(), "splitter");
    EXPECT_EQ(panel->m_InnerSplitter->GetName(), "ID_SPLITTERWINDOW2");
    EXPECT_EQ(panel->m_OuterSplitter->GetWindow1(), &panel->GetTrades());
    EXPECT_EQ(panel->m_InnerSplitter->GetWindow1(), &panel->GetSummary());
    EXPECT_EQ(panel->m_InnerSplitter->GetWindow2(), &panel->GetTradeBook());
    EXPECT_FALSE(panel->m_boardPanel->m_boardAll->IsShown());
    EXPECT_TRUE(panel->m_boardPanel->m_boardNG->IsShown());
    ExpectHolds("ANTM", "RG");

    for (int i = 0; i < 30; ++i)
        m_Feed.Tick();
    Settle();
    const int regular = TradesOf("ANTM", "RG");
    ASSERT_GT(regular, 0);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return Rows(panel->GetTrades().GetGrid()) == regular &&
                   Rows(panel->GetTradeBook().GetGrid()) > 0 && Rows(panel->GetSummary().GetGrid()) > 0;
        }));
    {
        DataTable& quotes = m_Engine.GetMarket().GetStockQuoteTable().Table;
        DataTable::ScopedLock lock(quotes);
        EXPECT_NE(quotes.FindRow("ANTM.RG"), nullptr);
    }
    // Every column of the trade list keeps a width, however narrow its pane was while it was laid out.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            CustomGrid* trades = panel->GetTrades().GetGrid();
            for (int column = 0; column < trades->GetNumberCols(); ++column)
                if (trades->GetColSize(column) < 20)
                    return false;
            return true;
        }));
    PumpEvents();
    SaveScreenshot(m_Frame, "transaction-details");

    // Another stock: the four keys of the first are released, four new ones taken.
    panel->SetStockBoard("TLKM", "RG");
    ExpectHolds("TLKM", "RG");
    EXPECT_EQ(QuoteHolders("SQ.ANTM.RG"), 0);

    // Closing leaves no topic behind, on the server either.
    ClosePanel(panel);
    EXPECT_TRUE(Held(StreamTopicId::TimeAndSales).empty());
    EXPECT_TRUE(Held(StreamTopicId::TradeBook).empty());
    EXPECT_TRUE(Held(StreamTopicId::StockSummary).empty());
    EXPECT_EQ(QuoteHolders("SQ.TLKM.RG"), 0);
    ASSERT_TRUE(WaitFor([&] { return m_Feed.TopicCount() == 0; }));
}

TEST_F(TransactionDetailsTest, ABoardChangeTakesTheTradesAgainAndListsThatBoardsDeals)
{
    // Negotiated deals come now and then: tick until ANTM has some.
    for (int i = 0; i < 2000 && TradesOf("ANTM", "NG") == 0; ++i)
        m_Market.Tick();
    ASSERT_GT(TradesOf("ANTM", "NG"), 0);

    TransactionDetails* panel = AddPanel("ANTM.RG");
    ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::TimeAndSales, 1) == 1; }));
    const int regular = TradesOf("ANTM", "RG");
    ASSERT_TRUE(PumpUntil([&] { return Rows(panel->GetTrades().GetGrid()) == regular; }));

    // As the "NG" toggle does.
    BoardPanelBoardEvent board(panel->m_boardPanel->GetId(), 2);
    board.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(board);
    EXPECT_EQ(panel->GetBoard(), "NG");
    ExpectHolds("ANTM", "NG");
    EXPECT_EQ(panel->GetTrades().GetBoardFilter().GetFilterValue().ToString(), "NG");
    ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::TimeAndSales, 1) == 2; }));
    EXPECT_EQ(Received(StreamRecordType::TimeAndSales, 0), 1);
    const int negotiated = TradesOf("ANTM", "NG");
    ASSERT_TRUE(PumpUntil([&] { return Rows(panel->GetTrades().GetGrid()) == negotiated; }));
    for (int row = 0; row < negotiated; ++row)
        EXPECT_EQ(panel->GetTrades().GetGrid()->GetCellValue(row, 2), "NG") << row;
}

TEST_F(TransactionDetailsTest, TheStateTextBringsBackStockBoardGridsAndSashes)
{
    TransactionDetails* first = AddPanel("TLKM.TN");
    EXPECT_TRUE(first->m_boardPanel->m_boardTN->GetValue());
    first->m_OuterSplitter->SetSashPosition(180);
    first->m_InnerSplitter->SetSashPosition(520);
    // Widths fitted to the page follow the window; fixed ones come back as saved.
    for (CustomGrid* grid :
         {first->GetTrades().GetGrid(), first->GetTradeBook().GetGrid(), first->GetSummary().GetGrid()})
        grid->FitToPage = false;
    first->GetSummary().GetGrid()->AllowSorting = false;
    PumpEvents();
    const wxString saved = first->GetParam();
    EXPECT_TRUE(saved.StartsWith("TLKM.TN{")) << saved;
    ClosePanel(first);

    TransactionDetails* second = AddPanel(saved);
    EXPECT_EQ(second->GetCode(), "TLKM");
    EXPECT_EQ(second->GetBoard(), "TN");
    EXPECT_TRUE(second->m_boardPanel->m_boardTN->GetValue());
    EXPECT_FALSE(second->GetTradeBook().GetGrid()->FitToPage);
    EXPECT_FALSE(second->GetSummary().GetGrid()->AllowSorting);
    ExpectHolds("TLKM", "TN");
    // The sashes come back once the splitters have their sizes; the percentages round down.
    ASSERT_TRUE(PumpUntil([&] { return second->GetParam() == saved; })) << second->GetParam() << " " << saved;
    EXPECT_NEAR(second->m_OuterSplitter->GetSashPosition(), 180, 5);
    EXPECT_NEAR(second->m_InnerSplitter->GetSashPosition(), 520, 10);

    // Percentages of 0 and 100 leave the sashes where they are.
    const int outer = second->m_OuterSplitter->GetSashPosition();
    const int inner = second->m_InnerSplitter->GetSashPosition();
    second->ApplySashPositions(0, 100);
    EXPECT_EQ(second->m_OuterSplitter->GetSashPosition(), outer);
    EXPECT_EQ(second->m_InnerSplitter->GetSashPosition(), inner);

    // A double click on a sash keeps both panes.
    wxSplitterEvent click(wxEVT_SPLITTER_DOUBLECLICKED, second->m_OuterSplitter);
    click.SetEventObject(second->m_OuterSplitter);
    second->m_OuterSplitter->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(click.IsAllowed());
    EXPECT_TRUE(second->m_OuterSplitter->IsSplit());
    EXPECT_TRUE(second->m_InnerSplitter->IsSplit());

    // The skins' sash colours.
    second->ApplyTheme("Material");
    EXPECT_EQ(second->GetSashColour(), wxColour(248, 156, 62));
    second->ApplyTheme("Dark");
    EXPECT_EQ(second->GetSashColour(), wxColour(48, 48, 48).ChangeLightness(120));
    second->ApplyTheme("Default");
    EXPECT_EQ(second->GetSashColour(), wxColour(128, 128, 128).ChangeLightness(120));
}
} // namespace transaction_details_test
